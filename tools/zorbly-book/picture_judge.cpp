/*
 * Finds pieces that a child could not make out in the play window, by painting a position with and
 * without a piece and counting the pixels that differ. InstallPainterJudge loads the piece
 * drawings and, only when that works, registers JudgeWithPainter, which looks up earlier verdicts
 * and leaves new positions to PaintAndJudge. The drawings, the pixel counts of whole figures and
 * the verdicts are kept in function-local statics until the process ends. Pieces must have
 * succeeded before anything is painted, because Paint dereferences its result.
 */
#include "picture_judge.h"

#include "pieces/piece_set.h"
#include "platform/data_folder.h"
#include "play/board_render.h"
#include "play/window_profile.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace zorbly {

// The piece drawings are rendered through Qt's GUI classes, which want an
// application object; the offscreen platform needs no display.
void EnsureGuiApplication() {
    // Qt allows one application object per process, so one that already exists is used as it is.
    if (QGuiApplication::instance())
        return;
    // Has to happen before the application object is built, as Qt picks its platform then. A
    // platform already set by the user is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The toolkit's chatter (a missing runtime folder and the like) is no
    // business of a parent checking a book.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // QGuiApplication keeps references to argc and argv for as long as it lives, so they must be
    // static like the object itself.
    static int argc = 1;
    static char name[] = "zorbly-book";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

namespace {

const PieceSet *Pieces(std::string *error) {
    static std::unique_ptr<PieceSet> pieces;
    static std::string problem;
    // Loading is tried once. After a failure the stored problem blocks another attempt, and later
    // calls return null with the same reason.
    if (!pieces && problem.empty()) {
        EnsureGuiApplication();
        pieces = std::make_unique<PieceSet>(DataFolder() + QStringLiteral("/pieces/standard"));
        if (!pieces->problems().isEmpty()) {
            problem = "the piece pictures cannot be read: " +
                      pieces->problems().join(QStringLiteral("; ")).toStdString();
            pieces.reset();
        }
    }
    if (!pieces && error)
        *error = problem;
    return pieces.get();
}

QImage Paint(const Board &board) {
    return RenderBoard(WindowProfile::Play(), board, *Pieces(nullptr));
}

// Walks both images by a's width and height and reads each pixel as 32 bits, so the two must match
// in size and be in a 32-bit format.
int Differing(const QImage &a, const QImage &b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += rowA[x] != rowB[x] ? 1 : 0;
    }
    return count;
}

Board EmptyBoard() {
    Board board;
    board.ClearBoard();
    return board;
}

// What a piece shows standing alone in the middle of the picture.
int WholePiece(char code) {
    // The count depends on the code alone, not on the position being judged, so each code is
    // painted once and then remembered.
    static std::map<char, int> whole;
    if (const auto found = whole.find(code); found != whole.end())
        return found->second;
    Board alone = EmptyBoard();
    alone.at(6, 3) = code;
    return whole[code] = Differing(Paint(alone), Paint(EmptyBoard()));
}

bool IsPiece(char code) {
    return code != kEmpty && code != ' ' && code != 0;
}

// Less than half of a piece is not enough for a child to know it.
bool Seen(const PieceVisibility &v) {
    // Doubling avoids the rounding of a halved odd number: of 401 pixels, 201 are enough and 200
    // are not.
    return v.shown * 2 >= v.whole;
}

std::vector<std::string> PaintAndJudge(const Board &board);

// Painting takes time, and books repeat positions (a line's start is often
// another record's): each position is judged once.
std::vector<std::string> JudgeWithPainter(const Board &board, const BookLayout &layout) {
    if (layout.kind != BookKind::Play)
        return {};
    static std::map<std::string, std::vector<std::string>> judged;
    // The key holds the codes of all 64 squares in a fixed order. The layout need not be part of
    // it, since only the play window gets past the test above.
    std::string key;
    for (int rank = 1; rank <= 8; ++rank)
        for (int file = 1; file <= 8; ++file)
            key += board.at(rank, file);
    if (const auto found = judged.find(key); found != judged.end())
        return found->second;
    // Keeps memory bounded on long runs. Dropping the verdicts costs only the time to paint those
    // positions again.
    if (judged.size() > 100000)
        judged.clear();
    return judged[key] = PaintAndJudge(board);
}

std::vector<std::string> PaintAndJudge(const Board &board) {
    const BookLayout layout = BookLayout::Of(BookKind::Play);
    std::vector<std::string> unseen;
    const QImage all = Paint(board);
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            const char code = board.at(rank, file);
            if (!IsPiece(code) || !layout.shows(rank, file))
                continue; // off the squares the window shows: judged apart
            Board without = board;
            without.at(rank, file) = kEmpty;
            // What disappears with the piece is what was visible of it, so parts hidden under
            // other figures do not count.
            const PieceVisibility v{Differing(all, Paint(without)), WholePiece(code)};
            if (Seen(v))
                continue;
            // Alone on its square: does the picture even hold it?
            Board alone = EmptyBoard();
            alone.at(rank, file) = code;
            const int aloneShown = Differing(Paint(alone), Paint(EmptyBoard()));
            std::string why;
            // Tells apart the two reasons for a hidden piece. With a whole of 400, a piece that
            // shows 150 even on an empty board is cut off by the picture's edge; one that shows
            // 300 there must be covered by others.
            if (aloneShown * 2 < v.whole) {
                why = "its figure is drawn outside the board picture";
            } else {
                std::string over;
                for (int r = 1; r <= 8; ++r) {
                    for (int f = 1; f <= 8; ++f) {
                        if ((r == rank && f == file) || !IsPiece(board.at(r, f)))
                            continue;
                        // Each other piece is taken away in turn and the hidden one measured
                        // again. With a whole of 400 and 100 shown, a neighbour is named only if
                        // more than 200 show without it. When no single piece frees that much, the
                        // message says "other pieces".
                        Board uncovered = board;
                        uncovered.at(r, f) = kEmpty;
                        Board bare = uncovered;
                        bare.at(rank, file) = kEmpty;
                        if (Differing(Paint(uncovered), Paint(bare)) > v.shown + v.whole / 4)
                            over += (over.empty() ? "" : " and ") + DescribeCode(board.at(r, f)) +
                                    " on " + SquareText(r, f);
                    }
                }
                why = "the picture of " + (over.empty() ? std::string("other pieces") : over) +
                      " covers it";
            }
            // The maximum keeps the percentage from dividing by zero. 100 shown of 400 prints as
            // 25%.
            unseen.push_back(DescribeCode(code) + " on " + SquareText(rank, file) +
                             " cannot be seen in the play window's picture (" +
                             std::to_string(v.shown * 100 / std::max(v.whole, 1)) +
                             "% of it shows): " + why);
        }
    }
    return unseen;
}

} // namespace

PieceVisibility MeasurePiece(const Board &board, int rank, int file) {
    // Without the drawings nothing can be painted, so the caller gets a default PieceVisibility.
    if (!Pieces(nullptr))
        return {};
    Board without = board;
    without.at(rank, file) = kEmpty;
    return {Differing(Paint(board), Paint(without)), WholePiece(board.at(rank, file))};
}

bool InstallPainterJudge(std::string *error) {
    if (!Pieces(error))
        return false;
    SetPictureJudge(JudgeWithPainter);
    return true;
}

} // namespace zorbly
