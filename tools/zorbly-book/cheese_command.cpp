// zorbly-book cheese --level N --position BOARD: the cheese's reply in the
// game, from the mate table, so that the table can be checked from outside.
// BOARD is 64 square codes as a book record writes them (rank 1 first), with
// the White king, a queen or a rook, and the cheese, all on the play board;
// the cheese is to move. Printed: the square it goes to and the White moves
// to mate after it ("d7 5"), or "draw" where there is no mate (it ate the
// piece).
#include "tool_command.h"

#include "cheese/cheese_mind.h"
#include "core/board.h"
#include "rules/chess_rules.h"

#include <iostream>
#include <random>
#include <string>

namespace zorbly {
namespace {

using rules::Position;

// "the White queen", "the cheese".
std::string Named(char piece) {
    if (piece == 'k')
        return "the cheese";
    return std::string(rules::IsWhitePiece(piece) ? "the White " : "the Black ") +
           rules::PieceName(piece);
}

int BadBoard(const std::string &why) {
    std::cerr << "zorbly-book: not a board of the cheese's game: " << why << "\n";
    return kUsage;
}

int RunCheese(const Args &args) {
    if (!args.positional.empty())
        return UsageError("cheese takes no file: " + args.positional.front());
    long long level = 3;
    if (!IntOption(args, "--level", 1, 3, level))
        return kUsage;
    long long seed = 0;
    if (args.has("--seed")) {
        if (!ParseInt(args.value("--seed"), 0, UINT32_MAX, seed))
            return UsageError("--seed must be a whole number from 0 to 4294967295");
    } else {
        seed = std::random_device{}();
        std::cerr << "zorbly-book: seed " << seed << "\n";
    }
    if (!args.has("--position"))
        return UsageError("cheese needs --position BOARD (64 square codes, rank 1 first)");

    const std::string text = args.value("--position");
    if (text.size() != 64)
        return BadBoard("it has " + std::to_string(text.size()) + " square codes, not 64");
    Board board;
    board.FillFromText(text);
    int badSquare = -1;
    std::optional<Position> position = rules::PositionFromBoard(board, &badSquare);
    if (!position)
        return BadBoard(rules::SquareName(badSquare) + " holds '" +
                        text.substr(static_cast<std::size_t>(badSquare), 1) +
                        "', which is no square code");
    const rules::BoardArea area = rules::BoardArea::PlayBoard();
    int kings = 0, queens = 0, rooks = 0, cheeses = 0;
    for (int square = 0; square < 64; ++square) {
        const char piece = position->at(square);
        if (piece == rules::kNoPiece)
            continue;
        if (!area.contains(square))
            return BadBoard(Named(piece) + " on " + rules::SquareName(square) +
                            " is off the play board (files a-f, ranks 4-8)");
        kings += piece == 'K';
        queens += piece == 'Q';
        rooks += piece == 'R';
        cheeses += piece == 'k';
        if (piece != 'K' && piece != 'Q' && piece != 'R' && piece != 'k')
            return BadBoard(Named(piece) + " on " + rules::SquareName(square) +
                            " has no place in it");
    }
    if (kings != 1 || cheeses != 1 || queens + rooks != 1)
        return BadBoard("it needs the White king (c), one queen (q) or one rook (r), and the "
                        "cheese (C), nothing else");
    position->setArea(area);
    position->setSideToMove(rules::Side::Black);
    const std::string problem = position->problem();
    if (!problem.empty())
        return BadBoard("the cheese cannot be to move in it: " + problem);

    const cheese::MateTable table(queens == 1 ? cheese::Ending::Queen : cheese::Ending::Rook);
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    const std::optional<cheese::CheeseReply> reply =
        cheese::ChooseCheeseMove(table, *position, static_cast<cheese::Level>(level), random);
    if (!reply) {
        std::cerr << "zorbly-book: the cheese has no move: "
                  << (position->inCheck() ? "it is mated" : "it is stalemated") << "\n";
        return kProblems;
    }
    std::cout << rules::SquareName(reply->move.to) << " ";
    if (reply->after.won())
        std::cout << reply->after.moves << "\n";
    else
        std::cout << "draw\n";
    return kOk;
}

} // namespace

const Command kCheeseCommand{
    {"cheese"}, {{"--level", true}, {"--position", true}, {"--seed", true}}, RunCheese};

} // namespace zorbly
