#pragma once
// A puzzle window without any widget: the real puzzle logic and board
// painter over fake services, a recording view and a book in a temp folder.
#include "books/book_file.h"
#include "core/text.h"
#include "display/puzzle_view.h"
#include "pieces/piece_set.h"
#include "play/puzzle_game.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zorbly::testing {

class RecordingView : public PuzzleView {
public:
    void boardChanged() override { ++boardChanges; }
    void setMessage(const std::string &text) override {
        message = text;
        messages.push_back(text);
    }
    void setMessageColor(QRgb color) override { messageColor = color; }
    void setNextVisible(bool visible) override { nextVisible = visible; }
    void focusBoard() override { ++boardFocus; }
    void setGridRows(const std::array<std::string, 5> &r) override { rows = r; }
    void setGridCurrentCell(int row, int column) override { cell = {row, column}; }
    void focusGrid() override { ++gridFocus; }
    void repaintWindow() override { ++repaints; }

    int boardChanges = 0;
    std::string message = " One Rook";
    std::vector<std::string> messages;
    QRgb messageColor = 0;
    bool nextVisible = false;
    int boardFocus = 0;
    int gridFocus = 0;
    int repaints = 0;
    std::array<std::string, 5> rows{};
    std::pair<int, int> cell{0, 0};
};

// A 64-character board text from placements like {"e2", 'p'}; other squares "*".
inline std::string BoardText(const std::map<std::string, char> &pieces) {
    std::string text(64, '*');
    for (const auto &[square, code] : pieces) {
        const int file = square[0] - 'a';
        const int rank = square[1] - '1';
        text[static_cast<std::size_t>(rank * 8 + file)] = code;
    }
    return text;
}

inline BookRecord Record(int book, int puzzle, const std::string &board, const std::string &moves,
                         char mark = 'x') {
    BookRecord r;
    r.BookId = PadCell(PlainText(book), 11);
    r.PuzzleId = PadCell(PlainText(puzzle), 11);
    r.BoardText = PadCell(board, 64);
    r.MoveText = PadCell(moves, 512);
    r.Mark = PadCell(std::string(1, mark), 50);
    return r;
}

const PieceSet &TestPieces();
// The shipped assets/voice/lines.tsv.
std::string ShippedLineTable();

class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    void writeBook(const std::string &grade, const std::vector<BookRecord> &records,
                   const std::string &stem = WindowProfile::Play().book.stem);
    // Creates the window's game, loads it like the window does, with a stored
    // speed; beforeLoad sets it up first as the application would (a level).
    void start(const WindowProfile &profile = WindowProfile::Play(),
               const std::function<void(PuzzleGame &)> &beforeLoad = {});
    // Clicks the middle of a square given in screen column and row.
    void clickSquare(int column, int row);
    void clickPiece(const std::string &square); // its own square
    std::string fileMarks() const;              // marks of every record, in file order
    std::string readFile(const std::string &stem = WindowProfile::Play().book.stem) const;

    std::filesystem::path dir;
    FakeClock clock;
    ScriptedPump pump{&clock, 0.001};
    RecordingDialogs dialogs;
    RecordingClipPlayer clips;
    MemorySettingsStore settings;
    RecordingView view;
    std::unique_ptr<PuzzleGame> game;
};

} // namespace zorbly::testing
