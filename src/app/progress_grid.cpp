/*
 * Keeps a small table of marks and draws it, and turns a mouse press into a current cell. Setters
 * store their values and ask for a repaint, and paintEvent later draws everything from the stored
 * texts, widths and current cell. cellRect lays the cells out and rowAt and columnAt undo that sum
 * for the mouse, so all three must keep using the same border, widths and row height.
 */
#include "app/progress_grid.h"

#include "widgets/style.h"
#include "widgets/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace zorbly {

namespace {
constexpr int kBorder = 1;
const QColor &kFixedGround = kButtonGrey;
const QColor &kEmptyGround = kShadowGrey; // the area past the last column
const QColor &kGridLine = kShadowGrey;
} // namespace

ProgressGrid::ProgressGrid(QWidget *parent) : QWidget(parent), m_rowHeight(Twips(240)) {
    // Headers come from the format text: "<" left-aligns, "|" separates.
    const QStringList headers = QString::fromLatin1(kFormat).split(QLatin1Char('|'));
    // mid(1) drops the alignment sign and trimmed() the padding, so "<10 " becomes "10".
    for (int c = 0; c < kColumns && c < headers.size(); ++c)
        m_text[0][c] = headers[c].mid(1).trimmed();
    // The books' column: two narrow letters in every language.
    m_text[0][0] = tr("On");
    m_widths[0] = Twips(240);
    for (int c = 1; c <= 9; ++c)
        m_widths[c] = Twips(180);
    m_widths[10] = Twips(210);
    setToolTip(tr("click to change"));
    // The columns are 12 pixels wide; a narrow face keeps "On" and "10" whole.
    QFont narrow = font();
    narrow.setStretch(QFont::Condensed);
    setFont(narrow);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the ground before a paint, so paintEvent has to cover the whole widget
    // itself, as its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressGrid::setRows(const std::array<std::string, 5> &rows) {
    for (int r = 1; r < kRows; ++r) {
        const QStringList cells =
            QString::fromStdString(rows[static_cast<std::size_t>(r - 1)]).split(QLatin1Char('\t'));
        for (int c = 0; c < kColumns; ++c)
            m_text[r][c] = c < cells.size() ? cells[c] : QString();
    }
    update();
}

QString ProgressGrid::text(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return {};
    return m_text[row][column];
}

void ProgressGrid::setCurrentCell(int row, int column) {
    // paintEvent uses the current cell as an index without checking, so a bad one must not be
    // stored.
    if (row < 1 || row >= kRows || column < 1 || column >= kColumns)
        return;
    m_row = row;
    m_column = column;
    update();
}

int ProgressGrid::columnWidth(int column) const {
    return column >= 0 && column < kColumns ? m_widths[column] : 0;
}

QRect ProgressGrid::cellRect(int row, int column) const {
    int x = kBorder;
    for (int c = 0; c < column; ++c)
        x += m_widths[c];
    return QRect(x, kBorder + row * m_rowHeight, m_widths[column], m_rowHeight);
}

int ProgressGrid::rowAt(int y) const {
    const int row = (y - kBorder) / m_rowHeight;
    // The test on y is needed because division rounds towards zero: y = 0 gives -1 / m_rowHeight =
    // 0, which would count the border as the header.
    return y >= kBorder && row < kRows ? row : -1;
}

int ProgressGrid::columnAt(int x) const {
    int left = kBorder;
    for (int c = 0; c < kColumns; ++c) {
        if (x >= left && x < left + m_widths[c])
            return c;
        left += m_widths[c];
    }
    return -1;
}

void ProgressGrid::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), kEmptyGround);
    painter.setFont(font());
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QRect cell = cellRect(r, c);
            const bool fixed = r == 0 || c == 0;
            painter.fillRect(cell, fixed ? kFixedGround : QColor(Qt::white));
            painter.setPen(fixed ? QColor(Qt::black) : kGridLine);
            painter.drawLine(cell.topRight(), cell.bottomRight());
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            painter.setPen(Qt::black);
            painter.drawText(cell.adjusted(1, 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text[r][c]);
        }
    }
    // The current cell carries a light focus frame, as in a spreadsheet.
    QPen dotted(Qt::black);
    dotted.setStyle(Qt::DotLine);
    painter.setPen(dotted);
    // A one-pixel pen draws one pixel beyond the given width and height. Taking off two keeps the
    // frame off the cell's last pixel column and row, where the grid lines run.
    painter.drawRect(cellRect(m_row, m_column).adjusted(0, 0, -2, -2));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ProgressGrid::mousePressEvent(QMouseEvent *event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    // A press on a book's cells makes that cell current; on its number, the
    // whole row (first puzzle). The header and the empty area change nothing.
    if (row >= 1 && column >= 1)
        setCurrentCell(row, column);
    else if (row >= 1 && column == 0)
        setCurrentCell(row, 1);
    // The owner is told of every press, with the unchanged row when the press hit no book.
    if (onMouseDown)
        onMouseDown(m_row);
}

} // namespace zorbly
