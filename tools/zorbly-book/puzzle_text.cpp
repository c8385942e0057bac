/*
 * Turns one book record into text for a terminal. DescribeRecord plays the record's moves out from
 * its start board, has the same record checked, and builds one string from both results: the
 * diagram, the line, the codes, the FEN, the mark and any problems. BoardDiagram draws the start
 * and, on request, the board after each move. The small helpers above them put single codes, marks
 * and moves into readable form.
 */
#include "puzzle_text.h"

#include "core/text.h"

namespace zorbly {

namespace {

char Letter(char code) {
    const char piece = rules::PieceFromBookCode(code);
    // Two different "nothing" results: kNoPiece is an empty square, while zero is a code the rules
    // do not know, shown as "?" so that a damaged board stays visible in the diagram.
    if (piece == rules::kNoPiece)
        return '.';
    return piece ? piece : '?';
}

std::string MarkText(char mark) {
    switch (mark) {
    case 'x':
        return "x (not yet solved)";
    case 'X':
        return "X (missed)";
    case ' ':
        return "blank (solved)";
    default:
        return std::string("\"") + mark + "\" (not a mark the program knows)";
    }
}

std::string CoordinateMove(const Move &move) {
    return SquareText(move.r1, move.f1) + "-" + SquareText(move.r2, move.f2);
}

} // namespace

std::string BoardDiagram(const Board &board, const BookLayout &layout) {
    std::string out = "    a b c d e f g h\n   +-----------------+\n";
    for (int rank = 8; rank >= 1; --rank) {
        out += ' ';
        out += static_cast<char>('0' + rank);
        out += " |";
        for (int file = 1; file <= 8; ++file) {
            char letter = Letter(board.at(rank, file));
            // Only an empty square turns into "-"; a piece standing outside the shown area keeps
            // its letter, so it is not lost from the diagram.
            if (letter == '.' && !layout.shows(rank, file))
                letter = '-';
            out += ' ';
            out += letter;
        }
        out += " | ";
        out += static_cast<char>('0' + rank);
        out += '\n';
    }
    out += "   +-----------------+\n    a b c d e f g h\n";
    return out;
}

std::string DescribeRecord(const BookRecord &record, const BookLayout &layout, bool steps) {
    Board start;
    start.FillFromText(record.BoardText);
    const PlayOut playOut =
        PlayOutLine(start, record.MoveText, layout, layout.kind == BookKind::Play);
    // Default settings carry no engine, so the verdict rests on the built-in rules alone.
    const RecordVerdict verdict = CheckRecord(record, layout, EngineSettings{});

    std::string out = BoardDiagram(start, layout);
    out += "White: K king, Q queen, R rook, B bishop, N knight, P pawn; Black in small letters "
           "(k is the cheese).\n";
    out += "\"-\": a square " + layout.windowName() + " does not show (it shows " + layout.area() +
           ").\n\n";

    std::vector<std::string> names;
    // Chess notation exists only when the check produced a line. Otherwise the moves that could be
    // played out are named by their squares, so a faulty record can still be read.
    if (verdict.line)
        names = verdict.line->san;
    else
        for (const PlayedMove &played : playOut.moves)
            names.push_back(CoordinateMove(played.move));
    if (names.empty()) {
        out += "No moves.\n";
    } else {
        out += "White to move: " + NumberedLine(names) + "\n";
        if (verdict.line && verdict.line->mirrored)
            out += "(a mirrored board: the notation is as the child sees it)\n";
    }
    std::string slots;
    for (const PlayedMove &played : playOut.moves) {
        if (!slots.empty())
            slots += ' ';
        slots += std::to_string(played.move.code());
        if (played.castles)
            slots += "+extra";
    }
    if (!slots.empty())
        out += "Move codes: " + slots + "\n";
    if (const auto pos = rules::PositionFromBoard(start))
        out += "FEN: " + pos->fen() + "\n";
    // An empty mark field counts as a blank, which prints as solved.
    out += "Mark: " + MarkText(record.Mark.empty() ? ' ' : record.Mark[0]) + "\n";

    if (steps) {
        for (std::size_t i = 0; i < playOut.moves.size(); ++i) {
            // boards[0] is the start, so the board after move i is boards[i + 1]. The names may
            // come from the verdict rather than from the play-out, hence the length test and the
            // "?".
            out += "\nAfter " + (i < names.size() ? names[i] : std::string("?")) + ":\n";
            out += BoardDiagram(playOut.boards[i + 1], layout);
        }
    }
    if (!verdict.problems.empty()) {
        out += "\nProblems:\n";
        for (const std::string &problem : verdict.problems)
            out += "  " + problem + "\n";
    }
    return out;
}

} // namespace zorbly
