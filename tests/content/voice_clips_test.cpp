// The spoken clips the program ships: one for every line of the table, each a
// clip the program's own reader plays, in the format the others use, loud
// enough, never clipping, and about as long as a short spoken line.
#include "build_paths.h"
#include "platform/qt_clip_player.h"
#include "play/puzzle_game.h"
#include "play/window_profile.h"
#include "songs/songs.h"
#include "voice/voice.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zorbly {
namespace {

const std::string kVoiceDir = std::string(ZORBLY_SOURCE_DIR) + "/assets/voice";

struct Line {
    std::string id, where, shown, spoken;
};

std::vector<std::string> splitTabs(const std::string &row) {
    std::vector<std::string> fields;
    std::stringstream in(row);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

std::vector<Line> readTable() {
    std::ifstream in(kVoiceDir + "/lines.tsv");
    std::vector<Line> lines;
    std::string row;
    if (!std::getline(in, row) || row != "id\twhere\tshown\tspoken")
        return lines;
    while (std::getline(in, row)) {
        const auto f = splitTabs(row);
        if (f.size() == 4)
            lines.push_back({f[0], f[1], f[2], f[3]});
        else
            lines.push_back({"<bad row: " + row + ">", "", "", ""});
    }
    return lines;
}

// The program looks a line up by its text without the leading blanks that
// line it up on screen: the Setup Song shows " another Pawn" with one to five.
std::string trimmed(const std::string &text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

TEST(VoiceTable, EveryRowHasAFileSafeIdAndTextsThatNameOneClip) {
    const auto lines = readTable();
    ASSERT_FALSE(lines.empty()) << "no lines read from " << kVoiceDir << "/lines.tsv";
    std::set<std::string> ids, shown;
    for (const auto &line : lines) {
        EXPECT_FALSE(line.id.empty());
        EXPECT_EQ(line.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"),
                  std::string::npos)
            << line.id;
        EXPECT_TRUE(ids.insert(line.id).second) << "id twice: " << line.id;
        EXPECT_TRUE(shown.insert(trimmed(line.shown)).second) << "text twice: " << line.shown;
        EXPECT_FALSE(trimmed(line.spoken).empty()) << line.id;
    }
}

TEST(VoiceTable, EveryPromptTheProgramShowsHasALine) {
    std::set<std::string> shown;
    for (const auto &line : readTable())
        shown.insert(trimmed(line.shown));
    std::vector<std::string> texts = {kEatTheCheese,
                                      kGreat,
                                      kTryAgain,
                                      kCheeseMate,
                                      kNoPuzzles,
                                      kSetupSongEnd,
                                      WindowProfile::Hub().resetBalloon,
                                      WindowProfile::Play().resetBalloon};
    for (const auto &songLine : kSetupSong)
        texts.emplace_back(songLine.text);
    for (const auto &text : texts)
        EXPECT_EQ(shown.count(trimmed(text)), 1u) << "no spoken line for \"" << text << "\"";
}

// The other direction: a line whose text the program no longer shows (a
// prompt reworded in the code, a button renamed) is stale. Every shown text
// must still be a string in the program's sources, as it stands there.
TEST(VoiceTable, EveryLineIsATextOfTheProgram) {
    std::string sources;
    QDirIterator files(QStringLiteral(ZORBLY_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            sources += file.readAll().toStdString();
    }
    ASSERT_FALSE(sources.empty());
    for (const auto &line : readTable())
        EXPECT_NE(sources.find('"' + line.shown + '"'), std::string::npos)
            << line.id << ": \"" << line.shown << "\" is not in the program";
}

struct Level {
    double seconds = 0, peak = 0, rms = 0, edge = 0; // edge: the loudest of the first and last 5 ms
};

Level measure(const WaveClip &clip) {
    const auto *samples = reinterpret_cast<const std::int16_t *>(clip.samples.constData());
    const qsizetype count = clip.samples.size() / 2;
    const int rate = clip.format.sampleRate();
    const qsizetype edge = rate / 200;
    Level level;
    level.seconds = double(count) / rate;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const double v = std::abs(samples[i] / 32768.0);
        level.peak = std::max(level.peak, v);
        sum += v * v;
        if (i < edge || i >= count - edge)
            level.edge = std::max(level.edge, v);
    }
    level.rms = count ? std::sqrt(sum / double(count)) : 0;
    return level;
}

TEST(VoiceClips, EveryLineHasAPlayableClipOfSpeech) {
    const auto lines = readTable();
    ASSERT_FALSE(lines.empty());
    for (const auto &line : lines) {
        SCOPED_TRACE(line.id);
        QFile file(QString::fromStdString(kVoiceDir + "/en/" + line.id + ".wav"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no clip " << file.fileName().toStdString();
        const auto clip = ReadWaveClip(file.readAll());
        ASSERT_TRUE(clip.has_value()) << "not a clip the program can play";
        // The format of the songs in assets/sounds: 16-bit mono at 22050 Hz.
        EXPECT_EQ(clip->format.sampleFormat(), QAudioFormat::Int16);
        EXPECT_EQ(clip->format.channelCount(), 1);
        EXPECT_EQ(clip->format.sampleRate(), 22050);
        if (clip->format.sampleFormat() != QAudioFormat::Int16 || clip->format.channelCount() != 1)
            continue;
        const Level level = measure(*clip);
        // A spoken word or two takes at least a quarter second; the longest
        // line, said slowly, well under six.
        EXPECT_GT(level.seconds, 0.25);
        EXPECT_LT(level.seconds, 6.0);
        // Peaks at -6.5 dBFS like the other clips, so a line over a clip
        // never clips; speech, not near-silence, in between.
        EXPECT_LE(level.peak, 0.48);
        EXPECT_GT(level.peak, 0.35);
        EXPECT_GT(level.rms, 0.03);
        // Trimmed and faded: no click at either end.
        EXPECT_LT(level.edge, 0.02);
    }
}

// The words of a spoken line as a listener counts them: "set-up" is two, the
// phrase marks ("|") are none.
int wordCount(const std::string &spoken) {
    int words = 0;
    bool inWord = false;
    for (const char c : spoken) {
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) || c == '\'';
        words += letter && !inWord;
        inWord = letter;
    }
    return words;
}

// Where the speech of a clip is: 10 ms frames whose loudness (RMS) is above
// -40 dBFS. The pads at either end are silence and are left out.
struct Speech {
    double seconds = 0;    // from the first sounding frame to the last
    double longestGap = 0; // the longest run of quiet frames in between
};

Speech findSpeech(const WaveClip &clip) {
    const auto *samples = reinterpret_cast<const std::int16_t *>(clip.samples.constData());
    const qsizetype count = clip.samples.size() / 2;
    const qsizetype frame = clip.format.sampleRate() / 100;
    std::vector<bool> sounding;
    for (qsizetype at = 0; frame > 0 && at + frame <= count; at += frame) {
        double sum = 0;
        for (qsizetype i = at; i < at + frame; ++i)
            sum += double(samples[i]) * samples[i];
        sounding.push_back(std::sqrt(sum / double(frame)) / 32768.0 > 0.01);
    }
    Speech speech;
    const auto first = std::find(sounding.begin(), sounding.end(), true);
    if (first == sounding.end())
        return speech;
    const auto last = std::find(sounding.rbegin(), sounding.rend(), true).base();
    speech.seconds = double(last - first) / 100.0;
    int gap = 0;
    for (auto it = first; it != last; ++it) {
        gap = *it ? 0 : gap + 1;
        speech.longestGap = std::max(speech.longestGap, gap / 100.0);
    }
    return speech;
}

// Children of four to six follow speech of at most 2.5 words a second, with
// a pause between phrases: every clip keeps that pace, and a line cut into
// phrases ("|" in its spoken text) has an audible pause between them.
TEST(VoiceClips, EveryLineIsSpokenSlowlyEnoughForYoungChildren) {
    const auto lines = readTable();
    ASSERT_FALSE(lines.empty());
    for (const auto &line : lines) {
        SCOPED_TRACE(line.id + ": \"" + line.spoken + "\"");
        QFile file(QString::fromStdString(kVoiceDir + "/en/" + line.id + ".wav"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto clip = ReadWaveClip(file.readAll());
        ASSERT_TRUE(clip.has_value());
        ASSERT_EQ(clip->format.sampleFormat(), QAudioFormat::Int16);
        const Speech speech = findSpeech(*clip);
        ASSERT_GT(speech.seconds, 0.0) << "no speech found";
        const int words = wordCount(line.spoken);
        ASSERT_GT(words, 0);
        EXPECT_LE(words / speech.seconds, 2.5)
            << words << " words in " << speech.seconds << " s of speech";
        if (line.spoken.find('|') != std::string::npos) {
            EXPECT_GE(speech.longestGap, 0.25) << "no pause between the phrases";
        }
    }
}

TEST(VoiceClips, NoClipWithoutALine) {
    std::set<QString> ids;
    for (const auto &line : readTable())
        ids.insert(QString::fromStdString(line.id + ".wav"));
    const QStringList files =
        QDir(QString::fromStdString(kVoiceDir + "/en")).entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files)
        EXPECT_TRUE(ids.count(name)) << "stray file " << name.toStdString();
}

} // namespace
} // namespace zorbly
