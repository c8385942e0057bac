#include "platform/services.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorbly {
namespace {

TEST(Delay, NoTimeOrNegativeTimeReturnsAfterOneCheck) {
    for (float wait : {0.0f, -1.0f, -0.0001f}) {
        FakeClock clock;
        ScriptedPump pump(&clock, 0.01);
        Delay(wait, clock, pump);
        EXPECT_EQ(pump.count(), 0) << wait;
        EXPECT_LE(clock.reads(), 2) << "the start and one check";
    }
}

TEST(Delay, EventsRunOnEveryPassUntilTheTimeIsUp) {
    FakeClock clock(100.0);
    ScriptedPump pump(&clock, 0.125);
    std::vector<double> seen;
    for (int i = 1; i <= 6; ++i)
        pump.at(i, [&] { seen.push_back(clock.seconds()); });
    Delay(0.5f, clock, pump);
    EXPECT_EQ(pump.count(), 4);
    EXPECT_EQ(seen, (std::vector<double>{100.125, 100.25, 100.375, 100.5}));
    EXPECT_EQ(pump.pending(), 2);
}

TEST(Delay, ReturnsNoEarlierThanTheSinglePrecisionTime) {
    // 0.1f lies a little above 0.1: reaching 0.1 is not enough.
    FakeClock clock;
    ScriptedPump pump(&clock);
    pump.at(1, [&] { clock.set(0.1); });
    pump.at(2, [&] { clock.set(double(0.1f)); });
    pump.at(3, [&] { clock.set(1.0); });
    Delay(0.1f, clock, pump);
    EXPECT_EQ(pump.count(), 2);
}

TEST(Delay, AHandlerThatTakesLongEndsTheWaitAtTheNextCheck) {
    FakeClock clock;
    ScriptedPump pump(&clock, 0.001);
    pump.at(2, [&] { clock.advance(5.0); });
    Delay(2.0f, clock, pump);
    EXPECT_EQ(pump.count(), 2);
}

TEST(Delay, AHandlerMayWaitInsideTheWait) {
    // A click during a glide runs a handler that waits itself; the outer wait
    // goes on counting from its own start.
    FakeClock clock;
    ScriptedPump pump(&clock, 0.125);
    int handlerRuns = 0;
    pump.at(2, [&] {
        ++handlerRuns;
        Delay(0.25f, clock, pump);
    });
    Delay(1.0f, clock, pump);
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_EQ(clock.seconds(), 1.0);
    EXPECT_EQ(pump.count(), 8);
}

TEST(Delay, SleepsOnlyWhileClearlyMoreThanASleepRemains) {
    // Short frame pauses must not sleep at all: a sleep can overshoot.
    FakeClock shortClock;
    ScriptedPump shortPump(&shortClock, 0.0001);
    Delay(0.0015f, shortClock, shortPump);
    EXPECT_EQ(shortPump.idleCalls(), 0);

    // Longer waits may give the processor back, but never for the whole
    // rest of the wait.
    FakeClock clock;
    ScriptedPump pump(&clock, 0.0001);
    Delay(0.01f, clock, pump);
    EXPECT_GT(pump.idleCalls(), 0);
    EXPECT_LT(pump.longestIdle(), 0.01 - 0.0014);
}

TEST(ScriptedPump, NextMeansTheFollowingPump) {
    ScriptedPump pump;
    std::vector<int> order;
    pump.next([&] {
        order.push_back(1);
        pump.next([&] { order.push_back(3); });
    });
    pump.next([&] { order.push_back(2); });
    pump.processEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    pump.processEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pump.pending(), 0);
}

} // namespace
} // namespace zorbly
