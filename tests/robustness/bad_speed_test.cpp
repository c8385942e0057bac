// A stored glide speed no glide can use -- garbage, negative, not a number,
// infinite, or so slow that one glide would outlast the child -- counts as
// "not calibrated": the window calibrates at its activation, stores a speed
// that works, and the next glide takes about half a second.
#include "robust_game.h"

#include "settings/settings.h"

namespace zorbly::testing {
namespace {

const std::string kBoard = BoardText({{"e5", 'q'}, {"c6", 'c'}, {"e8", 'C'}});

class BadSpeedTest : public RobustGameTest {
protected:
    float stored() { return LenientSingle(settings.read("Zorbly", "Startup", "speed", "")); }
};

TEST_F(BadSpeedTest, AnUnusableSpeedIsCalibratedAgainInBothWindows) {
    const char *unusable[] = {"garbage", "-1",  "-0.0001", "1e30", "1.5",    "1e39",
                              "1e400",   "nan", "inf",     "-inf", "1e+30x", "99999999"};
    for (const bool hub : {false, true}) {
        for (const char *text : unusable) {
            SCOPED_TRACE(::testing::Message() << (hub ? "hub, " : "play window, ") << text);
            const WindowProfile &profile = hub ? WindowProfile::Hub() : WindowProfile::Play();
            writeBook("100", {Record(1, 1, kBoard, "5575 ")}, profile.book.stem);
            settings.write("Zorbly", "Startup", "speed", text);
            float saved = -1.0f;
            start(profile);
            game->SaveSpeedOption = [&](float speed) {
                saved = speed;
                WriteSpeedSetting(settings, speed);
            };
            ASSERT_EQ(game->display.DragSpeed, 0.0f);
            ASSERT_EQ(game->display.Pausetime, 0.0f);

            game->Activate();
            // Calibrated where 64 frames of one pump (a millisecond) and the
            // pause take half a second.
            EXPECT_GT(saved, 0.006f);
            EXPECT_LT(saved, 0.009f);
            EXPECT_EQ(stored(), saved);

            // The next full-width glide takes about half a second.
            const double before = clock.seconds();
            game->display.MovePiece(1, 1, 8, 1, "r");
            EXPECT_GE(clock.seconds() - before, 0.5);
            EXPECT_LT(clock.seconds() - before, 0.6);
            game.reset();
        }
    }
}

TEST_F(BadSpeedTest, AUsableSpeedIsKeptAndNothingIsCalibrated) {
    for (const char *text : {"0.0078", "0.0001", "1", "0.5abc", "  0.02"}) {
        SCOPED_TRACE(text);
        writeBook("100", {Record(1, 1, kBoard, "5575 ")});
        settings.write("Zorbly", "Startup", "speed", text);
        const int writes = settings.writes();
        start();
        game->SaveSpeedOption = [&](float) { ADD_FAILURE() << "calibrated"; };
        EXPECT_EQ(game->display.DragSpeed, LenientSingle(text));
        game->Activate();
        EXPECT_EQ(settings.writes(), writes);
        game.reset();
    }
}

} // namespace
} // namespace zorbly::testing
