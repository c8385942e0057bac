// How closely Delay keeps to short waits on the real clock and event pump.
// A glide waits a few milliseconds after every frame; an overshoot of a
// millisecond per frame would slow a glide by a visible fraction.
#include "platform/qt_clock.h"
#include "platform/qt_event_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The same pump without sleeping: a pure busy wait, for comparison.
class BusyPump : public zorbly::QtEventPump {
public:
    void idle(double) override {}
};

template <typename Pump> void BM_DelayOvershoot(benchmark::State &state) {
    const float wait = static_cast<float>(state.range(0)) / 10000.0f; // tenths of ms
    const zorbly::QtClock clock;
    Pump pump;
    double total = 0, worst = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        zorbly::Delay(wait, clock, pump);
        const double over = static_cast<double>(timer.nsecsElapsed()) * 1e-9 - wait;
        total += over;
        worst = std::max(worst, over);
    }
    state.counters["mean_over_us"] = total / static_cast<double>(state.iterations()) * 1e6;
    state.counters["max_over_us"] = worst * 1e6;
}
BENCHMARK(BM_DelayOvershoot<zorbly::QtEventPump>)
    ->Arg(20)
    ->Arg(78)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelayOvershoot<BusyPump>)->Arg(20)->Arg(78)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
