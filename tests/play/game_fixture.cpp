/*
 * Gives each test its own temp folder of book files and drives a real game over fakes by mouse
 * coordinates. A test writes its books first, then calls start, which loads them from that folder.
 * Marks are read back from the file on disk, not from the game's memory.
 */
#include "game_fixture.h"

#include "build_paths.h"
#include "platform/data_folder.h"

#include <atomic>
#include <unistd.h>

namespace zorbly::testing {

const PieceSet &TestPieces() {
    static const PieceSet pieces(QString(ZORBLY_SOURCE_DIR) + "/assets/pieces/standard");
    return pieces;
}

std::string ShippedLineTable() {
    std::ifstream in(std::string(ZORBLY_SOURCE_DIR) + "/assets/voice/lines.tsv", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

GameTest::GameTest() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test runs apart, the counter keeps fixtures within one process
    // apart.
    dir = std::filesystem::temp_directory_path() /
          ("zorbly-play-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    settings.write("Zorbly", "Startup", "speed", "0.0001");
}

GameTest::~GameTest() {
    game.reset();
    std::error_code ec;
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::filesystem::remove_all(dir, ec);
}

void GameTest::writeBook(const std::string &grade, const std::vector<BookRecord> &records,
                         const std::string &stem) {
    std::ofstream out(dir / (stem + ".txt"), std::ios::binary);
    out << FormatBook(grade, records);
}

void GameTest::start(const WindowProfile &profile,
                     const std::function<void(PuzzleGame &)> &beforeLoad) {
    game = std::make_unique<PuzzleGame>(profile, TestPieces(),
                                        GameServices{clock, pump, dialogs, clips, settings}, view);
    game->book.folder = dir.string();
    // Runs after the folder is set but before Load, so the hook can still choose which book is
    // loaded.
    if (beforeLoad)
        beforeLoad(*game);
    game->Load();
}

void GameTest::clickSquare(int column, int row) {
    game->PicBoard_MouseDown(1, 0, 92.0f * static_cast<float>(column - 1) + 46.0f,
                             92.0f * static_cast<float>(row - 1) + 46.0f);
}

void GameTest::clickPiece(const std::string &square) {
    // Ranks count up from the bottom, rows down from the top: "e5" is column 5, row 4, clicked at
    // (414, 322).
    clickSquare(square[0] - 'a' + 1, 9 - (square[1] - '0'));
}

std::string GameTest::readFile(const std::string &stem) const {
    std::ifstream in(dir / (stem + ".txt"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string GameTest::fileMarks() const {
    const ParsedBook parsed = ParseBookText(readFile(), "Zorbly.txt");
    std::string marks;
    for (const auto &r : parsed.records)
        marks += r.Mark[0];
    return marks;
}

} // namespace zorbly::testing
