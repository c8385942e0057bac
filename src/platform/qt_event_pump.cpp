/*
 * Runs Qt's pending events on request and idles in short sleeps.
 */
#include "platform/qt_event_pump.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <thread>

namespace zorbly {

void QtEventPump::processEvents() {
    QCoreApplication::processEvents();
}

void QtEventPump::idle(double maxSeconds) {
    // Written as a negation so that NaN returns at once too.
    if (!(maxSeconds > 0.0))
        return;
    const double sleep = std::min(maxSeconds, 0.001);
    std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

} // namespace zorbly
