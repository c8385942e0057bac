// The board pictures: square pattern, painting, glide paths and calibration.
#include "build_paths.h"
#include "display/off_screen_speed.h"
#include "game_fixture.h"
#include "play/board_render.h"

namespace zorbly::testing {
namespace {

class DisplayTest : public GameTest {
protected:
    // A window with a book whose first puzzle has the given board.
    void startWith(const std::string &board, const WindowProfile &profile = WindowProfile::Play()) {
        writeBook("100", {Record(1, 1, board, "5575 ")}, profile.book.stem);
        start(profile);
    }
    static QRgb centre(const Surface &s, int column, int row, int originY = 0) {
        return s.pixel(92 * (column - 1) + 46, originY + 92 * (row - 1) + 46);
    }
};

TEST_F(DisplayTest, EmptyBoardPatternIsTheSameEveryTime) {
    struct Case {
        bool hub;
        int column, row;
        QRgb colour;
    };
    const Case cases[] = {
        {false, 1, 1, kGreen},  {false, 2, 1, kYellow}, {false, 1, 2, kYellow},
        {false, 6, 5, kYellow}, {true, 1, 1, kYellow},  {true, 2, 1, kGreen},
        {true, 1, 4, kGreen},   {true, 8, 4, kYellow},
    };
    for (bool hub : {false, true}) {
        startWith(BoardText({}), hub ? WindowProfile::Hub() : WindowProfile::Play());
        const int originY = hub ? 20 : 0;
        for (int drawing = 0; drawing < 2; ++drawing) {
            game->display.DrawRollUpBoard();
            for (const Case &c : cases) {
                if (c.hub != hub)
                    continue;
                SCOPED_TRACE(::testing::Message() << hub << " " << c.column << "," << c.row);
                EXPECT_EQ(centre(game->display.PicBoard, c.column, c.row, originY), c.colour);
                EXPECT_EQ(centre(game->display.picBack, c.column, c.row, originY), c.colour);
            }
            EXPECT_EQ(game->display.SquareColor, game->profile().display.secondColor);
        }
        if (hub) {
            // The hub's top strip holds no squares.
            for (int y = 0; y < 20; ++y)
                EXPECT_EQ(game->display.picBack.pixel(300, y), kBackgroundGrey);
            EXPECT_EQ(game->display.picBack.pixel(300, 20), kGreen);
        }
    }
}

TEST_F(DisplayTest, SquaresOverlapByOneLineSoEachShowsNinetyTwoPixels) {
    startWith(BoardText({}));
    const Surface &b = game->display.picBack;
    EXPECT_EQ(b.pixel(91, 10), kGreen);
    EXPECT_EQ(b.pixel(92, 10), kYellow); // the next square covers the shared line
    EXPECT_EQ(b.pixel(10, 92), kYellow);
}

TEST_F(DisplayTest, AnEmptyPositionPaintsTheBareGridInsideABlackOutline) {
    startWith(BoardText({}));
    game->display.SetBoardSize();
    game->display.ShowCBoard();
    const Surface &pic = game->display.PicBoard;
    const Surface &back = game->display.picBack;
    const int w = pic.width(), h = pic.height();
    for (int x = 0; x < w; x += 7) {
        EXPECT_EQ(pic.pixel(x, 0), kBlack);
        EXPECT_EQ(pic.pixel(x, h - 1), kBlack);
    }
    for (int y = 0; y < h; y += 7) {
        EXPECT_EQ(pic.pixel(0, y), kBlack);
        EXPECT_EQ(pic.pixel(w - 1, y), kBlack);
    }
    for (int y = 1; y < h - 1; y += 5)
        for (int x = 1; x < w - 1; x += 5)
            ASSERT_EQ(pic.pixel(x, y), back.pixel(x, y));
}

// The box of pixels that differ between two pictures.
QRect Changed(const Surface &a, const Surface &b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(DisplayTest, FiguresStandOnTheirSquareAndReachIntoTheOneAbove) {
    startWith(BoardText({}));
    game->display.ShowCBoard();
    const Surface empty = game->display.PicBoard;
    struct Case {
        const char *square;
        char code;
    };
    for (const Case c : {Case{"e5", 'q'}, Case{"b6", 'k'}, Case{"c5", 'P'}, Case{"d7", 'C'}}) {
        SCOPED_TRACE(c.code);
        game->board.ClearBoard();
        const int file = c.square[0] - 'a' + 1, rank = c.square[1] - '0';
        game->board.at(rank, file) = c.code;
        game->display.ShowCBoard();
        const QRect box = Changed(empty, game->display.PicBoard);
        const int x = 92 * (file - 1), y = 92 * (8 - rank);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_GE(box.left(), x - 5);
        EXPECT_LE(box.right(), c.code == 'C' ? x + 92 : x + 90);
        EXPECT_GE(box.top(), y - 102);
        if (std::islower(static_cast<unsigned char>(c.code))) {
            // The foot line sits near the bottom of the piece's own square.
            EXPECT_LE(box.bottom(), y + 97);
            EXPECT_GE(box.bottom(), y + 80);
            if (c.code == 'q') {
                EXPECT_LT(box.top(), y); // the queen rises into the square above
            }
        } else if (c.code == 'C') {
            EXPECT_TRUE(box.contains(QRect(x, y, 93, 93))); // the black square under the cheese
            EXPECT_EQ(game->display.PicBoard.pixel(x + 46, y + 1), kBlack);
        } else {
            // A small symbol: 47 x 47 visible, mostly in the square above.
            EXPECT_LE(box.width(), 47);
            EXPECT_LE(box.height(), 47);
            EXPECT_LE(box.bottom(), y);
        }
    }
}

// Black's five small figures, each kind once where its picture falls on a
// yellow square and once on a green one, beside a White figure and the cheese;
// no two pictures overlap. Painted with the symbols (the set as it comes, no
// switch) and with the cartoon figures, each picture must be the board without
// the Black figures with exactly that figure's pair laid on it at (x - 5,
// y - 102): the same place, the same squares to click, only the art differs.
TEST_F(DisplayTest, BlackFiguresAreTheSymbolsUnlessCartoonsAreAskedFor) {
    const std::map<std::string, char> black = {{"a6", 'Q'}, {"b6", 'R'}, {"c6", 'B'}, {"d6", 'K'},
                                               {"e6", 'P'}, {"b4", 'Q'}, {"c4", 'R'}, {"d4", 'B'},
                                               {"e4", 'K'}, {"f4", 'P'}};
    std::map<std::string, char> all = {{"a4", 'C'}, {"f7", 'k'}};
    Board bare;
    bare.FillFromText(BoardText(all));
    all.insert(black.begin(), black.end());
    Board board;
    board.FillFromText(BoardText(all));

    const PieceSet cartoons(QString(ZORBLY_SOURCE_DIR) + "/assets/pieces/standard",
                            BlackFigures::Cartoons);
    ASSERT_TRUE(cartoons.problems().isEmpty());
    const WindowProfile &play = WindowProfile::Play();
    Surface withoutBlack;
    withoutBlack.image() = RenderBoard(play, bare, TestPieces());
    const QImage symbolsPainted = RenderBoard(play, board, TestPieces());
    const QImage cartoonsPainted = RenderBoard(play, board, cartoons);

    for (const PieceSet *pieces : {&TestPieces(), &cartoons}) {
        SCOPED_TRACE(pieces == &cartoons ? "cartoons" : "symbols");
        Surface expected = withoutBlack;
        for (const auto &[square, code] : black) {
            const int x = 92 * (square[0] - 'a'), y = 92 * (8 - (square[1] - '0'));
            const PiecePair &pair = *pieces->pair(code);
            BitBlt(expected, x - 5, y - 102, 96, 240, pair.mask, 1, 1, RasterOp::SrcAnd);
            BitBlt(expected, x - 5, y - 102, 96, 240, pair.image, 1, 1, RasterOp::SrcInvert);
        }
        // The black outline around the board picture is drawn last.
        const int w = expected.width(), h = expected.height();
        expected.fillRect(0, 0, w - 1, 0, kBlack);
        expected.fillRect(0, h - 1, w - 1, h - 1, kBlack);
        expected.fillRect(0, 0, 0, h - 1, kBlack);
        expected.fillRect(w - 1, 0, w - 1, h - 1, kBlack);
        Surface painted;
        painted.image() = pieces == &cartoons ? cartoonsPainted : symbolsPainted;
        const QRect wrong = Changed(expected, painted);
        EXPECT_TRUE(wrong.isEmpty())
            << wrong.x() << "," << wrong.y() << " " << wrong.width() << " x " << wrong.height();
    }
    // And the two kinds of art really differ in every one of the ten places.
    for (const auto &[square, code] : black) {
        SCOPED_TRACE(square);
        const int x = 92 * (square[0] - 'a'), y = 92 * (8 - (square[1] - '0'));
        const QRect box(x - 5, y - 102, 47, 47);
        EXPECT_NE(symbolsPainted.copy(box), cartoonsPainted.copy(box));
    }
}

TEST_F(DisplayTest, PaintingTwiceGivesTheSamePicture) {
    startWith(BoardText({{"a8", 'r'},
                         {"b7", 'C'},
                         {"c6", 'q'},
                         {"d5", 'K'},
                         {"e4", 'p'},
                         {"f8", 'b'},
                         {"a5", 'c'}}));
    game->display.ShowCBoard();
    const QImage first = game->display.PicBoard.image().copy();
    game->display.ShowCBoard();
    EXPECT_EQ(first, game->display.PicBoard.image());
}

TEST_F(DisplayTest, TheHubShowsWhiteFiguresOnlyAndVantrelShowsNone) {
    struct Case {
        bool hub;
        std::string style;
        char code;
        bool painted;
    };
    const Case cases[] = {{true, "Standard", 'r', true},   {true, "Standard", 'C', false},
                          {true, "Standard", 'Q', false},  {true, "Vantrel", 'r', true},
                          {false, "Vantrel", 'r', false},  {false, "Standard", 'R', true},
                          {false, "something", 'q', false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hub << c.style << c.code);
        startWith(BoardText({}), c.hub ? WindowProfile::Hub() : WindowProfile::Play());
        game->display.ChessSet = c.style;
        game->display.ShowCBoard();
        const Surface empty = game->display.PicBoard;
        game->board.at(2, 3) = c.code;
        game->display.ShowCBoard();
        EXPECT_EQ(!Changed(empty, game->display.PicBoard).isEmpty(), c.painted);
    }
}

TEST_F(DisplayTest, AFullWidthGlideHas635PointsAnd64Frames) {
    for (bool hub : {false, true}) {
        SCOPED_TRACE(hub);
        startWith(BoardText({}), hub ? WindowProfile::Hub() : WindowProfile::Play());
        BoardView &d = game->display;
        d.Pausetime = 0;
        const int before = view.boardChanges;
        d.MovePiece(1, 1, 8, 1, "r");
        EXPECT_EQ(d.PathCount, 635);
        EXPECT_EQ(d.PathX[0], hub ? 29 : 24);
        EXPECT_EQ(d.PathX[634], hub ? 663 : 658);
        for (int i = 0; i < d.PathCount; ++i)
            ASSERT_EQ(d.PathY[static_cast<std::size_t>(i)], hub ? 28 : -74);
        // The hub paints the board once before the frames.
        EXPECT_EQ(view.boardChanges - before, hub ? 65 : 64);
        EXPECT_EQ(d.PathIndex, 640); // the last frame showed point 630
        EXPECT_EQ(d.FloatBusy, 0);
    }
}

// Memory: a window that has not glided yet (the hub as it opens) holds the
// shown board, the empty board and the work picture, not the glide's copy of
// the board; the first glide makes it, the size of the shown board, and the
// board after the glide is the board as it was.
TEST_F(DisplayTest, TheGlidesCopyOfTheBoardIsMadeByTheFirstGlide) {
    for (bool hub : {false, true}) {
        SCOPED_TRACE(hub);
        startWith(BoardText({}), hub ? WindowProfile::Hub() : WindowProfile::Play());
        BoardView &d = game->display;
        EXPECT_EQ(d.picWorkBoard.image().sizeInBytes(), 0)
            << "a copy of the board before any glide";
        d.Pausetime = 0;
        d.MovePiece(1, 1, 8, 1, "r");
        EXPECT_EQ(d.picWorkBoard.width(), d.PicBoard.width());
        EXPECT_EQ(d.picWorkBoard.height(), d.PicBoard.height());
        const uchar *made = d.picWorkBoard.image().constBits();
        d.MovePiece(8, 1, 1, 1, "r");
        EXPECT_EQ(d.picWorkBoard.image().constBits(), made);
    }
}

TEST_F(DisplayTest, GlideEdgeCases) {
    startWith(BoardText({}));
    BoardView &d = game->display;
    d.Pausetime = 0;
    int before = view.boardChanges;
    d.OpponentMoving = -1;
    d.MovePiece(3, 3, 3, 3, "q");
    EXPECT_EQ(d.PathCount, 1);
    EXPECT_EQ(view.boardChanges - before, 1);
    EXPECT_EQ(d.OpponentMoving, 0);

    d.MovePiece(1, 1, 30, 20, "q"); // far beyond the board: cut at 1001 points
    EXPECT_EQ(d.PathCount, 1001);

    // A steep path: one step down every time, sideways now and then.
    d.MovePiece(1, 1, 2, 8, "k");
    EXPECT_EQ(d.PathY[0] - (92 - 166), 1);
    EXPECT_LE(d.PathX[static_cast<std::size_t>(d.PathCount - 1)], 92 * 2 - 69);
}

TEST_F(DisplayTest, TheGlideShowsTheClipOverTheSnapshot) {
    startWith(BoardText({}));
    BoardView &d = game->display;
    d.Pausetime = 0;
    d.ShowCBoard();
    const Surface empty = d.PicBoard;
    d.MovePiece(2, 3, 2, 3, "P"); // the clip held the White king before
    const QRect box = Changed(empty, d.PicBoard);
    // The clip is drawn 20 pixels left of and above the path point.
    EXPECT_GE(box.left(), d.PathX[0] - 20);
    EXPECT_GE(box.top(), d.PathY[0] - 20);
    EXPECT_LE(box.width(), 47);
}

// Time runs only inside the glides, so no trial ever seems to take half a second.
class GlideOnlyClock : public Clock {
public:
    explicit GlideOnlyClock(const BoardView *&view) : m_view(view) {}
    double seconds() const override {
        if (m_view && m_view->FloatBusy)
            m_inside += 1.0;
        return m_view && m_view->FloatBusy ? m_inside : 0.0;
    }

private:
    const BoardView *&m_view;
    mutable double m_inside = 1.0;
};

TEST_F(DisplayTest, CalibrationStopsAtTheFirstTrialOfHalfASecond) {
    startWith(BoardText({}));
    pump.setStep(0.01); // every frame takes at least 10 ms: 64 frames pass half a second
    float stored = -1;
    game->display.SetGameSpeed([&](float v) { stored = v; });
    EXPECT_FLOAT_EQ(stored, 0.0001f);
    EXPECT_FLOAT_EQ(game->display.Pausetime, 0.0001f);
}

TEST_F(DisplayTest, CalibrationSettlesWhereSixtyFourFramesTakeHalfASecond) {
    startWith(BoardText({}));
    pump.setStep(0.0001);
    float stored = -1;
    game->display.SetGameSpeed([&](float v) { stored = v; });
    EXPECT_GT(stored, 0.006f);
    EXPECT_LT(stored, 0.0085f);
}

// Measured off screen (while the splash is shown), the speed is the one the
// play window's own calibration stores on the same machine; a stop asked
// for ends it at once with nothing, and one asked for midway stores nothing.
TEST_F(DisplayTest, TheSpeedMeasuredOffScreenIsTheOneTheWindowWouldStore) {
    for (const double step : {0.01, 0.0001}) {
        SCOPED_TRACE(step);
        startWith(BoardText({}));
        pump.setStep(step);
        float stored = -1;
        game->display.SetGameSpeed([&](float v) { stored = v; });
        const std::optional<float> measured = MeasureSpeedOffScreen(
            WindowProfile::Play().display, TestPieces(), clock, pump, [] { return false; });
        ASSERT_TRUE(measured.has_value());
        EXPECT_FLOAT_EQ(*measured, stored);
    }
    int asked = 0;
    EXPECT_FALSE(MeasureSpeedOffScreen(WindowProfile::Play().display, TestPieces(), clock, pump,
                                       [&] { return ++asked > 0; }));
    EXPECT_EQ(asked, 1);
    asked = 0;
    EXPECT_FALSE(MeasureSpeedOffScreen(WindowProfile::Play().display, TestPieces(), clock, pump,
                                       [&] { return ++asked > 3; }));
    EXPECT_EQ(asked, 4) << "asked before every trial";
}

TEST_F(DisplayTest, CalibrationWithoutAnyLongTrialStoresNothing) {
    const BoardView *watched = nullptr;
    GlideOnlyClock glideClock(watched);
    writeBook("100", {Record(1, 1, BoardText({}), "")});
    game = std::make_unique<PuzzleGame>(WindowProfile::Play(), TestPieces(),
                                        GameServices{glideClock, pump, dialogs, clips, settings},
                                        view);
    watched = &game->display;
    game->book.folder = dir.string();
    game->Load();
    bool storedAnything = false;
    game->display.SetGameSpeed([&](float) { storedAnything = true; });
    EXPECT_FALSE(storedAnything);
    EXPECT_FLOAT_EQ(game->display.Pausetime, 0.001f);
}

// Every pump of events takes 0.1 ms. With a busy process on every core most
// of them also wait for the processor: 200 pumps in every 300, in a row,
// take a millisecond more.
class MachinePump : public EventPump {
public:
    MachinePump(FakeClock &clock, bool busy) : m_clock(clock), m_busy(busy) {}
    void processEvents() override {
        m_clock.advance(0.0001);
        if (m_busy && m_count++ % 300 < 200)
            m_clock.advance(0.001);
    }

private:
    FakeClock &m_clock;
    bool m_busy;
    int m_count = 0;
};

TEST_F(DisplayTest, ABusyMachineCalibratesTheSamePauseAsAQuietOne) {
    for (const WindowProfile *profile : {&WindowProfile::Play(), &WindowProfile::Hub()}) {
        SCOPED_TRACE(profile->name);
        float stored[2] = {-1, -1};
        for (const bool busy : {false, true}) {
            FakeClock machineClock;
            MachinePump machinePump(machineClock, busy);
            writeBook("100", {Record(1, 1, BoardText({}), "5575 ")}, profile->book.stem);
            game = std::make_unique<PuzzleGame>(
                *profile, TestPieces(),
                GameServices{machineClock, machinePump, dialogs, clips, settings}, view);
            game->book.folder = dir.string();
            game->Load();
            game->display.SetGameSpeed([&](float v) { stored[busy] = v; });
            game.reset();
        }
        // Where 64 frames on the quiet machine take half a second ...
        EXPECT_GT(stored[0], 0.0075f);
        EXPECT_LT(stored[0], 0.0085f);
        // ... and not a pause that makes every later glide too fast.
        EXPECT_FLOAT_EQ(stored[1], stored[0]);
    }
}

TEST_F(DisplayTest, TheCalibrationBalloonStaysInThePlayWindowsSnapshot) {
    startWith(BoardText({}));
    pump.setStep(0.01);
    game->display.SetGameSpeed([](float) {});
    // Still drawn on the board after the trial: the play window never repaints
    // during calibration.
    EXPECT_EQ(game->display.PicBoard.pixel(200, 110), kLightCyan);
    EXPECT_EQ(game->display.PicBoard.pixel(354, 164), kBlack);
}

TEST_F(DisplayTest, ResizingKeepsTheSharedAreaAndShowsGreyInTheRest) {
    startWith(BoardText({}));
    Surface &back = game->display.picBack;
    back.resize(100, 100);
    back.resize(200, 200);
    EXPECT_EQ(back.pixel(50, 50), kGreen);
    EXPECT_EQ(back.pixel(150, 150), kBackgroundGrey);
}

} // namespace
} // namespace zorbly::testing
