// Clips, prompts and the balloon in both windows.
#include "game_fixture.h"

#include "voice/spoken_lines.h"

namespace zorbly::testing {
namespace {

class VoiceTest : public GameTest {};

TEST_F(VoiceTest, OnlyTheHubWaitsTwoSecondsAfterAClip) {
    for (bool hub : {false, true}) {
        SCOPED_TRACE(hub);
        const WindowProfile &profile = hub ? WindowProfile::Hub() : WindowProfile::Play();
        writeBook("100", {Record(1, 1, BoardText({}), "")}, profile.book.stem);
        start(profile);
        const double before = clock.seconds();
        game->voice.SayPiece("Chimes");
        EXPECT_EQ(clips.last(), "Chimes");
        if (hub) {
            EXPECT_GE(clock.seconds() - before, 2.0);
        } else {
            EXPECT_EQ(clock.seconds(), before);
        }
    }
}

TEST_F(VoiceTest, PromptsBelongToThePlayWindow) {
    for (bool hub : {false, true}) {
        SCOPED_TRACE(hub);
        const WindowProfile &profile = hub ? WindowProfile::Hub() : WindowProfile::Play();
        writeBook("100", {Record(1, 1, BoardText({}), "")}, profile.book.stem);
        start(profile);
        view.message = " One Rook";
        game->voice.SayGo();
        EXPECT_EQ(view.message, hub ? " One Rook" : " Click on the piece that eats the cheese!");
        if (!hub) {
            EXPECT_EQ(view.messageColor, kLightGreen);
        }
    }
}

TEST_F(VoiceTest, TheBalloonIsDrawnStraightOntoTheBoard) {
    writeBook("100", {Record(1, 1, BoardText({}), "")});
    start();
    const Surface before = game->display.PicBoard;
    game->voice.BSay("");
    const Surface &pic = game->display.PicBoard;
    EXPECT_EQ(pic.pixel(100, 100), kLightCyan);
    EXPECT_EQ(pic.pixel(350, 160), kLightCyan);
    EXPECT_EQ(pic.pixel(355, 165), kBlack);                 // the shadow
    EXPECT_EQ(pic.pixel(101, 163), before.pixel(101, 163)); // left of the shadow
    EXPECT_EQ(pic.pixel(120, 120), kWhite);
    int dark = 0;
    for (int y = 100; y <= 160; ++y)
        for (int x = 100; x <= 350; ++x)
            dark += pic.pixel(x, y) == kBlack;
    EXPECT_EQ(dark, 0); // no text

    // A long text runs past the balloon's right edge.
    game->voice.BSay("Re-setting all moves. Please wait... and a little more");
    int darkOutside = 0;
    for (int y = 120; y <= 140; ++y)
        for (int x = 356; x < 553; ++x)
            darkOutside += pic.pixel(x, y) == kBlack;
    EXPECT_GT(darkOutside, 0);
    game->display.ShowCBoard(); // the next painting removes it
    EXPECT_NE(game->display.PicBoard.pixel(200, 130), kLightCyan);
}

TEST_F(VoiceTest, TalkSettingIsReadLenientlyAndChangesNothingOnScreen) {
    struct Case {
        const char *stored;
        int flag;
    };
    for (const Case c : {Case{"1", 1}, Case{"", 0}, Case{"abc", 0}, Case{"0", 0}}) {
        SCOPED_TRACE(c.stored);
        settings.write("Zorbly", "Startup", "talk", c.stored);
        writeBook("100", {Record(1, 1, BoardText({{"e5", 'q'}}), "5575 ")});
        start();
        EXPECT_EQ(game->voice.TalkFlag, c.flag);
    }
}

// Every text a child is shown finds its spoken line, whatever blanks it is
// shown with.
TEST(SpokenLineTable, EveryTextTheProgramShowsHasItsLine) {
    const auto table = ReadLineTable(ShippedLineTable());
    RecordingVoicePlayer player;
    const SpokenLines lines(table, player);
    struct Case {
        std::string text, id;
    };
    std::vector<Case> cases = {
        {kEatTheCheese, "status-eat-the-cheese"},
        {kGreat, "status-great"},
        {kTryAgain, "status-try-again"},
        {"Done", "status-done"},
        {"new", "status-new"},
        {kCheeseMate, "message-cheese-mate"},
        {kNoPuzzles, "message-no-puzzles"},
        {"Setting piece move speed...", "balloon-speed"},
        {WindowProfile::Hub().resetBalloon, "balloon-reset-hub"},
        {WindowProfile::Play().resetBalloon, "balloon-reset-play"},
        {" One Rook", "song-one-rook"},
        {" Now you have set-up a chess board!", "song-end"},
        {"&Opening Song", "button-opening-song"},
        {"Show Me", "button-show-me"},
    };
    for (const char *song :
         {" One Knight", " One Bishop too", " One Queen", " And one King", " Another Bishop true",
          " And there is a Pawn", " another Pawn...", " another Pawn makes four"})
        cases.push_back({song, ""});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        if (c.id.empty()) {
            EXPECT_NE(lines.lineOf(c.text), "");
        } else {
            EXPECT_EQ(lines.lineOf(c.text), c.id);
        }
    }
    EXPECT_EQ(lines.lineOf("     another Pawn"), "song-another-pawn");
    EXPECT_EQ(lines.lineOf(kResetCancelled), "");
    EXPECT_EQ(lines.lineOf(""), "");
}

TEST(SpokenLineTable, LinesWithoutIdOrTextArePassedOver) {
    const auto table = ReadLineTable("id\twhere\tshown\tspoken\n"
                                     "a\tx\t Hello \tHello\r\n"
                                     "\tx\tNo id\tNo id\n"
                                     "b\tx\t  \tblank\n"
                                     "c\tshort\n"
                                     "d\tx\tThree fields");
    EXPECT_EQ(table, (std::map<std::string, std::string>{{"Hello", "a"}, {"Three fields", "d"}}));
}

TEST(SpokenLinesChannel, ANewLineCutsOffTheOldTheSameLineGoesOnAndOffIsSilent) {
    RecordingVoicePlayer player;
    SpokenLines lines({{"Great!", "great"}, {"Try again!", "again"}}, player);
    lines.shown(" Great!");
    lines.shown(" Try again!"); // cuts off "great"
    EXPECT_EQ(player.sounding(), "again");
    lines.shown(" Try again!");     // still sounding: goes on
    lines.shown("Reset Cancelled"); // no line: the voice is left alone
    EXPECT_EQ(player.sounding(), "again");
    lines.sayAgain(" Try again!"); // asked for: from the start
    player.finish();
    lines.shown(" Try again!"); // heard to its end, shown again: spoken again
    EXPECT_EQ(player.spoken(), (std::vector<std::string>{"great", "again", "again", "again"}));

    lines.setOn(false);
    EXPECT_EQ(player.sounding(), ""); // switching off silences it
    lines.shown(" Great!");
    lines.sayAgain(" Great!");
    EXPECT_EQ(player.spoken().size(), 4u);
    lines.setOn(true);
    lines.sayAgain(" Great!");
    EXPECT_EQ(player.spoken().back(), "great");
}

class SpokenGameTest : public GameTest {
protected:
    void startSpeaking(const WindowProfile &profile = WindowProfile::Play()) {
        start(profile);
        game->voice.lines = &lines;
    }
    RecordingVoicePlayer player;
    SpokenLines lines{ReadLineTable(ShippedLineTable()), player};
};

// What the child hears follows what the window shows, in the same order,
// beside the clips, which play as ever.
TEST_F(SpokenGameTest, AMissARightAnswerAndShowMeSpeakTheirLinesAsTheyAppear) {
    const std::string board = BoardText({{"e5", 'q'}, {"e8", 'C'}});
    writeBook("0", {Record(1, 1, board, "5575 "), Record(1, 2, board, "5575 ")});
    startSpeaking();
    game->Activate();
    EXPECT_EQ(player.spoken(), std::vector<std::string>{"status-eat-the-cheese"});

    // A miss: the prompt again (the grade is met), then "Try again!" over it.
    player.clear();
    player.finish();
    clips.clear();
    clickSquare(1, 1);
    EXPECT_EQ(view.message, " Try again!");
    EXPECT_EQ(player.spoken(),
              (std::vector<std::string>{"status-eat-the-cheese", "status-try-again"}));
    EXPECT_EQ(clips.played(), std::vector<std::string>{"Click"});

    // Show Me on the open puzzle marks it missed: "Try again!", heard again.
    player.clear();
    player.finish();
    game->cmdShowMe_Click();
    EXPECT_EQ(player.spoken(), std::vector<std::string>{"status-try-again"});

    // The right answer: the average is told first (the prompt, as the grade
    // is met), then "Great!" cuts it off.
    player.clear();
    clips.clear();
    clickPiece("e5");
    EXPECT_EQ(view.message, " Great!");
    EXPECT_EQ(player.spoken(), (std::vector<std::string>{"status-eat-the-cheese", "status-great"}));
    EXPECT_EQ(clips.played(), std::vector<std::string>{"Clap"});

    // Show Me on the finished puzzle: its message box speaks as it opens.
    player.clear();
    std::vector<std::string> heardWhileOpen;
    dialogs.whileOpen([&](const std::string &) { heardWhileOpen = player.spoken(); });
    game->cmdShowMe_Click();
    EXPECT_EQ(heardWhileOpen, std::vector<std::string>{"message-cheese-mate"});
}

TEST_F(SpokenGameTest, TheCalibrationAndResetBalloonsSpeakTheirLines) {
    writeBook("100", {Record(1, 1, BoardText({{"e5", 'q'}}), "5575 ")},
              WindowProfile::Hub().book.stem);
    startSpeaking(WindowProfile::Hub());
    game->display.SetGameSpeed({});
    game->voice.BSay(WindowProfile::Hub().resetBalloon);
    EXPECT_EQ(player.spoken(), (std::vector<std::string>{"balloon-speed", "balloon-reset-hub"}));
}

} // namespace
} // namespace zorbly::testing
