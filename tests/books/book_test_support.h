#pragma once
// Small helpers for the book tests: record lines built to the character, a
// throw-away folder per test and whole-file reads.
#include "books/book_file.h"
#include "build_paths.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace zorbly::testing {

namespace fs = std::filesystem;

inline const std::string kStartBoard = "rkbqcbkr"
                                       "pppppppp"
                                       "********"
                                       "********"
                                       "********"
                                       "********"
                                       "PPPPPPPP"
                                       "RKBQCBKR";

// One record line without its line end: the five fields, then blanks up to length.
inline std::string RecordLine(std::string_view book, std::string_view puzzle, std::string_view mark,
                              std::size_t length = kRecordChars,
                              std::string_view moves = "5254 7675 ",
                              std::string_view board = kStartBoard) {
    std::string line = PadCell(book, kBookIdWidth) + PadCell(puzzle, kPuzzleIdWidth) +
                       PadCell(board, kBoardTextWidth) + PadCell(moves, kMoveTextWidth) +
                       PadCell(mark, 1);
    return PadCell(line, length);
}

// A grade line and record lines, each ended by CR LF.
inline std::string BookText(std::string_view grade, const std::vector<std::string> &lines) {
    std::string text = std::string(grade) + "\r\n";
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

inline std::string ReadAll(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const fs::path &path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// Lines of a file split at CR LF; the text after the last CR LF is dropped
// when it is empty.
inline std::vector<std::string> CrLfLines(const std::string &content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = content.find("\r\n", start)) != std::string::npos; start = at + 2) {
        lines.push_back(content.substr(start, at - start));
    }
    if (start < content.size())
        lines.push_back(content.substr(start));
    return lines;
}

inline fs::path FixturePath(const std::string &relative) {
    return fs::path(ZORBLY_TEST_DATA) / "books" / relative;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "zorbly-books-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        if (info)
            name += std::string("-") + info->name();
        m_path = fs::temp_directory_path() / name;
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const fs::path &path() const { return m_path; }
    std::string str() const { return m_path.string(); }

    // Copies a fixture in under the given name and returns its new path.
    fs::path copy(const std::string &fixture, const std::string &as) const {
        fs::path to = m_path / as;
        fs::copy_file(FixturePath(fixture), to, fs::copy_options::overwrite_existing);
        return to;
    }

    // Every entry of the folder by name, to find stray temporary files.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(m_path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path m_path;
};

} // namespace zorbly::testing
