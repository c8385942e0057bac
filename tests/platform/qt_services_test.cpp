/*
 * Exercises the Qt-backed services against the real thing: real timers, real message boxes, and
 * sound files written to a temporary folder that lives for one test. Most of what the services do
 * happens through the event loop, so tests either post their reaction before making a blocking
 * call or run events until a condition holds. The sound tests write tiny silent clips and then ask
 * the players what is sounding, at what volume and for how long. The wave reader is tested without
 * files, on byte arrays put together by small builders in which a single field can be made wrong.
 * The last test creates an installed layout beside the test program and takes it away again.
 */
#include "build_paths.h"
#include "platform/data_folder.h"
#include "platform/ini_settings_store.h"
#include "platform/qt_clip_player.h"
#include "platform/qt_clock.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_event_pump.h"
#include "platform/qt_voice_player.h"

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
bool waitFor(const std::function<bool()> &condition) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the time, so one that already holds returns without running
    // any events.
    while (!condition() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents();
        // The short sleep keeps the loop from using a whole processor while sound or timers make
        // progress.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more after the loop, so a condition that came true in the last pass still counts.
    // It must therefore bear being called repeatedly.
    return condition();
}

// A short silent 16-bit mono WAV file: loads like a clip, sounds like nothing.
void writeSilentWav(const QString &path) {
    // 4410 samples at 44100 a second last 0.1 s, and at 2 bytes each take 8820 bytes. Tests that
    // compare against the clip's length rely on this.
    const std::uint32_t samples = 4410, rate = 44100, dataBytes = samples * 2;
    QByteArray bytes;
    // Low byte first, as RIFF wants: 8856 goes out as 98 22 00 00 in hex.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](std::uint16_t v) {
        bytes.append(char(v & 0xFF));
        bytes.append(char(v >> 8));
    };
    bytes.append("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    // Bytes per second, then bytes per frame, then bits per sample. With one 2-byte channel these
    // are 88200, 2 and 16, and they have to agree with each other.
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataBytes);
    bytes.append(QByteArray(dataBytes, '\0'));
    QFile file(path);
    // A failed assertion leaves this helper only; the calling test carries on without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is flushed and closed when the QFile goes out of scope, so callers can open the
    // path as soon as this returns.
    file.write(bytes);
}

TEST(QtClock, NeverRunsBackwardsAndFollowsRealTime) {
    const QtClock clock;
    double last = clock.seconds();
    for (int i = 0; i < 10000; ++i) {
        const double now = clock.seconds();
        // Equal readings are allowed, since two calls can fall within one tick. The assertion ends
        // the test at the first step back instead of reporting thousands.
        ASSERT_GE(now, last);
        last = now;
    }
    const double before = clock.seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One millisecond less than the sleep, as the sleep and the clock need not agree exactly.
    EXPECT_GE(clock.seconds() - before, 0.019);
}

TEST(QtEventPump, DelayRunsPostedEventsAndWaitsTheFullTime) {
    const QtClock clock;
    QtEventPump pump;
    bool ran = false;
    // A zero timer only queues the call. It runs when something processes events, so the flag
    // shows that the pump did so during the wait.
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
    // Asked for ten seconds, the pump must still come back quickly, and a negative time must not
    // turn into a long sleep. The limit covers both calls together.
    pump.idle(10.0);
    pump.idle(-1.0);
    EXPECT_LT(timer.elapsed(), 500);
}

// Answers the next modal box with the given button, after checking it.
void answerNextBox(const std::function<void(QMessageBox *)> &check,
                   QMessageBox::StandardButton button) {
    // Called before the box exists: the timer fires inside the box's own event loop while the
    // caller is blocked. The captures are copies because this function has returned by then.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // No box is up yet, so queue another try for a later pass of the event loop.
            answerNextBox(check, button);
            return;
        }
        check(box);
        // NoButton stands for pressing Enter and is replaced by the default button below. Any
        // other value must name a button the box has, because the result is clicked as it is.
        QAbstractButton *chosen = box->button(button);
        if (button == QMessageBox::NoButton)
            chosen = box->defaultButton();
        // The click closes the box, which lets the blocked dialog call return its answer to the
        // test.
        chosen->click();
    });
}

TEST(QtDialogs, QuestionHasTheStopIconAndNoAsDefault) {
    QtDialogs dialogs;
    auto check = [](QMessageBox *box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Reset"));
        EXPECT_EQ(box->text(), QStringLiteral("Start again?"));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(static_cast<QAbstractButton *>(box->defaultButton()),
                  box->button(QMessageBox::No));
    };
    // Has to be queued first: the next line does not return until the box is answered.
    answerNextBox(check, QMessageBox::Yes);
    EXPECT_TRUE(dialogs.askYesNo("Start again?", "Reset"));
    answerNextBox(check, QMessageBox::NoButton); // Enter: the default button
    EXPECT_FALSE(dialogs.askYesNo("Start again?", "Reset"));
}

TEST(QtDialogs, MessageIsAnOkBoxWithTheProgramTitle) {
    QtDialogs dialogs;
    // Shows that a box really came up. Without it the test would pass even if the expectations in
    // the lambda were never reached.
    bool checked = false;
    answerNextBox(
        [&](QMessageBox *box) {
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
    // A fatal failure in SetUp keeps the test body from running, so no test works with a folder
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const QString &name) const { return m_folder.filePath(name + ".wav"); }

    // Each test gets its own fixture and so an empty folder, removed with it. Players are locals
    // of the test body and are gone before the folder is.
    QTemporaryDir m_folder;
};

TEST_F(QtClipPlayerTest, ClipFileFallsBackToTheDefaultClip) {
    // The player is made before the files are written, so the lookups below must see what is in
    // the folder at the time of the call.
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
    // The same name was silent a moment ago. Finding no file must not be remembered, or the new
    // default would be missed here.
    player.play("Clap");
    EXPECT_EQ(player.currentClip(), QStringLiteral("Default"));
    player.play("Chimes");
    EXPECT_EQ(player.currentClip(), QStringLiteral("Chimes"));
}

// A silenced clip plays without a sound, in its turn: it stops the clip
// before it and is stopped by the next, and a stand-in default is heard or
// not as the clip it stands for.
TEST_F(QtClipPlayerTest, SilencedClipsStillTakeTheirTurn) {
    for (const char *name : {"Chimes", "Song", "Default"})
        writeSilentWav(path(name));
    QtClipPlayer player(m_folder.path());
    bool songs = false;
    // Names that begin with Song follow the flag, and others are heard. The flag is captured by
    // reference, so changing it later changes the rule without setting a new one.
    player.setAudible([&](const std::string &clip) { return songs || clip.find("Song") != 0; });
    player.play("Chimes");
    EXPECT_EQ(player.currentVolume(), 1.0);
    player.play("Song");
    EXPECT_EQ(player.currentClip(), QStringLiteral("Song"));
    EXPECT_EQ(player.currentVolume(), 0.0);
    // Default itself would pass the rule and play at 1.0. The volume of 0.0 shows that the name
    // asked for is judged, not the file that stands in.
    player.play("SongWithoutFile");
    EXPECT_EQ(player.currentClip(), QStringLiteral("Default"));
    EXPECT_EQ(player.currentVolume(), 0.0);
    player.play("Chimes");
    EXPECT_EQ(player.currentClip(), QStringLiteral("Chimes"));
    EXPECT_EQ(player.currentVolume(), 1.0);
    player.play("Song");
    // The rule changed: the clip sounding follows at once.
    songs = true;
    player.audibilityChanged();
    EXPECT_EQ(player.currentVolume(), 1.0);
}

TEST_F(QtClipPlayerTest, AFileThatDoesNotDecodePlaysTheDefault) {
    writeSilentWav(path("Default"));
    QFile broken(path("Broken"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a wave file at all, just words");
    // Closed by hand so that the bytes are on disk before the player opens the file.
    broken.close();

    QtClipPlayer player(m_folder.path());
    player.play("Broken");
    // The failure to decode may be reported through the event loop, so the switch to the default
    // is awaited here.
    EXPECT_TRUE(waitFor([&] { return player.currentClip() == QStringLiteral("Default"); }))
        << player.currentClip().toStdString();
    // Known to be broken now: the default follows at once.
    player.play("Chimes");
    // No events run between this call and the check, so the default has to be chosen within play
    // itself.
    player.play("Broken");
    EXPECT_EQ(player.currentClip(), QStringLiteral("Default"));
}

TEST_F(QtClipPlayerTest, DuckingLowersTheMusicAloneAndOnlyWhileDucked) {
    writeSilentWav(path("Song"));
    writeSilentWav(path("Clap"));
    QtClipPlayer player(m_folder.path());
    // Only names in this set count as music. Clap is left out, which makes it an effect.
    player.setMusicClips({QStringLiteral("Song")});
    player.play("Song");
    EXPECT_EQ(player.currentVolume(), 1.0f);
    player.duck(true);
    EXPECT_EQ(player.currentVolume(), QtClipPlayer::kDuckedVolume);
    player.play("Clap"); // an effect plays at its own level
    EXPECT_EQ(player.currentVolume(), 1.0f);
    // Ducking is a state, not a single change of volume: it has outlasted the effect in between
    // and applies to music started later.
    player.play("Song"); // music started while ducked starts low
    EXPECT_EQ(player.currentVolume(), QtClipPlayer::kDuckedVolume);
    player.duck(false);
    EXPECT_EQ(player.currentVolume(), 1.0f);
}

// The voice's clips are read one by one as their lines are first spoken; a
// line without a clip is silent and stops the one before.
TEST_F(QtClipPlayerTest, VoiceReadsClipsWhenFirstSpokenAndAMissingOneIsSilent) {
    writeSilentWav(path("great"));
    writeSilentWav(path("again"));
    QtVoicePlayer voice(m_folder.path());
    std::vector<bool> told;
    voice.onSpeaking = [&](bool speaking) { told.push_back(speaking); };
    EXPECT_EQ(voice.clipsRead(), 0u);
    voice.speak("great");
    EXPECT_EQ(voice.clipsRead(), 1u);
    // front() on an empty vector is undefined, so the test must stop here if nothing was reported.
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told.front());
    voice.speak("great");
    EXPECT_EQ(voice.clipsRead(), 1u); // kept, not read again
    voice.speak("no-such-line");
    EXPECT_EQ(voice.sounding(), "");
    EXPECT_FALSE(told.back());
    voice.speak("again");
    // Three lookups: great, no-such-line and again. A line without a clip is counted too, and the
    // repeated great is not.
    EXPECT_EQ(voice.clipsRead(), 3u);
    voice.stop();
    EXPECT_EQ(voice.sounding(), "");
    EXPECT_FALSE(told.back());
}

// A line asked for while an effect sounds starts when the effect has ended,
// not on top of it; music (which ducks instead) and a silenced effect hold
// nothing up; a waiting line counts as sounding, and stop() drops it.
TEST_F(QtClipPlayerTest, ALineWaitsForTheEffectItWouldOverlap) {
    for (const char *name : {"Chimes", "Song", "great", "again"})
        writeSilentWav(path(name));
    QtClipPlayer clips(m_folder.path());
    clips.setMusicClips({QStringLiteral("Song")});
    bool chimesHeard = true;
    clips.setAudible([&](const std::string &clip) { return clip != "Chimes" || chimesHeard; });
    QtVoicePlayer voice(m_folder.path());
    // This member is the voice's hook for asking how long to hold back; the calls to waitFor
    // further down are the helper at the top. The clips are declared before the voice, so they
    // outlive the reference held here.
    voice.waitFor = [&] { return clips.effectSecondsLeft(); };
    std::vector<std::string> started;
    std::vector<double> effectLeftAtStart;
    voice.onSpeaking = [&](bool speaking) {
        if (!speaking)
            return;
        // Taken at the moment of the start, so the test can later show that no effect was left
        // sounding then.
        started.push_back(voice.sounding());
        effectLeftAtStart.push_back(clips.effectSecondsLeft());
    };

    EXPECT_EQ(clips.effectSecondsLeft(), 0.0) << "nothing sounding";
    clips.play("Chimes");
    // The time runs down while the test goes on, so only its bounds can be checked: above zero and
    // at most 0.1.
    const double left = clips.effectSecondsLeft();
    EXPECT_GT(left, 0.0);
    EXPECT_LE(left, 0.1); // the clip's length
    voice.speak("great");
    // The line is already reported as sounding although onSpeaking has not announced it.
    EXPECT_EQ(voice.sounding(), "great");
    EXPECT_TRUE(started.empty()) << "not on top of the chimes";
    ASSERT_TRUE(waitFor([&] { return !started.empty(); }));
    EXPECT_EQ(started, std::vector<std::string>{"great"});
    EXPECT_EQ(effectLeftAtStart.back(), 0.0);

    // Dropped while it waits: only the line asked for after it is heard.
    clips.play("Chimes");
    voice.speak("again");
    voice.stop();
    EXPECT_EQ(voice.sounding(), "");
    clips.play("Chimes");
    voice.speak("great");
    // Two starts and no more: had the dropped line survived stop(), it would show up in the list
    // as well.
    ASSERT_TRUE(waitFor([&] { return started.size() == 2; }));
    EXPECT_EQ(started.back(), "great");
    EXPECT_EQ(effectLeftAtStart.back(), 0.0);

    // Music and a silenced effect: the line starts at once.
    voice.stop();
    clips.play("Song");
    EXPECT_EQ(clips.effectSecondsLeft(), 0.0);
    voice.speak("again");
    // Checked without running events, so the line must have started inside speak().
    EXPECT_EQ(started.back(), "again");
    voice.stop();
    chimesHeard = false;
    clips.play("Chimes");
    EXPECT_EQ(clips.effectSecondsLeft(), 0.0);
    voice.speak("great");
    EXPECT_EQ(started.size(), 4u);
    // In order: after the first chimes, after the dropped line, over the music, and over the
    // silenced chimes.
    EXPECT_EQ(started, (std::vector<std::string>{"great", "great", "again", "great"}));
}

// WAV files built chunk by chunk, so that each case shows what it changes.
QByteArray le(std::uint32_t value, int bytes) {
    // Low byte first and cut to the given width: 0xFFFE in 2 bytes becomes FE FF.
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}
QByteArray chunk(const char *id, const QByteArray &body, std::uint32_t claimed = ~0u) {
    // The default, all bits set, means the true size. Any other value is written as the size
    // whatever the body holds, which is how a file cut short is imitated.
    QByteArray out = QByteArray(id) + le(claimed == ~0u ? body.size() : claimed, 4) + body;
    // The padding byte is not counted in the size: abc gives a size field of 3 and 12 bytes in
    // all. A chunk with a claimed size gets no padding, so it ends where its body does.
    if (body.size() % 2 != 0 && claimed == ~0u)
        out.append('\0');
    return out;
}
QByteArray fmtBody(int tag, int channels, int rate, int bits, int blockAlign = -1) {
    // Derived unless given: 2 channels of 16 bits make 4. Cases that need a wrong or impossible
    // value pass their own.
    if (blockAlign < 0)
        blockAlign = channels * bits / 8;
    return le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * blockAlign, 4) +
           le(blockAlign, 2) + le(bits, 2);
}
// The extensible header: 22 more bytes, the sub-format GUID naming PCM (1) or float (3).
QByteArray extensibleBody(int subTag, int channels, int rate, int bits) {
    // 16 bytes of plain header, then 2 for the length field and the 22 it announces (2 + 4 + 16),
    // make 40. The sample kind is in the sub-tag, as the main tag only says that the header is
    // extended.
    return fmtBody(0xFFFE, channels, rate, bits) + le(22, 2) + le(bits, 2) + le(0, 4) +
           le(subTag, 2) + QByteArray::fromHex("000000001000800000aa00389b71");
}
QByteArray riff(const QByteArray &chunks, const char *kind = "WAVE") {
    // The size counts the 4 letters of the kind and the chunks, but not the 8 bytes before them.
    return "RIFF" + le(4 + chunks.size(), 4) + kind + chunks;
}

TEST(ReadWaveClip, ReadsTheSampleFormatsAClipCanHave) {
    // Eight bytes are a whole number of frames in each format below, whose frames are 2, 4 or 8
    // bytes, so the samples must come back complete.
    const QByteArray samples("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    struct Case {
        const char *what;
        QByteArray fmt;
        QAudioFormat::SampleFormat sample;
        int channels;
        int rate;
    };
    const Case cases[] = {
        {"16-bit mono", fmtBody(1, 1, 44100, 16), QAudioFormat::Int16, 1, 44100},
        {"8-bit stereo", fmtBody(1, 2, 22050, 8), QAudioFormat::UInt8, 2, 22050},
        {"32-bit integer", fmtBody(1, 1, 48000, 32), QAudioFormat::Int32, 1, 48000},
        {"32-bit float", fmtBody(3, 2, 44100, 32), QAudioFormat::Float, 2, 44100},
        {"extensible PCM", extensibleBody(1, 2, 44100, 16), QAudioFormat::Int16, 2, 44100},
        {"extensible float", extensibleBody(3, 1, 8000, 32), QAudioFormat::Float, 1, 8000},
    };
    for (const Case &c : cases) {
        // An odd-sized chunk before the format, padded to even length, is passed over.
        const auto clip = ReadWaveClip(
            riff(chunk("LIST", "abc") + chunk("fmt ", c.fmt) + chunk("data", samples)));
        // The clip is dereferenced below, so a refusal has to end the test here.
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->format.sampleFormat(), c.sample) << c.what;
        EXPECT_EQ(clip->format.channelCount(), c.channels) << c.what;
        EXPECT_EQ(clip->format.sampleRate(), c.rate) << c.what;
        EXPECT_EQ(clip->samples, samples) << c.what;
    }
}

TEST(ReadWaveClip, ShortDataGivesTheWholeFramesThatAreThere) {
    const QByteArray fmt = chunk("fmt ", fmtBody(1, 2, 44100, 16)); // 4 bytes a frame
    // Claims 400 bytes, holds 10: two whole frames.
    const auto cut = ReadWaveClip(riff(fmt + chunk("data", QByteArray(10, 'x'), 400)));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->samples, QByteArray(8, 'x'));
    // Empty by its header: a clip of silence.
    const auto empty = ReadWaveClip(riff(fmt + chunk("data", QByteArray())));
    // No samples is a valid clip when the header says so. A file that claims 100 bytes and holds
    // less than one frame is refused in the next test.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->samples.isEmpty());
}

TEST(ReadWaveClip, RefusesWhatIsNoClip) {
    // A sound format and sound data, shared by the cases so that each one has a single thing
    // wrong.
    const QByteArray fmt = chunk("fmt ", fmtBody(1, 1, 44100, 16));
    const QByteArray data = chunk("data", QByteArray(4, 'x'));
    struct Case {
        const char *what;
        QByteArray file;
    };
    // The two cut formats end inside a field group: 12 bytes stop before the block size, and 30
    // stop partway through the 16-byte sub-format, which begins at byte 24.
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"words", QByteArray("this is not a wave file at all, just words")},
        {"not WAVE", riff(fmt + data, "AVI ")},
        {"no format", riff(data)},
        {"data before format", riff(data + fmt)},
        {"no data", riff(fmt)},
        {"cut before the first sample", riff(fmt + chunk("data", QByteArray(1, 'x'), 100))},
        {"24-bit", riff(chunk("fmt ", fmtBody(1, 1, 44100, 24)) + data)},
        {"ADPCM", riff(chunk("fmt ", fmtBody(2, 1, 44100, 16)) + data)},
        {"64-bit float", riff(chunk("fmt ", fmtBody(3, 1, 44100, 64)) + data)},
        {"no channels", riff(chunk("fmt ", fmtBody(1, 0, 44100, 16, 2)) + data)},
        {"rate 0", riff(chunk("fmt ", fmtBody(1, 1, 0, 16)) + data)},
        {"block size off", riff(chunk("fmt ", fmtBody(1, 2, 44100, 16, 3)) + data)},
        {"format cut short", riff(chunk("fmt ", fmtBody(1, 1, 44100, 16).left(12)) + data)},
        {"extensible cut short",
         riff(chunk("fmt ", extensibleBody(1, 1, 44100, 16).left(30)) + data)},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(ReadWaveClip(c.file)) << c.what;
}

TEST(DataFolder, SourceAssetsInTheBuildTreeInstalledDataWhenPresent) {
    // Holds only while no installed folder lies beside the program, so it has to come before the
    // folder is made.
    EXPECT_EQ(DataFolder(), QStringLiteral(ZORBLY_SOURCE_DIR "/assets"));

    // The installed layout: <prefix>/bin/program and <prefix>/share/zorbly-chess.
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/zorbly-chess");
    // Stops before anything is created, so the removal below does not touch a data folder that was
    // already there.
    ASSERT_FALSE(QDir(installed).exists()) << "left over from an earlier run";
    ASSERT_TRUE(QDir().mkpath(installed));
    const QString found = DataFolder();
    // Removes the whole share folder, not just the program's part, since mkpath may have made
    // both. The answer was fetched first because it depends on the folder being there, and nothing
    // in between can end the test and leave it behind.
    QDir(QDir::cleanPath(installed + "/..")).removeRecursively();
    EXPECT_EQ(found, installed);
}

} // namespace
} // namespace zorbly
