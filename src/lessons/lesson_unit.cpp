/*
 * Reads a lesson text into a LessonUnit, and gives stages, goals, boards and levels their names
 * and defaults. ReadUnitFile loads the bytes and ReadUnit hands them to a fresh UnitReader, which
 * goes through them line by line and sends each line to the helper for its kind. An empty text
 * from a helper means success; the first reason given ends the reading and is reported with the
 * current line number. Each level line also checks that the level before it is complete, and the
 * end of the text does so for the last one.
 */
#include "lessons/lesson_unit.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace zorbly::lessons {

std::string StageName(Stage stage) {
    switch (stage) {
    case Stage::Walk:
        return "Walk";
    case Stage::Collect:
        return "Collect";
    case Stage::Eat:
        return "Eat";
    case Stage::Poke:
        return "Poke";
    case Stage::Catch:
        return "Catch";
    }
    return "?";
}

std::string GoalName(Goal goal) {
    switch (goal) {
    case Goal::Stars:
        return "stars";
    case Goal::Eat:
        return "eat";
    case Goal::Check:
        return "check";
    case Goal::Mate:
        return "mate";
    }
    return "?";
}

// What a level gets when its level line is read; a goal line later in the level replaces it.
Goal DefaultGoal(Stage stage) {
    switch (stage) {
    case Stage::Walk:
    case Stage::Collect:
        return Goal::Stars;
    case Stage::Eat:
        return Goal::Eat;
    case Stage::Poke:
        return Goal::Check;
    case Stage::Catch:
        return Goal::Mate;
    }
    return Goal::Stars;
}

bool BlackStandsStill(Stage stage) {
    return stage == Stage::Walk || stage == Stage::Collect || stage == Stage::Eat;
}

std::optional<LessonBoard> BoardByName(std::string_view name) {
    if (name == "play")
        return LessonBoard{"play", rules::BoardArea::PlayBoard()};
    if (name == "hub")
        return LessonBoard{"hub", rules::BoardArea{1, 7, 1, 4}};
    return std::nullopt;
}

std::string AreaText(const rules::BoardArea &area) {
    auto file = [](int f) { return std::string(1, static_cast<char>('a' + f - 1)); };
    return "files " + file(area.firstFile) + "-" + file(area.lastFile) + ", ranks " +
           std::to_string(area.firstRank) + "-" + std::to_string(area.lastRank);
}

std::string LessonLevel::title() const {
    return unit + " " + StageName(stage) + " " + std::to_string(number);
}

// For a level read from a file no square comes twice, since UnitReader::claim refuses that, so the
// order of the three loops does not matter there.
rules::Position LessonLevel::position() const {
    rules::Position position;
    position.setArea(board.area);
    for (const LessonPiece &piece : white)
        position.set(piece.square, piece.piece);
    for (const LessonPiece &piece : black)
        position.set(piece.square, piece.piece);
    for (int star : stars)
        position.set(star, rules::kStar);
    return position;
}

const std::vector<std::string> &UnitNames() {
    static const std::vector<std::string> names = {"rook", "bishop", "queen",
                                                   "king", "knight", "pawn"};
    return names;
}

std::string UnitDamage::text() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + reason : reason;
}

namespace {

// Runs of spaces and tabs count as one gap. A blank line gives an empty list, which read skips,
// because readLine looks at words[0] without asking.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string holds an unspecified value, so it is cleared before the next
            // word.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// Upper and lower case are alike: "WALK" and "walk" both give Walk. Lowering just the first letter
// of the name is enough, as the rest is lower case already.
std::optional<Stage> StageByName(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (Stage stage : kStages) {
        std::string name = StageName(stage);
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (name == word)
            return stage;
    }
    return std::nullopt;
}

// Unlike a stage, a goal must be written in lower case: "Mate" gives nullopt.
std::optional<Goal> GoalByName(const std::string &word) {
    for (Goal goal : {Goal::Stars, Goal::Eat, Goal::Check, Goal::Mate})
        if (GoalName(goal) == word)
            return goal;
    return std::nullopt;
}

// A whole number from 1 to high, or nullopt.
std::optional<int> SmallNumber(const std::string &word, int high) {
    // At most three digits reach std::stoi, so it cannot overflow or throw. Leading zeros are
    // allowed: "007" is 7, while "0" fails the range test.
    if (word.empty() || word.size() > 3 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int value = std::stoi(word);
    if (value < 1 || value > high)
        return std::nullopt;
    return value;
}

class UnitReader {
public:
    UnitReading read(std::string_view text);

private:
    // Each returns the reason the line is damaged, or the empty text.
    std::string readLine(const std::vector<std::string> &words);
    std::string readLevelLine(const std::vector<std::string> &words);
    std::string readPieces(const std::vector<std::string> &words, bool white);
    std::string readStars(const std::vector<std::string> &words);
    std::string claim(int square, const std::string &name);
    // What a finished level still lacks, or the empty text.
    std::string finishLevel();

    LessonUnit m_unit;
    bool m_hasUnit = false;
    // Points into m_unit.levels, so it is set anew after each push_back, which may move the
    // levels. Null until the first level line.
    LessonLevel *m_level = nullptr;
    std::set<std::string> m_keys; // the keys the current level has had
    std::set<int> m_taken;        // squares the current level has filled
    int m_lineNumber = 0;
};

// White, black and stars share one set, so a square can be filled once in a level, whichever line
// names it first.
std::string UnitReader::claim(int square, const std::string &name) {
    if (!m_taken.insert(square).second)
        return name + " holds two things";
    return {};
}

std::string UnitReader::readPieces(const std::vector<std::string> &words, bool white) {
    static const std::string kLetters = "KQRBNP";
    if (words.size() < 2)
        return "\"" + words[0] + "\" names no piece";
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string &word = words[i];
        // A word of the wrong length gives -1, as a bad square does, so one message covers both.
        // "Rc5" splits into R and c5.
        const int square = word.size() == 3 ? rules::ParseSquare(word.substr(1)) : -1;
        if (square < 0 || kLetters.find(word[0]) == std::string::npos)
            return "\"" + word +
                   "\" is not a piece and its square (a letter of K Q R B N P and a square, "
                   "as \"Rc5\")";
        if (std::string why = claim(square, word.substr(1)); !why.empty())
            return why;
        // The file writes both sides in capitals; Black's letters are stored in lower case, so
        // "Kg7" on a black line becomes k.
        const char piece =
            white ? word[0] : static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
        (white ? m_level->white : m_level->black).push_back({piece, square});
    }
    return {};
}

std::string UnitReader::readStars(const std::vector<std::string> &words) {
    if (words.size() < 2)
        return "\"stars\" names no square";
    for (std::size_t i = 1; i < words.size(); ++i) {
        const int square = rules::ParseSquare(words[i]);
        if (square < 0)
            return "\"" + words[i] + "\" is not a square";
        if (std::string why = claim(square, words[i]); !why.empty())
            return why;
        m_level->stars.push_back(square);
    }
    return {};
}

std::string UnitReader::readLevelLine(const std::vector<std::string> &words) {
    if (!m_hasUnit)
        return "a level before the unit line";
    if (words.size() != 3)
        return "a level line is \"level STAGE NUMBER\", as \"level Walk 1\"";
    const std::optional<Stage> stage = StageByName(words[1]);
    if (!stage)
        return "\"" + words[1] + "\" is not a stage (Walk, Collect, Eat, Poke or Catch)";
    const std::optional<int> number = SmallNumber(words[2], 99);
    if (!number)
        return "\"" + words[2] + "\" is not a level number (1 to 99)";
    // Numbers run without a gap inside a stage and begin again at 1 in the next. After Walk 2
    // comes Walk 3 or number 1 of a later stage; whole stages may be left out.
    int expected = 1;
    if (!m_unit.levels.empty()) {
        const LessonLevel &last = m_unit.levels.back();
        if (*stage < last.stage)
            return "the " + StageName(*stage) + " stage comes before " + StageName(last.stage);
        if (*stage == last.stage)
            expected = last.number + 1;
    }
    if (*number != expected)
        return StageName(*stage) + " " + std::to_string(*number) + " should be " +
               StageName(*stage) + " " + std::to_string(expected);
    // Must run before m_level and m_keys change below, as it checks the level that ends here.
    if (std::string why = finishLevel(); !why.empty())
        return why;
    LessonLevel level;
    level.unit = m_unit.unit;
    level.stage = *stage;
    level.number = *number;
    level.goal = DefaultGoal(*stage);
    level.board = *BoardByName("play");
    level.line = m_lineNumber;
    m_unit.levels.push_back(std::move(level));
    m_level = &m_unit.levels.back();
    m_keys.clear();
    m_taken.clear();
    return {};
}

std::string UnitReader::readLine(const std::vector<std::string> &words) {
    const std::string &key = words[0];
    if (key == "unit") {
        if (m_hasUnit)
            return "a second unit line";
        if (words.size() != 2 ||
            std::find(UnitNames().begin(), UnitNames().end(), words[1]) == UnitNames().end())
            return "a unit line is \"unit\" and one of rook, bishop, queen, king, knight, pawn";
        m_unit.unit = words[1];
        m_hasUnit = true;
        return {};
    }
    if (key == "level")
        return readLevelLine(words);
    static const std::set<std::string> kLevelKeys = {"board", "white",  "black",
                                                     "stars", "target", "goal"};
    if (!kLevelKeys.count(key))
        return "\"" + key + "\" is not a word of a lesson file";
    // The code from here on uses m_level without asking, so a level line must have come first.
    if (!m_level)
        return "\"" + key + "\" before the first level line";
    if (!m_keys.insert(key).second)
        return "a second \"" + key + "\" line in " + m_level->title();
    if (key == "white" || key == "black")
        return readPieces(words, key == "white");
    if (key == "stars")
        return readStars(words);
    if (words.size() != 2)
        return "\"" + key + "\" takes one word";
    if (key == "board") {
        const std::optional<LessonBoard> board = BoardByName(words[1]);
        if (!board)
            return "\"" + words[1] + "\" is not a board (play or hub)";
        m_level->board = *board;
    } else if (key == "target") {
        const std::optional<int> target = SmallNumber(words[1], 99);
        if (!target)
            return "\"" + words[1] + "\" is not a number of moves (1 to 99)";
        m_level->target = *target;
    } else {
        const std::optional<Goal> goal = GoalByName(words[1]);
        if (!goal)
            return "\"" + words[1] + "\" is not a goal (stars, eat, check or mate)";
        m_level->goal = *goal;
    }
    return {};
}

std::string UnitReader::finishLevel() {
    if (!m_level)
        return {};
    // The other keys may be missing. The line number goes back to the level's own line, because
    // the reader has by now reached the next level line or the end of the text.
    for (const char *key : {"white", "target"})
        if (!m_keys.count(key)) {
            m_lineNumber = m_level->line;
            return m_level->title() + " has no \"" + key + "\" line";
        }
    return {};
}

UnitReading UnitReader::read(std::string_view text) {
    UnitReading reading;
    // Takes m_lineNumber as it stands at the call, so a change made by finishLevel shows in the
    // report.
    auto damaged = [&](std::string reason) {
        reading.damage = {m_lineNumber, std::move(reason)};
        return reading;
    };
    if (text.size() > kLargestUnitBytes)
        return damaged("the file is larger than " + std::to_string(kLargestUnitBytes / 1024) +
                       " KB");
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a line end is read too; start then lies past the end and stops the
        // loop.
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++m_lineNumber;
        // Without this the control character test below would refuse files with CRLF line ends.
        // Comments are also cut off before that test, so their characters are not looked at.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return damaged("a control character in the line");
        const std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        if (std::string why = readLine(words); !why.empty())
            return damaged(std::move(why));
    }
    if (std::string why = finishLevel(); !why.empty())
        return damaged(std::move(why));
    // Back to 0, as the tests below concern the whole file and not one line.
    m_lineNumber = 0;
    if (!m_hasUnit)
        return damaged("the file has no unit line");
    if (m_unit.levels.empty())
        return damaged("the unit has no levels");
    // The unit is moved out, so a reader serves for one text only.
    reading.unit = std::move(m_unit);
    return reading;
}

} // namespace

UnitReading ReadUnit(std::string_view text) {
    return UnitReader().read(text);
}

UnitReading ReadUnitFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    UnitReading reading;
    if (!in) {
        reading.damage = {0, "cannot be read"};
        return reading;
    }
    std::string text;
    // Asks for one byte more than is allowed: a file over the limit then gives a text that read
    // refuses, without being loaded whole. A shorter file sets the end and fail bits but not bad,
    // and gcount tells how many bytes came.
    text.resize(kLargestUnitBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        reading.damage = {0, "cannot be read"};
        return reading;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ReadUnit(text);
}

} // namespace zorbly::lessons
