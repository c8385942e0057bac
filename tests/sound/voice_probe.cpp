// The whole program with its real clip player and voice, played by a script,
// for sound_voice.sh to record; and the tone finder that reads the recording.
//   voice_probe play [program options...]
//       Starts the program (its data beside this probe, as installed), opens
//       the play window and plays the first puzzle of the shipped book: a
//       miss, Show Me, the right answer, Show Me on the finished puzzle, the
//       F1 command.
//       Prints "<step> <ms>" for each step, the milliseconds counted from
//       the first step, and "data <folder>" first.
//   voice_probe onsets <wav> <Hz>...
//       Prints "<Hz> <s> <s> ..." for each tone: the times at which it starts
//       sounding in the 16-bit mono recording.
#include "app/application.h"
#include "app/board_widget.h"
#include "app/frm_cheese.h"
#include "app/frm_pick_piece.h"
#include "app/frm_splash.h"
#include "platform/data_folder.h"
#include "platform/qt_clip_player.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// The amplitude (0 to 1) of a tone of `hz` in samples [from, from + n), by
// the Goertzel filter over a Hann window.
double toneAmplitude(const std::vector<double> &x, std::size_t from, std::size_t n, double hz,
                     double rate) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0, windowSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n - 1));
        windowSum += hann;
        const double s = x[from + i] * hann + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / windowSum;
}

int onsets(const char *path, const std::vector<double> &tones) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const auto clip = zorbly::ReadWaveClip(file.readAll());
    if (!clip || clip->format.sampleFormat() != QAudioFormat::Int16 ||
        clip->format.channelCount() != 1)
        return 2;
    const double rate = clip->format.sampleRate();
    const auto *samples = reinterpret_cast<const qint16 *>(clip->samples.constData());
    std::vector<double> x(std::size_t(clip->samples.size() / 2));
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = samples[i] / 32768.0;
    // 40 ms windows every 5 ms: tones 220 Hz apart stay apart.
    const std::size_t window = std::size_t(rate * 0.04), hop = std::size_t(rate * 0.005);
    for (double hz : tones) {
        std::printf("%g", hz);
        bool on = false;
        double quietSince = 0;
        for (std::size_t at = 0; at + window <= x.size(); at += hop) {
            const double t = double(at + window / 2) / rate;
            const bool loud = toneAmplitude(x, at, window, hz, rate) > 0.04;
            if (loud && !on)
                std::printf(" %.3f", double(at + window) / rate - 0.02);
            // A tone ends after 60 ms without it (a cut-off and restart
            // shows as two onsets only when the pause is that long).
            if (loud) {
                on = true;
                quietSince = t;
            } else if (on && t - quietSince > 0.06) {
                on = false;
            }
        }
        std::printf("\n");
    }
    return 0;
}

QPoint squareCentre(int column, int row) {
    return QPoint(92 * (column - 1) + 46, 92 * (row - 1) + 46);
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 4 && std::string(argv[1]) == "onsets") {
        std::vector<double> tones;
        for (int i = 3; i < argc; ++i)
            tones.push_back(std::atof(argv[i]));
        return onsets(argv[2], tones);
    }
    if (argc < 2 || std::string(argv[1]) != "play") {
        std::fprintf(stderr, "usage: %s play [options] | onsets <wav> <Hz>...\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    std::printf("data %s\n", qPrintable(zorbly::DataFolder()));
    zorbly::Application program(zorbly::ReadStartOptions(QApplication::arguments()));
    program.start();
    program.splash()->cmdStart->click();

    QElapsedTimer clock;
    bool started = false;
    auto note = [&](const char *step) {
        if (!started) {
            clock.start();
            started = true;
        }
        std::printf("%s %lld\n", step, static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
    };
    zorbly::frmPickPiece *play = nullptr;
    auto click = [&](int column, int row) {
        QTest::mouseClick(play->PicBoard(), Qt::LeftButton, {}, squareCentre(column, row));
    };
    // The steps, each a moment after the one before; the hub's greeting
    // waits two seconds, so the play window comes after three.
    const std::vector<std::pair<int, std::function<void()>>> steps = {
        {3000,
         [&] {
             program.showPlayWindow();
             play = &program.playWindow();
         }},
        {2500,
         [&] {
             note("miss");
             click(6, 2);
         }},
        {2000,
         [&] {
             note("showme");
             play->cmdShowMe->click();
         }},
        {2000,
         [&] {
             note("right");
             click(4, 4);
         }},
        {2500,
         [&] {
             // The message box is closed a little later, as by a child.
             QTimer::singleShot(1200, [] {
                 if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                     box->accept();
             });
             note("showme-done");
             play->cmdShowMe->click();
         }},
        // The child comes back to the play window after the message box.
        {1700, [&] { play->activateWindow(); }},
        {300,
         [&] {
             note("again");
             // The window's F1 command (that the key reaches it is the
             // window tests' part: an X server without a window manager
             // gives no window the keyboard).
             for (QAction *action : play->actions())
                 if (action->shortcut() == QKeySequence(zorbly::kSayAgainKey))
                     action->trigger();
         }},
        {1500, [&] { note("end"); }},
    };
    // Each step starts its successor's timer, so a step that waits inside
    // (a glide, a message box) pushes the rest back rather than piling up.
    std::function<void(std::size_t)> run = [&](std::size_t i) {
        if (i == steps.size()) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        QTimer::singleShot(steps[i].first, [&, i] {
            steps[i].second();
            run(i + 1);
        });
    };
    run(0);
    return app.exec();
}
