/*
 * Plays a whole session on a book file the test has written, then gathers what it left behind:
 * messages, files and puzzles. The book must be on disk before playEverything, which starts the
 * game itself and leaves it running for the caller to inspect and reset.
 */
#include "robust_game.h"

#include <fstream>

namespace zorbly::testing {

void RobustGameTest::writeRaw(const std::string &content, const std::string &stem) {
    std::ofstream out(dir / (stem + ".txt"), std::ios::binary | std::ios::trunc);
    // Written by length, so NUL bytes in the content do not end it early.
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void RobustGameTest::playEverything() {
    start();
    game->Activate();
    for (int round = 0; round < 2; ++round)
        for (int row = 1; row <= 8; ++row)
            for (int column = 1; column <= 8; ++column)
                clickSquare(column, row);
    game->cmdShowMe_Click();
    game->picNext_Click();
    for (int row = 1; row <= kBooks; ++row) {
        game->MSFlexGrid1_MouseDown(row);
        clickSquare(4, 4);
        game->cmdShowMe_Click();
    }
    dialogs.queueAnswer(true);
    game->mnuReset_Click();
    game->mnuReset_Click(); // answered No: the queue is empty
    // Runs along one diagonal, from column 1, row 8 to column 8, row 1.
    for (int column = 1; column <= 8; ++column)
        clickSquare(column, 9 - column);
    game->picNext_Click();
}

std::map<std::string, int> RobustGameTest::messageCounts() const {
    std::map<std::string, int> counts;
    for (const std::string &text : dialogs.messages())
        ++counts[text];
    return counts;
}

// Empty when no message naming the book came twice; other messages may repeat. With several
// repeated, the first in sorted order is returned.
std::string RobustGameTest::repeatedBookMessage() const {
    for (const auto &[text, count] : messageCounts())
        if (count > 1 && text.find("Zorbly.txt") != std::string::npos)
            return text;
    return {};
}

std::vector<std::string> RobustGameTest::strayFiles() const {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename() != "Zorbly.txt")
            names.push_back(entry.path().filename());
    return names;
}

std::vector<std::string> PuzzleContent(const std::string &bookText) {
    const ParsedBook parsed = ParseBookText(bookText, "Zorbly.txt");
    std::vector<std::string> records;
    for (const BookRecord &r : parsed.records)
        records.push_back(r.BookId + r.PuzzleId + r.BoardText + r.MoveText);
    return records;
}

} // namespace zorbly::testing
