// The splash with five children on the roster: making it (the roster read,
// five picture buttons, the splash grown) until it has been painted, and a
// click on a child's picture until that child's hub has been painted (the
// lock taken, the child's books seeded and read, the hub made and drawn).
// In process, offscreen: the program's own work without the X server's.
//
//   QT_QPA_PLATFORM=offscreen bench_children --benchmark_repetitions=9
#include "app/application.h"
#include "app/child_strip.h"
#include "app/frm_cheese.h"
#include "app/frm_splash.h"
#include "children/book_folders.h"
#include "children/roster.h"
#include "platform/data_folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

// Notes the first paint event of the window of that object name from the
// moment it is made (the offscreen platform paints a window while it is
// being shown); wait() runs events until then.
class PaintWait : public QObject {
public:
    explicit PaintWait(const char *windowName) : m_name(windowName) {
        qApp->installEventFilter(this);
    }
    ~PaintWait() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *object, QEvent *event) override {
        if (!painted && event->type() == QEvent::Paint &&
            object->objectName() == QLatin1String(m_name)) {
            painted = true;
            at = clock.nsecsElapsed();
        }
        return false;
    }
    void wait() {
        while (!painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    bool painted = false;
    QElapsedTimer clock; // started by the caller
    qint64 at = 0;       // when the paint came, on clock

private:
    const char *m_name;
};

struct Home {
    QTemporaryDir dir;
    Home() {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        QDir().mkpath(dir.filePath("config/zorbly-chess"));
        QFile ini(dir.filePath("config/zorbly-chess/Zorbly.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Startup]\nspeed=0.0078\n");
        zorbly::Roster roster(zorbly::UserBookFolder());
        roster.load();
        const QStringList pictures = {"cat", "robot", "owl", "rocket", "panda"};
        const QStringList names = {"Anna", "Ben", "Cleo", "Dan", "Eve"};
        for (int i = 0; i < 5; ++i)
            roster.add(names[i], pictures[i], zorbly::DataFolder() + "/books");
    }
};

void BM_SplashWithFiveChildren(benchmark::State &state) {
    Home home;
    for (auto _ : state) {
        PaintWait painted("frmSplash");
        zorbly::Application program;
        program.start();
        painted.wait();
        state.PauseTiming();
        if (!program.childStrip() || program.childStrip()->children().size() != 5)
            state.SkipWithError("no five children on the splash");
        program.splash()->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SplashWithFiveChildren)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChildPictureToHubDrawn(benchmark::State &state) {
    Home home;
    int n = 0;
    for (auto _ : state) {
        auto program = std::make_unique<zorbly::Application>();
        program->start();
        // The hub's preparation after the splash has been drawn is done
        // while the child looks at the splash, as in the program.
        while (!program->hubPrepared())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QToolButton *picture = program->childStrip()->button(n++ % 5);
        // From the click to the hub's first paint. The hub's first
        // activation (offscreen it comes while the hub is being shown) runs
        // on after that paint; it is not part of the switch.
        PaintWait hubPainted("frmCheese");
        hubPainted.clock.start();
        picture->click();
        hubPainted.wait();
        if (!program->hub())
            state.SkipWithError("the child's picture made no hub");
        state.SetIterationTime(hubPainted.at / 1e9);
        program.reset(); // lets the child's lock go
        QCoreApplication::processEvents();
    }
}
// Each switch also waits out the hub's first activation (about 2 s), so few.
BENCHMARK(BM_ChildPictureToHubDrawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
