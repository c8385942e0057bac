#include "play/window_profile.h"

#include "display/board_view.h"
#include "widgets/twips.h"

namespace zorbly {

namespace {

constexpr QSize twips(int w, int h) {
    return TwipsSize(w, h);
}

const WindowProfile kHub{
    .isHub = true,
    .book = BookProfile::Hub(),
    .display =
        {
            .hubPainting = true,
            .boardSize = twips(10875, 5790),
            .backSize = twips(10875, 5790),
            .workSize = twips(10875, 5790),
            .workBoardSize = twips(10875, 5790),
            .gridOriginY = 20,
            .boardColor = kGreen,
            .secondColor = kYellow,
            .clipWidth = 97,
            .clipHeight = 200,
            .glideOffsetX = 64,
            .glideOffsetY = 64,
            .flatErrorAfterPaint = 200,
            .paintBeforeGlide = true,
            .pumpAfterEveryFrame = true,
        },
    .voice = {.sayPieceWait = 2.0f, .hasStatusLine = false},
    .boardTakesClicks = false,
    .setGameChecksBookDone = false,
    .resetPlaysApplause = false,
    .resetBalloon = "Re-setting all moves. Please wait...",
    .activationPrompts = false,
    .hasStatusLine = false,
};

const WindowProfile kPlay{
    .isHub = false,
    .book = BookProfile::Play(),
    .display =
        {
            .hubPainting = false,
            .boardSize = twips(8295, 6855),
            .backSize = twips(9435, 8115),
            .workSize = twips(9435, 8115),
            .workBoardSize = twips(9495, 8115),
            .gridOriginY = 0,
            .boardColor = kYellow,
            .secondColor = kGreen,
            .clipWidth = 96,
            .clipHeight = 240,
            .glideOffsetX = 69,
            .glideOffsetY = 166,
            .flatErrorAfterPaint = 0,
            .paintBeforeGlide = false,
            .pumpAfterEveryFrame = false,
        },
    .voice = {.sayPieceWait = 0.0f, .hasStatusLine = true},
    .boardTakesClicks = true,
    .setGameChecksBookDone = true,
    .resetPlaysApplause = true,
    .resetBalloon = "Hooray! Let's do it again!",
    .activationPrompts = true,
    .hasStatusLine = true,
};

} // namespace

const WindowProfile &WindowProfile::Hub() {
    return kHub;
}
const WindowProfile &WindowProfile::Play() {
    return kPlay;
}

} // namespace zorbly
