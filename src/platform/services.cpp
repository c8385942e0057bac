#include "platform/services.h"

namespace zorbly {

namespace {
// Sleeping is only safe while the rest of the wait is clearly longer than one
// sleep and its wake-up delay; the glide's frame pauses are a few milliseconds
// and must end within a fraction of one.
constexpr double kSleepMargin = 0.0015;
} // namespace

void Delay(float waitTime, const Clock &clock, EventPump &pump) {
    const double wait = waitTime;
    const double start = clock.seconds();
    double elapsed = clock.seconds() - start;
    while (elapsed < wait) {
        pump.processEvents();
        elapsed = clock.seconds() - start;
        if (wait - elapsed > kSleepMargin) {
            pump.idle(wait - elapsed - kSleepMargin);
            elapsed = clock.seconds() - start;
        }
    }
}

} // namespace zorbly
