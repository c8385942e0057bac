/*
 * Holds the square cursor's arithmetic and drawing, the spoken names of squares, and a helper for
 * window shortcuts. BoardCursor works purely in ranks, files and unscaled picture pixels and knows
 * no widget: its owner passes in key steps, asks centre() where to click, and repaints after a
 * change. Each way of moving keeps the cursor on a shown square.
 */
#include "app/board_keys.h"

#include "display/board_view.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace zorbly {

// Small letters are White's pieces and capitals Black's. The king is c or C, since k and K are the
// knights.
QString PieceName(char code) {
    switch (code) {
    case 'c':
        return QCoreApplication::translate("Board", "white king");
    case 'q':
        return QCoreApplication::translate("Board", "white queen");
    case 'r':
        return QCoreApplication::translate("Board", "white rook");
    case 'b':
        return QCoreApplication::translate("Board", "white bishop");
    case 'k':
        return QCoreApplication::translate("Board", "white knight");
    case 'p':
        return QCoreApplication::translate("Board", "white pawn");
    case 'C':
        return QCoreApplication::translate("Board", "black king");
    case 'Q':
        return QCoreApplication::translate("Board", "black queen");
    case 'R':
        return QCoreApplication::translate("Board", "black rook");
    case 'B':
        return QCoreApplication::translate("Board", "black bishop");
    case 'K':
        return QCoreApplication::translate("Board", "black knight");
    case 'P':
        return QCoreApplication::translate("Board", "black pawn");
    default:
        // "*", and the blank a short board text leaves.
        return QCoreApplication::translate("Board", "empty");
    }
}

// Rank and file count from 1, so file 4 is 'a' + 4 - 1 = 'd'. Neither is checked here.
QString SquareName(char code, int rank, int file) {
    const QString square = QChar(char16_t(u'a' + file - 1)) + QString::number(rank);
    //: What stands on a square, then the square: "white queen, d8"
    return QCoreApplication::translate("Board", "%1, %2").arg(PieceName(code), square);
}

// For an even number of squares the middle is rounded up in rank and down in file: ranks and files
// 1 to 8 start at rank 10 / 2 = 5 and file 9 / 2 = 4, on d5.
BoardCursor::BoardCursor(SquareArea squares)
    : m_squares(squares), m_rank((squares.firstRank + squares.lastRank + 1) / 2),
      m_file((squares.firstFile + squares.lastFile) / 2) {}

void BoardCursor::step(int files, int ranks) {
    m_file = std::clamp(m_file + files, m_squares.firstFile, m_squares.lastFile);
    m_rank = std::clamp(m_rank + ranks, m_squares.firstRank, m_squares.lastRank);
    m_visible = true;
}

// A refused square leaves the cursor where it was. Visibility is untouched either way, so a press
// from a screen reader does not bring up the outline.
bool BoardCursor::moveTo(int rank, int file) {
    if (!m_squares.contains(rank, file))
        return false;
    m_rank = rank;
    m_file = file;
    return true;
}

// With 92-pixel squares d8 starts at x = 92 * 3 = 276, y = 0, and its centre() is (322, 46).
QRect BoardCursor::SquareRect(int rank, int file) {
    return QRect(kSquare * (file - 1), kSquare * (8 - rank), kSquare, kSquare);
}

QPointF BoardCursor::centre() const {
    const QRect square = SquareRect(m_rank, m_file);
    return QPointF(square.x() + kSquare / 2, square.y() + kSquare / 2);
}

void BoardCursor::paint(QPainter &painter, const QRect &picture) const {
    if (!m_visible)
        return;
    constexpr int kBand = 4; // each colour's width
    // Clipped before the strips are laid out, so a square cut by the picture's edge still gets a
    // closed frame.
    const QRect square = SquareRect(m_rank, m_file) & picture;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const struct {
        QColor colour;
        int inset;
    } bands[] = {{Qt::black, 0}, {Qt::white, kBand}};
    // Black fills the outer 4 pixels and white the next 4, together a frame 8 pixels wide; the
    // middle with the piece stays clear.
    for (const auto &band : bands) {
        const QRect r = square.adjusted(band.inset, band.inset, -band.inset, -band.inset);
        // Four filled strips: exact pixels whatever the pen would do at the ends.
        painter.fillRect(QRect(r.left(), r.top(), r.width(), kBand), band.colour);
        // bottom() is the last row inside the square, hence the + 1: for rows 0 to 91 the strip
        // covers 88 to 91. The right strip works alike.
        painter.fillRect(QRect(r.left(), r.bottom() - kBand + 1, r.width(), kBand), band.colour);
        painter.fillRect(QRect(r.left(), r.top(), kBand, r.height()), band.colour);
        painter.fillRect(QRect(r.right() - kBand + 1, r.top(), kBand, r.height()), band.colour);
    }
    painter.restore();
}

void AddWindowKeys(QWidget *window, std::initializer_list<QKeySequence> keys,
                   const std::function<void()> &action) {
    for (const QKeySequence &key : keys) {
        // The window owns the shortcut and is also the connection's context, so the action is not
        // called once the window is gone. Two shortcuts with the same keys in one window are
        // ambiguous to Qt, and activated is then not sent.
        auto *shortcut = new QShortcut(key, window);
        QObject::connect(shortcut, &QShortcut::activated, window, action);
    }
}

} // namespace zorbly
