#include "play/window_profile.h"

#include "core/twips.h"

// Marks a text for the translations (lupdate reads the mark); the window that
// shows it translates it. The layouts need no Qt, so the mark is plain here.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace zorbly {

namespace {

constexpr PixelSize twips(int w, int h) {
    return {Twips(w), Twips(h)};
}

WindowProfile HubProfile() {
    return {
        .name = "the hub",
        .book =
            {
                .stem = "boards",
                .gradeIsCaption = false,
                .puzzlesPerBook = 20,
                .recordsMarks = false,
                .resetKeepsGradeLine = false,
            },
        .display =
            {
                .boardSize = twips(10875, 5790),
                .backSize = twips(10875, 5790),
                .workSize = twips(10875, 5790),
                .gridOriginY = 20,
                .boardColor = kGreen,
                .secondColor = kYellow,
                .paintOrder = PaintOrder::FarRanksFirst,
                .paintedCodes = "rkpbcq", // White's figures only
                .piecesNeedStandardStyle = false,
                .cheeseOnBlackSquare = false,
                .pieceLeftFile1 = 0,
                .pieceFileStep = 90,
                .pieceTopRank1 = 184, // rank 4's top 92 rows are cut off; ranks 5 to 8 lie above
                .clipWidth = 97,
                .clipHeight = 200,
                .shownSquares = {.firstFile = 1, .lastFile = 8, .firstRank = 1, .lastRank = 4},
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
        .resetBalloon = QT_TRANSLATE_NOOP("Prompts", "Re-setting all moves. Please wait..."),
        .activationPrompts = false,
        .titleShowsBookStem = true,
    };
}

WindowProfile PlayProfile() {
    return {
        .name = "the play window",
        .book =
            {
                .stem = "Zorbly",
                .gradeIsCaption = true,
                .puzzlesPerBook = 10,
                .recordsMarks = true,
                .resetKeepsGradeLine = true,
            },
        .display =
            {
                .boardSize = twips(8295, 6855),
                .backSize = twips(9435, 8115),
                .workSize = twips(9435, 8115),
                .gridOriginY = 0,
                .boardColor = kYellow,
                .secondColor = kGreen,
                .paintOrder = PaintOrder::FilesBottomUp,
                .paintedCodes = "cqrpkCQRPKBb",
                .piecesNeedStandardStyle = true,
                .cheeseOnBlackSquare = true,
                // A figure stands on the bottom of its square and rises about
                // 100 pixels into the square above.
                .pieceLeftFile1 = -5,
                .pieceFileStep = 92,
                .pieceTopRank1 = 542,
                .clipWidth = 96,
                .clipHeight = 240,
                // 553 x 457 pixels of 92-pixel squares from the top-left: rank 4
                // shows 89 of its 92 rows, enough to see and click.
                .shownSquares = {.firstFile = 1, .lastFile = 6, .firstRank = 4, .lastRank = 8},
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
        .resetBalloon = QT_TRANSLATE_NOOP("Prompts", "Hooray! Let's do it again!"),
        .activationPrompts = true,
        .titleShowsBookStem = false,
    };
}

} // namespace

// Made on first use, so that values of other files made at start-up (the
// book tool's tests keep layouts read from here) never see them unmade.
const WindowProfile &WindowProfile::Hub() {
    static const WindowProfile hub = HubProfile();
    return hub;
}
const WindowProfile &WindowProfile::Play() {
    static const WindowProfile play = PlayProfile();
    return play;
}

} // namespace zorbly
