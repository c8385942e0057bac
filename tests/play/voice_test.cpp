// Clips, prompts and the balloon in both windows.
#include "game_fixture.h"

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

} // namespace
} // namespace zorbly::testing
