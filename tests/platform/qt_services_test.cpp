#include "platform/data_folder.h"
#include "platform/qt_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>

namespace zorbly {
namespace {

// Runs events until the condition holds or five seconds have passed.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// A short silent 16-bit mono WAV file: loads like a clip, sounds like nothing.
void writeSilentWav(const QString& path) {
    const std::uint32_t samples = 4410, rate = 44100, dataBytes = samples * 2;
    QByteArray bytes;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](std::uint16_t v) {
        bytes.append(char(v & 0xFF));
        bytes.append(char(v >> 8));
    };
    bytes.append("RIFF");
    put32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataBytes);
    bytes.append(QByteArray(dataBytes, '\0'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(QtClock, NeverRunsBackwardsAndFollowsRealTime) {
    const QtClock clock;
    double last = clock.seconds();
    for (int i = 0; i < 10000; ++i) {
        const double now = clock.seconds();
        ASSERT_GE(now, last);
        last = now;
    }
    const double before = clock.seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(clock.seconds() - before, 0.019);
}

TEST(QtEventPump, DelayRunsPostedEventsAndWaitsTheFullTime) {
    const QtClock clock;
    QtEventPump pump;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer timer;
    timer.start();
    Delay(0.03f, clock, pump);
    EXPECT_GE(timer.nsecsElapsed(), 30'000'000);
    EXPECT_TRUE(ran);
}

TEST(QtEventPump, IdleSleepsAtMostAMillisecondOrSo) {
    QtEventPump pump;
    QElapsedTimer timer;
    timer.start();
    pump.idle(10.0);
    pump.idle(-1.0);
    EXPECT_LT(timer.elapsed(), 500);
}

// Answers the next modal box with the given button, after checking it.
void answerNextBox(const std::function<void(QMessageBox*)>& check,
                   QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(check, button);
            return;
        }
        check(box);
        QAbstractButton* chosen = box->button(button);
        if (button == QMessageBox::NoButton)
            chosen = box->defaultButton();
        chosen->click();
    });
}

TEST(QtDialogs, QuestionHasTheStopIconAndNoAsDefault) {
    QtDialogs dialogs;
    auto check = [](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Reset"));
        EXPECT_EQ(box->text(), QStringLiteral("Start again?"));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(QMessageBox::No));
    };
    answerNextBox(check, QMessageBox::Yes);
    EXPECT_TRUE(dialogs.askYesNo("Start again?", "Reset"));
    answerNextBox(check, QMessageBox::NoButton); // Enter: the default button
    EXPECT_FALSE(dialogs.askYesNo("Start again?", "Reset"));
}

TEST(QtDialogs, MessageIsAnOkBoxWithTheProgramTitle) {
    QtDialogs dialogs;
    bool checked = false;
    answerNextBox(
        [&](QMessageBox* box) {
            checked = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Zorbly Chess"));
            EXPECT_EQ(box->text(), QStringLiteral("Book not found"));
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        },
        QMessageBox::Ok);
    dialogs.message("Book not found");
    EXPECT_TRUE(checked);
}

class QtClipPlayerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const QString& name) const { return m_folder.filePath(name + ".wav"); }

    QTemporaryDir m_folder;
};

TEST_F(QtClipPlayerTest, ClipFileFallsBackToTheDefaultClip) {
    QtClipPlayer player(m_folder.path());
    writeSilentWav(path("Chimes"));
    EXPECT_EQ(player.clipFile("Chimes"), path("Chimes"));
    EXPECT_EQ(player.clipFile("Clap"), QString());
    writeSilentWav(path("Default"));
    EXPECT_EQ(player.clipFile("Clap"), path("Default"));
    EXPECT_EQ(player.clipFile("Chimes"), path("Chimes"));
}

TEST_F(QtClipPlayerTest, PlaysTheClipOrTheDefaultOrNothing) {
    writeSilentWav(path("Chimes"));
    QtClipPlayer player(m_folder.path());
    player.play("Chimes");
    EXPECT_EQ(player.currentClip(), QStringLiteral("Chimes"));
    player.play("Clap"); // no file, no default: silence, and Chimes stops
    EXPECT_EQ(player.currentClip(), QString());

    writeSilentWav(path("Default"));
    player.play("Clap");
    EXPECT_EQ(player.currentClip(), QStringLiteral("Default"));
    player.play("Chimes");
    EXPECT_EQ(player.currentClip(), QStringLiteral("Chimes"));
}

TEST_F(QtClipPlayerTest, AFileThatDoesNotDecodePlaysTheDefault) {
    writeSilentWav(path("Default"));
    QFile broken(path("Broken"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a wave file at all, just words");
    broken.close();

    QtClipPlayer player(m_folder.path());
    player.play("Broken");
    EXPECT_TRUE(waitFor([&] { return player.currentClip() == QStringLiteral("Default"); }))
        << player.currentClip().toStdString();
    // Known to be broken now: the default follows at once.
    player.play("Chimes");
    player.play("Broken");
    EXPECT_EQ(player.currentClip(), QStringLiteral("Default"));
}

TEST(DataFolder, SourceAssetsInTheBuildTreeInstalledDataWhenPresent) {
    EXPECT_EQ(DataFolder(), QStringLiteral(ZORBLY_SOURCE_DIR "/assets"));

    // The installed layout: <prefix>/bin/program and <prefix>/share/zorbly-chess.
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/zorbly-chess");
    ASSERT_FALSE(QDir(installed).exists()) << "left over from an earlier run";
    ASSERT_TRUE(QDir().mkpath(installed));
    const QString found = DataFolder();
    QDir(QDir::cleanPath(installed + "/..")).removeRecursively();
    EXPECT_EQ(found, installed);
}

} // namespace
} // namespace zorbly
