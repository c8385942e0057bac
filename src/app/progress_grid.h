#pragma once
// The progress grid: one row per book, one column per puzzle, each cell the
// puzzle's mark. Row 0 (the header) and column 0 (the book number) are fixed
// cells. A press on a book's row first makes that row current and then tells
// the owner which row is current.
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

namespace zorbly {

class ProgressGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 6;     // the header and books 1 to 5
    static constexpr int kColumns = 11; // the book number and puzzles 1 to 10
    static constexpr const char *kFormat = "<On |<1 |<2 |<3 |<4 |<5 |<6 |<7 |<8 |<9 |<10 ";

    explicit ProgressGrid(QWidget *parent = nullptr);

    // Five tab-separated rows: the book number, then one mark per puzzle.
    void setRows(const std::array<std::string, 5> &rows);
    QString text(int row, int column) const;

    // A cell outside the grid, or a fixed cell, leaves the current cell as it is.
    void setCurrentCell(int row, int column);
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }

    int columnWidth(int column) const;
    int rowHeight() const { return m_rowHeight; }
    QRect cellRect(int row, int column) const;

    std::function<void(int row)> onMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Row and column under a point, -1 where there is no cell.
    int rowAt(int y) const;
    int columnAt(int x) const;

    std::array<std::array<QString, kColumns>, kRows> m_text;
    std::array<int, kColumns> m_widths{};
    int m_rowHeight;
    int m_row = 1;
    int m_column = 1;
};

} // namespace zorbly
