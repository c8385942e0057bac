// The folders of src/ are layers, in the order src/CMakeLists.txt adds them:
// a file includes only from its own folder and the folders before it, and
// the innermost folders include nothing but the standard library. Every
// file of the tree is held to this, and a planted include shows that a file
// reaching up is caught.
#include "build_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace fs = std::filesystem;

namespace zorbly {
namespace {

// Folders that need nothing but the standard library.
const std::set<std::string> kStandardOnly = {"core",  "rules", "lessons", "cheese",
                                             "files", "books", "journal", "review"};

// Known includes against the layers, each to be mended: file, folder included.
const std::set<std::pair<std::string, std::string>> kExceptions = {
    {"corner/corner_window.h", "app"},
};

std::string ReadFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The layers from the inside out, as src/CMakeLists.txt adds them.
std::vector<std::string> LayerOrder(const fs::path &src) {
    std::vector<std::string> order;
    const std::string text = ReadFile(src / "CMakeLists.txt");
    static const std::regex added(R"(^\s*add_subdirectory\(\s*([A-Za-z0-9_-]+)\s*\))");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, added))
            order.push_back(match[1]);
    }
    return order;
}

// Every include of a source file of src/ that breaks the layers, as
// "folder/file: why".
std::vector<std::string> LayerProblems(const fs::path &src) {
    std::vector<std::string> problems;
    const std::vector<std::string> order = LayerOrder(src);
    auto rank = [&](const std::string &folder) {
        return std::find(order.begin(), order.end(), folder) - order.begin();
    };
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string folder = relative.begin()->string();
        const std::string name = relative.generic_string();
        if (rank(folder) == static_cast<std::ptrdiff_t>(order.size())) {
            problems.push_back(name + ": its folder is not a layer of src/CMakeLists.txt");
            continue;
        }
        std::istringstream lines(ReadFile(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            const std::string target = match[2];
            if (match[1] == "<") {
                // Qt's headers are Q... or qt...; the standard library's are
                // lower case words.
                if (kStandardOnly.count(folder) && (target[0] == 'Q' || target.rfind("qt", 0) == 0))
                    problems.push_back(name + ": includes <" + target + ">, but " + folder +
                                       " uses the standard library only");
                continue;
            }
            const auto slash = target.find('/');
            if (slash == std::string::npos)
                continue; // beside the file, or a generated header
            const std::string used = target.substr(0, slash);
            if (used == folder || kExceptions.count({name, used}))
                continue;
            if (rank(used) == static_cast<std::ptrdiff_t>(order.size()))
                continue; // not a folder of src/ (an include path of a library)
            if (rank(used) > rank(folder))
                problems.push_back(name + ": includes \"" + target + "\", a layer above " + folder);
            else if (kStandardOnly.count(folder) && !kStandardOnly.count(used))
                problems.push_back(name + ": includes \"" + target + "\", but " + folder +
                                   " uses the standard library only");
        }
    }
    std::sort(problems.begin(), problems.end());
    return problems;
}

TEST(Layers, EveryFileOfTheTreeIncludesOnlyFromItsLayerAndBelow) {
    const fs::path src = fs::path(ZORBLY_SOURCE_DIR) / "src";
    EXPECT_THAT(LayerOrder(src), ::testing::IsSupersetOf({"core", "rules", "play", "app"}));
    EXPECT_THAT(LayerProblems(src), ::testing::IsEmpty());
}

class PlantedTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zorbly-layers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::copy(fs::path(ZORBLY_SOURCE_DIR) / "src", m_root / "src", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(m_root); }
    void plant(const std::string &file, const std::string &text) {
        std::ofstream(m_root / "src" / file, std::ios::app) << text;
    }
    std::vector<std::string> problems() const { return LayerProblems(m_root / "src"); }

    fs::path m_root;
};

TEST_F(PlantedTree, AFileReachingUpOrAQtHeaderInTheCoreIsCaught) {
    ASSERT_THAT(problems(), ::testing::IsEmpty());
    const struct {
        const char *file;
        const char *line;
        const char *problem;
    } cases[] = {
        {"core/board.h", "#include \"app/shell.h\"\n",
         "core/board.h: includes \"app/shell.h\", a layer above core"},
        {"play/puzzle_game.h", "#  include \"corner/corner_window.h\"\n",
         "play/puzzle_game.h: includes \"corner/corner_window.h\", a layer above play"},
        {"rules/chess_rules.cpp", "#include <QString>\n",
         "rules/chess_rules.cpp: includes <QString>, but rules uses the standard library only"},
        {"books/book_file.h", "#include \"platform/data_folder.h\"\n",
         "books/book_file.h: includes \"platform/data_folder.h\", a layer above books"},
        {"corner/corner_model.h", "#include \"app/application.h\"\n",
         "corner/corner_model.h: includes \"app/application.h\", a layer above corner"},
    };
    for (const auto &c : cases) {
        plant(c.file, c.line);
        EXPECT_THAT(problems(), ::testing::Contains(c.problem)) << c.file;
    }
    // A folder left out of the layers is caught as well.
    fs::create_directory(m_root / "src" / "stray");
    std::ofstream(m_root / "src" / "stray" / "stray.h") << "#pragma once\n";
    EXPECT_THAT(problems(), ::testing::Contains("stray/stray.h: its folder is not a layer of "
                                                "src/CMakeLists.txt"));
}

} // namespace
} // namespace zorbly
