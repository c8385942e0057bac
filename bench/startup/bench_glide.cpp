// The calibrated full-width glide on a real window: the play window's board
// view with the real clock and event pump, shown in the program's own
// BoardWidget. The speed is calibrated the way the play window does it,
// then a rook glides across the board again and again. Every frame is timed
// twice: when the glide hands it to the window (boardChanged) and when the
// window paints it. The goal: a glide of 0.50 to 0.55 s whose frames come at
// steady intervals (standard deviation and largest deviation under 2 ms).
//
// Run it on a real X server for figures that mean something (measure.sh
// does); offscreen it measures the logic alone.
#include "app/board_widget.h"
#include "display/puzzle_view.h"
#include "play/board_render.h"
#include "support/glide_board.h"

#include <QApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace zorbly;

// The program's board widget, noting when each of its paints ends.
class TimedBoardWidget : public BoardWidget {
public:
    TimedBoardWidget(const Surface &picture, const QtClock &clock, std::vector<double> &paints)
        : BoardWidget(picture), m_clock(clock), m_paints(paints) {}

protected:
    void paintEvent(QPaintEvent *event) override {
        BoardWidget::paintEvent(event);
        m_paints.push_back(m_clock.seconds());
    }

private:
    const QtClock &m_clock;
    std::vector<double> &m_paints;
};

// The window side of the board view: each new picture is timed and shown.
// Everything else goes nowhere.
class TimedView : public NoView {
public:
    void boardChanged() override {
        frames.push_back(clock->seconds());
        if (widget)
            widget->update();
    }

    const QtClock *clock = nullptr;
    std::vector<double> frames;
    QWidget *widget = nullptr;
};

struct Intervals {
    double mean = 0, sd = 0, maxDeviation = 0;
    int count = 0;
    int over2ms = 0; // intervals more than 2 ms off the mean
};

Intervals Analyse(const std::vector<double> &times) {
    Intervals result;
    if (times.size() < 2)
        return result;
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    double sum = 0;
    for (double g : gaps)
        sum += g;
    result.count = static_cast<int>(gaps.size());
    result.mean = sum / static_cast<double>(gaps.size());
    double squares = 0;
    for (double g : gaps) {
        squares += (g - result.mean) * (g - result.mean);
        result.maxDeviation = std::max(result.maxDeviation, std::fabs(g - result.mean));
        result.over2ms += std::fabs(g - result.mean) > 0.002;
    }
    result.sd = std::sqrt(squares / static_cast<double>(gaps.size()));
    return result;
}

struct Rig : GlideBoard<TimedView> {
    std::vector<double> &frames = view.frames;
    std::vector<double> paints;
    std::unique_ptr<TimedBoardWidget> widget;
    float calibrated = 0;

    Rig() {
        view.clock = &clock;
        board.at(8, 5) = 'C';
        board.at(6, 5) = 'c';
        board.at(5, 4) = 'q';
        widget = std::make_unique<TimedBoardWidget>(display.PicBoard, clock, paints);
        widget->setWindowTitle(QStringLiteral("glide timing"));
        widget->resize(display.PicBoard.width(), display.PicBoard.height());
        view.widget = widget.get();
        widget->show();
        while (!widget->windowHandle() || !widget->windowHandle()->isExposed())
            pump.processEvents();
        show();
        calibrated = calibrate();
        display.Pausetime = calibrated > 0 ? calibrated : display.Pausetime;
        Delay(0.2f, clock, pump);
    }
};

// Made on first use, gone before the application object is.
std::unique_ptr<Rig> theRig;
Rig &TheRig() {
    if (!theRig)
        theRig = std::make_unique<Rig>();
    return *theRig;
}

void BM_CalibratedFullWidthGlide(benchmark::State &state) {
    Rig &rig = TheRig();
    std::vector<double> sds, paintSds, glides;
    double worst = 0, worstPaint = 0, frames = 0, paints = 0;
    double intervals = 0, over = 0, paintIntervals = 0, paintOver = 0;
    for (auto _ : state) {
        rig.frames.clear();
        rig.paints.clear();
        const double start = rig.clock.seconds();
        rig.display.MovePiece(1, 1, 8, 1, "r");
        const double seconds = rig.clock.seconds() - start;
        // The last frame's paint comes with the next events.
        Delay(0.05f, rig.clock, rig.pump);
        state.SetIterationTime(seconds);
        glides.push_back(seconds);
        const Intervals f = Analyse(rig.frames);
        const Intervals p = Analyse(rig.paints);
        sds.push_back(f.sd);
        paintSds.push_back(p.sd);
        worst = std::max(worst, f.maxDeviation);
        worstPaint = std::max(worstPaint, p.maxDeviation);
        frames += static_cast<double>(rig.frames.size());
        paints += static_cast<double>(rig.paints.size());
        intervals += f.count;
        over += f.over2ms;
        paintIntervals += p.count;
        paintOver += p.over2ms;
        Delay(0.1f, rig.clock, rig.pump);
    }
    const double n = static_cast<double>(state.iterations());
    auto mean = [](const std::vector<double> &v) {
        double s = 0;
        for (double x : v)
            s += x;
        return v.empty() ? 0.0 : s / static_cast<double>(v.size());
    };
    state.counters["pause_ms"] = static_cast<double>(rig.calibrated) * 1e3;
    std::sort(glides.begin(), glides.end());
    if (!glides.empty()) {
        state.counters["glide_min_s"] = glides.front();
        state.counters["glide_median_s"] = glides[glides.size() / 2];
        state.counters["glide_max_s"] = glides.back();
    }
    state.counters["frames"] = frames / n;
    state.counters["frame_sd_ms"] = mean(sds) * 1e3;
    state.counters["frame_maxdev_ms"] = worst * 1e3;
    state.counters["frame_over2ms_pct"] = intervals > 0 ? over / intervals * 100 : 0;
    state.counters["paints"] = paints / n;
    state.counters["paint_sd_ms"] = mean(paintSds) * 1e3;
    state.counters["paint_maxdev_ms"] = worstPaint * 1e3;
    state.counters["paint_over2ms_pct"] = paintIntervals > 0 ? paintOver / paintIntervals * 100 : 0;
}
BENCHMARK(BM_CalibratedFullWidthGlide)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theRig.reset();
    return 0;
}
