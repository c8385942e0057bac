/*
 * Tests lesson levels for faults that would make them unplayable or their target wrong, and writes
 * a unit out as JSON. A file is read into a unit, and each of its levels goes through three
 * stages: the rules of the board, the lesson solver, and for mate levels a chess engine if one is
 * usable. A level with a board problem never reaches the solver, and one the solver cannot finish
 * never reaches the engine. Findings are plain sentences gathered in two lists, problems for
 * faults and unchecked for what the engine could not settle; the file check puts the path, line
 * and title of the level before each. The JSON writer stands apart and checks nothing.
 */
#include "lesson_check.h"

#include "lessons/lesson_solver.h"
#include "uci_engine.h"

#include <algorithm>
#include <filesystem>

namespace zorbly {

using lessons::Goal;
using lessons::LessonLevel;
using lessons::LessonPiece;

namespace {

// A black king is called the cheese, as in the lessons: 'k' on e5 gives "the black cheese on e5".
// A white 'K' keeps its usual name.
std::string Describe(const LessonPiece &piece) {
    return "the " + std::string(rules::IsWhitePiece(piece.piece) ? "white " : "black ") +
           (piece.piece == 'k' ? std::string("cheese") : rules::PieceName(piece.piece)) + " on " +
           rules::SquareName(piece.square);
}

std::string MovesText(int moves) {
    return std::to_string(moves) + (moves == 1 ? " move" : " moves");
}

// The board: everything on it, nothing under a White figure's head, no White
// figure cut off at the top, the kings as chess wants them.
void CheckBoard(const LessonLevel &level, std::vector<std::string> &problems) {
    // Each rule below adds its own line and none ends the check, so one level can report several
    // problems at once.
    const rules::BoardArea &area = level.board.area;
    const std::string where =
        " is off the " + level.board.name + " board (" + lessons::AreaText(area) + ")";
    for (const auto *pieces : {&level.white, &level.black})
        for (const LessonPiece &piece : *pieces)
            if (!area.contains(piece.square))
                problems.push_back(Describe(piece) + where);
    for (int star : level.stars)
        if (!area.contains(star))
            problems.push_back("the star on " + rules::SquareName(star) + where);

    // The position holds the stars as well as the pieces, so one look at a square finds either.
    const rules::Position start = level.position();
    for (const LessonPiece &piece : level.white) {
        // Already reported above as off the board.
        if (!area.contains(piece.square))
            continue;
        const int rank = rules::RankOf(piece.square);
        // This case has to leave the loop before the square above is looked at. Past it the rank
        // is below lastRank, so adding 8, which is one rank up, stays on the board: with lastRank
        // 5, a piece on rank 3 looks at rank 4.
        if (rank == area.lastRank) {
            problems.push_back(Describe(piece) +
                               " stands on the top rank of the board, where its head is cut off");
            continue;
        }
        const int above = piece.square + 8;
        const char there = start.at(above);
        if (there == rules::kNoPiece)
            continue;
        const std::string what = there == rules::kStar ? "the star on " + rules::SquareName(above)
                                                       : Describe({there, above});
        problems.push_back(what + " is right above " + Describe(piece) + ", whose head covers it");
    }

    int whiteKings = 0, blackKings = 0;
    for (const LessonPiece &piece : level.white)
        whiteKings += piece.piece == 'K';
    for (const LessonPiece &piece : level.black)
        blackKings += piece.piece == 'k';
    // Having no king is allowed here; only check and mate levels require the black one, further
    // down.
    if (whiteKings > 1 || blackKings > 1)
        problems.push_back("more than one king of a side");
    // Ranks 1 and 8 are those of the whole chessboard, not of the level's area: in an area of
    // ranks 3 to 6 a pawn may stand on rank 3.
    for (const auto *pieces : {&level.white, &level.black})
        for (const LessonPiece &piece : *pieces)
            if (rules::PieceType(piece.piece) == 'p' &&
                (rules::RankOf(piece.square) == 1 || rules::RankOf(piece.square) == 8))
                problems.push_back(Describe(piece) + " stands on the first or last rank");
    if ((level.goal == Goal::Check || level.goal == Goal::Mate) && blackKings == 0)
        problems.push_back("a " + lessons::GoalName(level.goal) + " level needs the cheese");
    if (level.goal == Goal::Stars && level.stars.empty())
        problems.push_back("no star to collect");
    // The cheese does not count as something to eat, so a level with only a black king fails here.
    if (level.goal == Goal::Eat &&
        std::none_of(level.black.begin(), level.black.end(),
                     [](const LessonPiece &piece) { return piece.piece != 'k'; }))
        problems.push_back("no Black piece to eat besides the cheese");
    // inCheck looks at the side to move, so the black king is tested on a copy with Black to move,
    // and the white one on start itself. Both tests need exactly one king of that side.
    rules::Position blackToMove = start;
    blackToMove.setSideToMove(rules::Side::Black);
    if (blackKings == 1 && blackToMove.inCheck())
        problems.push_back("the cheese is in check at the start");
    if (whiteKings == 1 && start.inCheck())
        problems.push_back("the white king is in check at the start");
}

// The engine asked whether the rules' mates are mates on the whole board.
void ConfirmMate(const LessonLevel &level, const rules::Position &start,
                 const EngineSettings &settings, std::vector<std::string> &problems,
                 std::vector<std::string> &unchecked, int &engineChecked) {
    // Without a usable engine the level is passed over silently, with no entry in unchecked.
    UciEngine *engine = settings.engine;
    if (!engine || !engine->usable())
        return;
    // Collects the moves that mate by the lesson rules. On a small board the king may have no
    // square left although the whole chessboard would offer one, and the engine, which knows only
    // the whole board, can tell.
    std::vector<std::string> mates;
    for (const rules::ChessMove &move : lessons::LessonMoves(start))
        if (lessons::GoalReached(Goal::Mate, lessons::AfterLessonMove(start, move)))
            mates.push_back(move.uci());
    // A FEN has no sign for a star, and a chess engine expects both kings. Only the white king is
    // tested, because CheckBoard has already turned away a mate level without the black one.
    if (mates.empty() || !level.stars.empty() || start.kingSquare(rules::Side::White) < 0) {
        unchecked.push_back(
            "the engine is not asked: it needs both kings and no stars on the board");
        return;
    }
    // A depth of 0 or less in the settings means the default of 10.
    const UciEngine::Result result =
        engine->search(start.fen(), settings.depth > 0 ? settings.depth : 10, mates);
    // Running out of time says nothing about the level, so it goes to unchecked; other engine
    // failures are listed as problems.
    if (!result.ok) {
        (result.timedOut ? unchecked : problems)
            .push_back("the chess engine failed: " + result.error);
        return;
    }
    // Only a mate in exactly one move confirms the level; a mate in 2 is reported like no mate.
    // The single answer stands for the whole list of moves, and the message names just the first
    // of them.
    if (!result.mate || result.mateIn != 1) {
        problems.push_back("the engine finds no mate in one with " + mates.front() +
                           " (on the whole board the cheese gets away)");
        return;
    }
    // Counts confirmed levels only, not those where the engine disagreed or failed.
    ++engineChecked;
}

// Puts a backslash before quotes and backslashes, as JSON strings need: a"b becomes "a\"b". Other
// bytes, UTF-8 names among them, are copied unchanged.
std::string Quoted(const std::string &text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

// Returns the problems of one level, an empty list if there are none. unchecked and engineChecked
// belong to the caller and are only added to, so one counter can run through a whole file.
std::vector<std::string> CheckLessonLevel(const LessonLevel &level, const EngineSettings &engine,
                                          std::vector<std::string> &unchecked, int &engineChecked) {
    std::vector<std::string> problems;
    CheckBoard(level, problems);
    if (!problems.empty())
        return problems; // the solver would judge a board the window cannot show
    const lessons::Solution solution = lessons::Solve(level);
    switch (solution.verdict) {
    case lessons::Solution::Verdict::TooLarge:
        problems.push_back("too large to solve (more than " +
                           std::to_string(lessons::kSolverPositionLimit) + " positions)");
        return problems;
    case lessons::Solution::Verdict::Unfinishable:
        if (level.goal == Goal::Check)
            problems.push_back("no move gives check");
        else if (level.goal == Goal::Mate)
            problems.push_back("no move mates");
        else
            problems.push_back("the level cannot be finished");
        return problems;
    case lessons::Solution::Verdict::Solved:
        break;
    }
    // The target has to equal the solver's shortest solution, so a generous target is reported as
    // well as an impossible one: target 3 with a solution of 2 moves gives "the target is 3 moves,
    // but the fewest moves are 2". The check goes on to the engine even then.
    const int fewest = static_cast<int>(solution.moves.size());
    if (fewest != level.target)
        problems.push_back("the target is " + MovesText(level.target) +
                           ", but the fewest moves are " + std::to_string(fewest));
    if (level.goal == Goal::Mate)
        ConfirmMate(level, level.position(), engine, problems, unchecked, engineChecked);
    return problems;
}

LessonCheckReport CheckLessonFile(const std::string &path, const EngineSettings &engine) {
    LessonCheckReport report;
    report.fileName = path;
    std::error_code error;
    // The error_code form does not throw: a missing path or a folder simply gives false and marks
    // the report unreadable.
    if (!std::filesystem::is_regular_file(path, error)) {
        report.unreadable = true;
        report.problems.push_back(path + ": not a file that can be read");
        return report;
    }
    const lessons::UnitReading reading = lessons::ReadUnitFile(path);
    // Damage anywhere that costs the unit gives a single problem for the file, and levels stays 0.
    // unreadable is not set, since the file itself was there.
    if (!reading.unit) {
        report.problems.push_back(path + ": " + reading.damage.text() + " (the unit is left out)");
        return report;
    }
    for (const LessonLevel &level : reading.unit->levels) {
        ++report.levels;
        // A new list for each level, so that its notices get the right line and title in front.
        std::vector<std::string> unchecked;
        const std::string at =
            path + ": line " + std::to_string(level.line) + " (" + level.title() + "): ";
        for (const std::string &problem :
             CheckLessonLevel(level, engine, unchecked, report.engineChecked))
            report.problems.push_back(at + problem);
        for (const std::string &notice : unchecked)
            report.unchecked.push_back(at + notice);
    }
    return report;
}

// Writes one level per line, in the order of the unit, whether or not the levels would pass the
// checks above.
std::string LessonUnitJson(const lessons::LessonUnit &unit) {
    std::string out = "{\"unit\": " + Quoted(unit.unit) + ", \"levels\": [";
    bool firstLevel = true;
    for (const LessonLevel &level : unit.levels) {
        out += firstLevel ? "\n  " : ",\n  ";
        firstLevel = false;
        const rules::BoardArea &area = level.board.area;
        // Files count from 1, so 1 gives "a" and 8 gives "h"; an area of files 1 to 5 is written
        // as "a-e".
        auto file = [](int f) { return std::string(1, static_cast<char>('a' + f - 1)); };
        out += "{\"unit\": " + Quoted(level.unit) +
               ", \"stage\": " + Quoted(lessons::StageName(level.stage)) +
               ", \"level\": " + std::to_string(level.number) +
               ", \"goal\": " + Quoted(lessons::GoalName(level.goal)) +
               ", \"area\": {\"name\": " + Quoted(level.board.name) +
               ", \"files\": " + Quoted(file(area.firstFile) + "-" + file(area.lastFile)) +
               ", \"ranks\": " +
               Quoted(std::to_string(area.firstRank) + "-" + std::to_string(area.lastRank)) +
               "}, \"board\": {";
        // Shared by both colours, so a comma also comes between the last white piece and the first
        // black one. It is set again before the stars, which start a new list.
        bool first = true;
        for (const auto *pieces : {&level.white, &level.black})
            for (const LessonPiece &piece : *pieces) {
                // The piece letter alone carries the colour, a capital for White: "e1": "K".
                out += (first ? "" : ", ") + Quoted(rules::SquareName(piece.square)) + ": " +
                       Quoted(std::string(1, piece.piece));
                first = false;
            }
        out += "}, \"stars\": [";
        first = true;
        for (int star : level.stars) {
            out += (first ? "" : ", ") + Quoted(rules::SquareName(star));
            first = false;
        }
        out += "], \"target\": " + std::to_string(level.target) + "}";
    }
    return out + "\n]}\n";
}

} // namespace zorbly
