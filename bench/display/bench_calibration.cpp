// How long a full-width glide lasts after the speed was calibrated on a
// quiet machine, and after it was calibrated while a busy process ran on
// every core. The glides themselves are timed with the busy processes gone.
// The goal: both glides last about half a second (at least 0.5 s, and the
// one calibrated under load within 10 % of the other).
//
//   bench_calibration [--benchmark_repetitions=N ...]
//
// The play window's board view with the real clock and event pump, offscreen.
// A machine that is already busy with other work measures that as well: run
// it on an otherwise idle machine for figures that mean something.
#include "display/puzzle_view.h"
#include "play/board_render.h"
#include "support/glide_board.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace zorbly;

// One process spinning on each core until the object goes.
class BusyMachine {
public:
    BusyMachine() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_children.push_back(pid);
        }
    }
    ~BusyMachine() {
        for (pid_t pid : m_children)
            kill(pid, SIGKILL);
        for (pid_t pid : m_children)
            waitpid(pid, nullptr, 0);
    }
    BusyMachine(const BusyMachine &) = delete;
    BusyMachine &operator=(const BusyMachine &) = delete;

private:
    std::vector<pid_t> m_children;
};

using Rig = GlideBoard<NoView>;

void GlidesAfterCalibration(benchmark::State &state, bool busy) {
    Rig rig;
    rig.show();
    float pause = 0;
    {
        std::unique_ptr<BusyMachine> load;
        if (busy)
            load = std::make_unique<BusyMachine>();
        pause = rig.calibrate();
    }
    rig.display.Pausetime = pause;
    for (auto _ : state) {
        const double start = rig.clock.seconds();
        rig.display.MovePiece(1, 1, 8, 1, "r");
        state.SetIterationTime(rig.clock.seconds() - start);
    }
    state.counters["stored_pause_ms"] = pause * 1000.0;
}

void BM_GlideAfterQuietCalibration(benchmark::State &state) {
    GlidesAfterCalibration(state, false);
}
void BM_GlideAfterBusyCalibration(benchmark::State &state) {
    GlidesAfterCalibration(state, true);
}
BENCHMARK(BM_GlideAfterQuietCalibration)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlideAfterBusyCalibration)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
