#pragma once
// A lesson unit: the levels that teach one piece, read from a text file
// (docs/lessons.md describes the format). A unit file that is damaged is
// refused whole: the reader names the first damaged line with its number and
// the reason, and gives no levels.
#include "rules/chess_rules.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbly::lessons {

// The stages of a unit, in the order they are played.
enum class Stage { Walk, Collect, Eat, Poke, Catch };
// What finishes a level: every star taken, every Black piece but the cheese
// taken, the cheese in check, the cheese mated.
enum class Goal { Stars, Eat, Check, Mate };

inline constexpr Stage kStages[] = {Stage::Walk, Stage::Collect, Stage::Eat, Stage::Poke,
                                    Stage::Catch};

std::string StageName(Stage stage); // "Walk"
std::string GoalName(Goal goal);    // "stars", "eat", "check", "mate"
Goal DefaultGoal(Stage stage);      // Walk, Collect: stars; Eat: eat; ...
// Black never moves while the level is played in these stages.
bool BlackStandsStill(Stage stage);

// The boards the windows can show: the play window's (files a-f, ranks 4-8)
// and the hub's (ranks 1-4; files a-g, as h is shown only in part).
struct LessonBoard {
    std::string name; // "play", "hub"
    rules::BoardArea area;
};
std::optional<LessonBoard> BoardByName(std::string_view name);
std::string AreaText(const rules::BoardArea &area); // "files a-f, ranks 4-8"

struct LessonPiece {
    char piece = 0; // as in FEN: "KQRBNP" White, "kqrbnp" Black
    int square = -1;
    bool operator==(const LessonPiece &) const = default;
};

struct LessonLevel {
    std::string unit;
    Stage stage = Stage::Walk;
    int number = 0; // 1, 2, ... within its stage
    Goal goal = Goal::Stars;
    LessonBoard board;
    std::vector<LessonPiece> white;
    std::vector<LessonPiece> black;
    std::vector<int> stars;
    int target = 0; // moves for three stars
    int line = 0;   // the line of the file the level starts on

    // "rook Collect 2"
    std::string title() const;
    // The start: White to move on the level's board, stars as 'x'.
    rules::Position position() const;
};

struct LessonUnit {
    std::string unit; // "rook", "bishop", "queen", "king", "knight", "pawn"
    std::vector<LessonLevel> levels;
};

// The units the program knows, in the order they are taught.
const std::vector<std::string> &UnitNames();

struct UnitDamage {
    int line = 0; // 1-based; 0 for the file as a whole
    std::string reason;
    std::string text() const; // "line 7: ..." or the reason alone
};

struct UnitReading {
    std::optional<LessonUnit> unit; // nullopt when the text is damaged
    UnitDamage damage;
};

// The largest unit file read; a larger one is refused.
inline constexpr std::size_t kLargestUnitBytes = 256 * 1024;

UnitReading ReadUnit(std::string_view text);
// The file's text read as above; a file that cannot be read is damaged at
// line 0 with the reason.
UnitReading ReadUnitFile(const std::string &path);

} // namespace zorbly::lessons
