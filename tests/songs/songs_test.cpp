// The Setup Song's lines and pauses, and the dance of the pieces.
#include "songs/songs.h"

#include "../play/game_fixture.h"
#include "voice/spoken_lines.h"

namespace zorbly::testing {
namespace {

class SongsTest : public GameTest {
protected:
    // Writes a book of set 1 with positions numbered from 1, all with the same two-piece board,
    // then starts the hub and builds the songs on the running game. The default of sixteen is what
    // one Setup Song uses up: the first position plus fifteen steps.
    void startHub(int positions = 16) {
        std::vector<BookRecord> records;
        for (int p = 1; p <= positions; ++p)
            records.push_back(Record(1, p, BoardText({{"a1", 'r'}, {"b2", 'p'}}), "", 'x'));
        writeBook("", records, WindowProfile::Hub().book.stem);
        start(WindowProfile::Hub());
        songs = std::make_unique<HubSongs>(
            *game, GameServices{clock, pump, dialogs, clips, settings}, view);
    }
    std::unique_ptr<HubSongs> songs;
};

TEST_F(SongsTest, SetupSongShowsItsFifteenLinesWithTheirPauses) {
    startHub();
    pump.setStep(0.0005);
    // Watch the label: note when each line appears.
    std::vector<std::pair<std::string, double>> shown;
    // Messages already there from the start of the hub are skipped.
    std::size_t seen = view.messages.size();
    // The watcher queues itself again on each run, so it looks at the label once per pump. It goes
    // by the number of messages, not their text, because "another Pawn" lines follow one another.
    // The time noted is that of the pump that notices the line, which the small step keeps close
    // to the real moment.
    std::function<void()> watch = [&] {
        while (seen < view.messages.size())
            shown.emplace_back(view.messages[seen++], clock.seconds());
        pump.next(watch);
    };
    pump.next(watch);
    clips.clear();
    const double pressed = clock.seconds();
    songs->Command1_Click();
    // The click returns only when the song is over, and the closing text may have no pump after
    // it, so one last look by hand collects it.
    watch();

    ASSERT_EQ(shown.size(), 16u);
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_EQ(shown[i].first, kSetupSong[i].text);
    EXPECT_EQ(shown[15].first, " Now you have set-up a chess board!");
    EXPECT_EQ(view.message, " Now you have set-up a chess board!");
    EXPECT_EQ(shown[11].first, "  another Pawn");
    EXPECT_EQ(shown[14].first, "     another Pawn");
    // Drum roll (2 s), one second of music, then each line's pause.
    EXPECT_NEAR(shown[0].second - pressed, 3.0, 0.05);
    for (std::size_t i = 1; i < 16; ++i)
        EXPECT_NEAR(shown[i].second - shown[i - 1].second, kSetupSong[i - 1].pause, 0.05) << i;
    EXPECT_EQ(clips.played(), (std::vector<std::string>{"Drumroll", "SetupSong"}));
    // SetGame plus fifteen steps: the sixteenth position.
    EXPECT_EQ(game->PuzzleIndex, 16);
}

TEST_F(SongsTest, EverySetupSongLineIsSpokenAsItAppears) {
    startHub();
    // Lines shorter than the song's pauses: the "another Pawn"s one after
    // the other are each heard.
    RecordingVoicePlayer player(clock, 0.9);
    SpokenLines lines(ReadLineTable(ShippedLineTable()), player);
    game->voice.lines = &lines;
    std::vector<double> shownAt;
    std::size_t seen = view.messages.size();
    std::function<void()> watch = [&] {
        while (seen < view.messages.size()) {
            shownAt.push_back(clock.seconds());
            ++seen;
        }
        pump.next(watch);
    };
    pump.next(watch);
    songs->Command1_Click();
    watch();

    // The expected list holds line names, not texts: fifteen looked up from the song's own table,
    // then the one for the closing text, sixteen in all.
    std::vector<std::string> expected;
    for (const SongLine &line : kSetupSong)
        expected.push_back(lines.lineOf(line.text));
    expected.push_back("song-end");
    EXPECT_EQ(player.spoken(), expected);
    EXPECT_EQ(expected[11], "song-another-pawn");
    ASSERT_EQ(player.times().size(), shownAt.size());
    // Speech must start within 10 ms of its line appearing, so a line held back behind the one
    // before it would fail here even with the order right.
    for (std::size_t i = 0; i < shownAt.size(); ++i)
        EXPECT_NEAR(player.times()[i], shownAt[i], 0.01) << i;
}

TEST_F(SongsTest, UntilTheFirstLineTheLabelKeepsItsText) {
    startHub();
    std::string atMusic;
    clips.clear();
    pump.setStep(0.01);
    std::function<void()> watch = [&] {
        // The drum roll is the first clip and the song the second, so two played clips mean the
        // music has begun while its first line is yet to come. The label is sampled once at that
        // moment, and then the watcher stops queueing itself.
        if (clips.played().size() == 2 && atMusic.empty())
            atMusic = view.message;
        if (atMusic.empty())
            pump.next(watch);
    };
    pump.next(watch);
    songs->Command1_Click();
    EXPECT_EQ(atMusic, " One Rook");
}

TEST_F(SongsTest, ASecondPressRunsAWholeSongInsideTheFirst) {
    startHub();
    pump.setStep(0.01);
    bool nested = false;
    // Polls the label on each pump and clicks from inside the pump callback, so the second song
    // runs to its end on top of the first one's call. The flag is set before the click, and the
    // callback is not queued again after it, so the second song's own " One Queen" starts no
    // third.
    std::function<void()> pressAgain = [&] {
        if (view.message == " One Queen" && !nested) {
            nested = true;
            songs->Command1_Click();
        } else if (!nested) {
            pump.next(pressAgain);
        }
    };
    pump.next(pressAgain);
    songs->Command1_Click();
    ASSERT_TRUE(nested);
    // Three lines of the first song, then a whole second song, then the rest.
    std::vector<std::string> lines;
    for (const auto &m : view.messages)
        if (m != " Now you have set-up a chess board!")
            lines.push_back(m);
    // Two songs of fifteen lines: entries 0 to 2 are the first song's opening, 3 to 17 the whole
    // second song, and 18 to 29 the first song's other twelve.
    EXPECT_EQ(lines.size(), 30u);
    EXPECT_EQ(std::count(view.messages.begin(), view.messages.end(),
                         std::string(" Now you have set-up a chess board!")),
              2);
    EXPECT_EQ(lines[3], " One Knight");    // the second song's first line
    EXPECT_EQ(lines[18], " And one King"); // the first song goes on
}

// Runs one whole dance and returns its glides in order. The callback is set anew before each
// click, so the glides land in this call's list and not in an earlier one.
std::vector<DanceGlide> Dance(HubSongs &songs) {
    std::vector<DanceGlide> glides;
    songs.onGlide = [&](const DanceGlide &g) { glides.push_back(g); };
    songs.cmdSong_Click();
    return glides;
}

TEST_F(SongsTest, TheDanceIsTheSameAtEveryStartAndGoesOnInTheSameRun) {
    startHub();
    // With no pause a glide is a jump, which is enough here since only its end squares are
    // compared.
    game->display.Pausetime = 0;
    const auto first = Dance(*songs);
    const auto second = Dance(*songs);
    // A new program start: a new hub with its own generator.
    HubSongs again(*game, GameServices{clock, pump, dialogs, clips, settings}, view);
    const auto restarted = Dance(again);

    ASSERT_EQ(first.size(), 80u);
    // Equality must hold for all 80 glides, but one different end square is enough to tell the
    // second dance from the first, as two runs may share some squares by chance.
    bool same = true, differs = false;
    for (std::size_t i = 0; i < 80; ++i) {
        same = same && first[i].endColumn == restarted[i].endColumn &&
               first[i].endRow == restarted[i].endRow;
        differs = differs || first[i].endColumn != second[i].endColumn ||
                  first[i].endRow != second[i].endRow;
        EXPECT_GE(first[i].endColumn, 1);
        EXPECT_LE(first[i].endColumn, 8);
        EXPECT_GE(first[i].endRow, 1);
        EXPECT_LE(first[i].endRow, 4);
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
    // The first glide stays on one spot; each glide starts where the last ended.
    EXPECT_EQ(first[0].startColumn, first[0].endColumn);
    EXPECT_EQ(first[0].startRow, first[0].endRow);
    // The second dance opens in place too, instead of gliding over from where the first one ended.
    EXPECT_EQ(second[0].startColumn, second[0].endColumn);
    for (std::size_t i = 1; i < 80; ++i) {
        EXPECT_EQ(first[i].startColumn, first[i - 1].endColumn);
        EXPECT_EQ(first[i].startRow, first[i - 1].endRow);
    }
    // Every column and row gets used over a few dances.
    std::set<int> columns, rows;
    // The restarted dance repeats the first, so the variety comes from two different runs, 160 end
    // squares.
    for (const auto *d : {&first, &second, &restarted})
        for (const auto &g : *d) {
            columns.insert(g.endColumn);
            rows.insert(g.endRow);
        }
    EXPECT_EQ(columns.size(), 8u);
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(clips.last(), "Cheese");
}

TEST_F(SongsTest, TheDanceFiguresAndTheEmptyBoardItLeaves) {
    // Each figure holds for five glides and the round of six figures repeats every 30. The last
    // round is cut short: glides 61 to 75 follow it, but 76 to 80 show 'q' where the round would
    // give 'b'.
    const char expected[] = "kkkkkcccccrrrrrbbbbbpppppqqqqqkkkkkcccccrrrrrbbbbbpppppqqqqq"
                            "kkkkkcccccrrrrrqqqqq";
    // Glides count from 1, the string from 0.
    for (int g = 1; g <= 80; ++g)
        EXPECT_EQ(DancePiece(g), expected[g - 1]) << g;

    startHub();
    game->display.Pausetime = 0;
    const auto glides = Dance(*songs);
    for (const auto &g : glides)
        EXPECT_EQ(g.piece, DancePiece(g.glide));
    // '*' marks an empty square. The start put two pieces on the board, so the dance must have
    // cleared them as well as its own.
    for (int r = 1; r <= 8; ++r)
        for (int f = 1; f <= 8; ++f)
            EXPECT_EQ(game->board.at(r, f), '*');
}

} // namespace
} // namespace zorbly::testing
