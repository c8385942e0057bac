/*
 * Turns lists of chess puzzles into positions and move texts that a puzzle book can hold.
 * ReadImportText splits a file into items and leaves the chess unread; ImportPuzzle then takes one
 * item through a chain of tests, each of which may refuse it with a category and a reason. On the
 * way the puzzle is brought to White's side and, where the options allow, mirrored so that the
 * window can show it. The last test is CheckRecord, the same one the book check uses.
 */
#include "book_import.h"

#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

namespace zorbly {

using rules::ChessMove;
using rules::Position;

namespace {

// std::tolower is undefined for negative values, hence the cast to unsigned char before the call.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string TrimAll(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks has to leave here, as substr would throw when given npos as its
    // start.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// One CSV line; quoted fields may hold commas and doubled quotes.
std::vector<std::string> SplitCsv(std::string_view line) {
    // Starts with one empty field, so a line always has one field more than it has separating
    // commas: "a,,b" gives three, the middle one empty.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote must be tested before the closing one. In "a ""b""",c the pairs
            // round b each add one quote, the last quote closes the field, and the result is a "b"
            // and c.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Empty lines are kept, so an index plus 1 is the line number used in messages. CR LF counts as
// one end, and a last line without an end is still taken.
std::vector<std::string> Lines(std::string_view content) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

// Header names are trimmed and lowered first, so the wanted names must be given in lower case. The
// leftmost column matching any of them wins; -1 means none does.
int Column(const std::vector<std::string> &header, std::initializer_list<const char *> names) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = Lower(TrimAll(header[i]));
        for (const char *wanted : names)
            if (name == wanted)
                return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

} // namespace

// Turns the board upside down and exchanges the colours, which gives the same game seen from the
// other side. Files stay as they are, so kings and queens keep their places. Anything but six
// fields gives an empty string; the two move counters are passed on unchanged.
std::string SwapColoursFen(std::string_view fen) {
    const std::vector<std::string> fields = Words(fen);
    if (fields.size() != 6)
        return {};
    auto swapCase = [](std::string text) {
        for (char &c : text) {
            if (std::isupper(static_cast<unsigned char>(c)))
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            else if (std::islower(static_cast<unsigned char>(c)))
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return text;
    };
    std::vector<std::string> ranks;
    std::stringstream placement(fields[0]);
    std::string rank;
    // Each rank goes in at the front, which reverses their order. The digits for empty squares
    // have no case and pass through swapCase unchanged.
    while (std::getline(placement, rank, '/'))
        ranks.insert(ranks.begin(), swapCase(rank));
    std::string board;
    for (const std::string &r : ranks)
        board += (board.empty() ? "" : "/") + r;
    std::string castling = fields[2] == "-" ? "-" : swapCase(fields[2]);
    if (castling != "-") {
        // Keep the usual order: White's rights first.
        std::string white, black;
        // Swapping the case of "Kq" gives "kQ"; sorting the letters by colour makes that "Qk".
        for (char c : castling)
            (std::isupper(static_cast<unsigned char>(c)) ? white : black) += c;
        castling = white + black;
    }
    std::string passant = fields[3];
    // The square follows its rank to the other side, so e3 becomes e6. The "-" for no square has
    // length 1 and is left alone.
    if (passant.size() == 2)
        passant[1] = static_cast<char>('9' - (passant[1] - '0'));
    return board + " " + (fields[1] == "w" ? "b" : "w") + " " + castling + " " + passant + " " +
           fields[4] + " " + fields[5];
}

// Changes only the rank digits at positions 1 and 3: e7e8q becomes e2e1q. The files and a
// promotion letter stay, matching what SwapColoursFen does to the board.
std::string SwapRanksUci(std::string_view uci) {
    std::string out(uci);
    for (std::size_t i : {1u, 3u})
        if (i < out.size() && out[i] >= '1' && out[i] <= '8')
            out[i] = static_cast<char>('9' - (out[i] - '0'));
    return out;
}

std::string ImportItem::where() const {
    std::string text = source + ", line " + std::to_string(line);
    if (!id.empty())
        text += " (" + id + ")";
    return text;
}

// The first line that isn't blank decides the format: a CSV header with a known FEN column, or
// else plain lines. Bad lines are added to errors and the rest are still read, but a header
// without a moves column ends the reading.
ImportInput ReadImportText(std::string_view content, const std::string &sourceName) {
    ImportInput input;
    const std::vector<std::string> lines = Lines(content);
    std::size_t first = 0;
    while (first < lines.size() && TrimAll(lines[first]).empty())
        ++first;
    if (first == lines.size()) {
        input.format = "empty";
        return input;
    }

    const std::vector<std::string> header = SplitCsv(lines[first]);
    const int fenColumn = Column(header, {"fen", "fen_white_to_move"});
    if (fenColumn >= 0 && header.size() > 1) {
        const int movesColumn = Column(header, {"moves", "uci_line"});
        const int idColumn = Column(header, {"puzzleid", "id"});
        if (movesColumn < 0) {
            input.errors.push_back(sourceName + ", line " + std::to_string(first + 1) +
                                   ": the header names no moves column (Moves or uci_line)");
            return input;
        }
        // lichess stores the position before the opponent's move.
        const bool lichess = Lower(TrimAll(header[static_cast<std::size_t>(fenColumn)])) == "fen";
        // The column's name alone decides whether the first move is a set-up move: it is under
        // "fen", but not under "fen_white_to_move".
        input.format = lichess ? "lichess CSV" : "CSV";
        for (std::size_t n = first + 1; n < lines.size(); ++n) {
            if (TrimAll(lines[n]).empty())
                continue;
            const std::vector<std::string> fields = SplitCsv(lines[n]);
            // The greater of the two indexes must exist: with the FEN in column 1 and the moves in
            // column 2, counted from 0, a line needs at least three fields.
            const auto need = static_cast<std::size_t>(std::max(fenColumn, movesColumn));
            if (fields.size() <= need) {
                input.errors.push_back(sourceName + ", line " + std::to_string(n + 1) +
                                       ": too few columns");
                continue;
            }
            ImportItem item;
            item.source = sourceName;
            item.line = static_cast<int>(n + 1);
            // The id is optional; a line too short to reach it is still imported, without one.
            if (idColumn >= 0 && static_cast<std::size_t>(idColumn) < fields.size())
                item.id = TrimAll(fields[static_cast<std::size_t>(idColumn)]);
            item.fen = TrimAll(fields[static_cast<std::size_t>(fenColumn)]);
            item.moves = TrimAll(fields[static_cast<std::size_t>(movesColumn)]);
            item.firstMoveSetsUp = lichess;
            input.items.push_back(std::move(item));
        }
        return input;
    }

    input.format = "lines";
    for (std::size_t n = first; n < lines.size(); ++n) {
        const std::string text = TrimAll(lines[n]);
        if (text.empty() || text[0] == '#')
            continue;
        // A semicolon is looked for first and, when present, is the only separator, so commas
        // after it remain part of the text.
        std::size_t cut = text.find(';');
        char separator = ';';
        if (cut == std::string::npos) {
            cut = text.find(',');
            separator = ',';
        }
        if (cut == std::string::npos) {
            input.errors.push_back(sourceName + ", line " + std::to_string(n + 1) +
                                   ": expected \"FEN;moves\" or \"FEN,moves\"");
            continue;
        }
        ImportItem item;
        item.source = sourceName;
        item.line = static_cast<int>(n + 1);
        item.fen = TrimAll(text.substr(0, cut));
        std::string rest = text.substr(cut + 1);
        // What follows a second separator is the puzzle's id, and any further separators stay in
        // it.
        if (const std::size_t name = rest.find(separator); name != std::string::npos) {
            item.id = TrimAll(rest.substr(name + 1));
            rest = rest.substr(0, name);
        }
        item.moves = TrimAll(rest);
        input.items.push_back(std::move(item));
    }
    return input;
}

// The order of the steps matters: the set-up move is played before the side to solve is known, the
// colours are settled before the line is played, and the costly check of the record comes last,
// for puzzles that passed everything else.
ImportedPuzzle ImportPuzzle(const ImportItem &item, const ImportOptions &options) {
    ImportedPuzzle out;
    // Returns a copy of out as filled so far, so a refused puzzle can still carry its whiteMoves
    // or coloursSwapped.
    auto refuse = [&](const std::string &category, const std::string &reason) {
        out.ok = false;
        out.category = category;
        out.reason = reason;
        return out;
    };

    std::string fenError;
    std::optional<Position> parsed = Position::FromFen(item.fen, &fenError);
    if (!parsed)
        return refuse("unreadable", "the FEN cannot be read: " + fenError);
    Position pos = *parsed;
    std::vector<std::string> texts = Words(item.moves);

    std::size_t next = 0;
    // With Black to move, the first move is taken as the one that leads to White's puzzle, even
    // when the source doesn't mark it as a set-up move.
    if (item.firstMoveSetsUp || pos.sideToMove() == rules::Side::Black) {
        if (texts.empty())
            return refuse("unreadable", "no moves after the FEN");
        const std::optional<ChessMove> setUp = pos.findMove(texts[0]);
        if (!setUp)
            return refuse("unreadable", "the set-up move " + texts[0] + " is not legal");
        pos = pos.after(*setUp);
        next = 1;
    }
    if (pos.sideToMove() != rules::Side::White) {
        // Black is to move here only when the source marks its first move as a set-up move and
        // White played it.
        if (!options.swapColours)
            return refuse("Black to move",
                          "Black solves this puzzle; the child always plays White");
        // The same puzzle for White: colours and ranks swapped.
        const std::optional<Position> swapped = Position::FromFen(SwapColoursFen(pos.fen()));
        if (!swapped)
            return refuse("unreadable", "the position cannot be turned round for White");
        pos = *swapped;
        // Starts at next, because the set-up move has already been played on the board before the
        // swap.
        for (std::size_t i = next; i < texts.size(); ++i)
            texts[i] = SwapRanksUci(texts[i]);
        out.coloursSwapped = true;
    }
    if (const std::string why = pos.problem(); !why.empty())
        return refuse("unreadable", "not a legal chess position: " + why);

    // pos moves on while the line is played, but the stored board and the move text both need the
    // position before the first solving move.
    const Position start = pos;
    std::vector<ChessMove> line;
    for (std::size_t i = next; i < texts.size(); ++i) {
        const std::optional<ChessMove> move = pos.findMove(texts[i]);
        if (!move)
            return refuse("unreadable",
                          "move " + std::to_string(i + 1) + " (" + texts[i] + ") is not legal");
        line.push_back(*move);
        pos = pos.after(*move);
    }
    if (line.empty())
        return refuse("unreadable", "no solution moves");
    // White moves first and must give the mate, so the line has an odd number of moves. Three
    // moves, White, Black, White, are a mate in (3 + 1) / 2 = 2.
    if (line.size() % 2 == 0 || !pos.isCheckmate())
        return refuse("not a mate",
                      "the line does not end in checkmate (a puzzle of another kind)");
    out.whiteMoves = static_cast<int>(line.size() + 1) / 2;
    // A limit of 0 or less means no limit.
    if (options.maxWhiteMoves > 0 && out.whiteMoves > options.maxWhiteMoves)
        return refuse("too long", "a mate in " + std::to_string(out.whiteMoves) +
                                      ", longer than the " + std::to_string(options.maxWhiteMoves) +
                                      " asked for");

    std::string why;
    const std::string plainText = MoveTextFromLine(start, line, false, &why);
    if (plainText.empty())
        return refuse("cannot be stored", why);
    const std::string mirroredText = MoveTextFromLine(start, line, true, &why);

    // One way of showing the puzzle, plain or mirrored, with the reasons why the window cannot
    // show it; an empty hidden means that it can.
    struct Candidate {
        bool mirrored;
        Board board;
        std::string moveText;
        std::vector<std::string> hidden;
    };
    auto candidate = [&](bool mirrored) {
        Candidate c{mirrored,
                    rules::BoardFromPosition(mirrored ? start.mirrored() : start),
                    mirrored ? mirroredText : plainText,
                    {}};
        c.hidden = PlayOutLine(c.board, c.moveText, options.layout, true).hidden;
        return c;
    };
    std::vector<Candidate> tried;
    if (options.mirror != MirrorMode::Always)
        tried.push_back(candidate(false));
    // Auto tries the mirrored board only if the plain one cannot be shown. The look at
    // tried.back() is sound because in that mode the plain candidate was added just above.
    if (options.mirror == MirrorMode::Always ||
        (options.mirror == MirrorMode::Auto && !tried.back().hidden.empty()))
        tried.push_back(candidate(true));
    // The last candidate is the one to use: a mirrored one is added after a plain one only when
    // the plain one failed.
    const Candidate &chosen = tried.back();
    if (!chosen.hidden.empty()) {
        std::string reason =
            "cannot be shown in " + options.layout.windowName() +
            (out.coloursSwapped ? " (colours and ranks swapped, as Black solves it)" : "") + ": ";
        // If the last candidate fails, each one before it failed too, so every hidden list here
        // has a first entry to quote.
        for (std::size_t i = 0; i < tried.size(); ++i) {
            if (i)
                reason += "; mirrored, ";
            reason += tried[i].hidden.front();
        }
        return refuse("cannot be shown", reason);
    }

    // The two numbers only fill the record for the check; the result takes the board and the move
    // text, not the record.
    const BookRecord record = MakeRecord(1, 1, chosen.board, chosen.moveText);
    const RecordVerdict verdict = CheckRecord(record, options.layout, options.engine);
    if (!verdict.problems.empty()) {
        std::string reason;
        for (const std::string &problem : verdict.problems)
            reason += (reason.empty() ? "" : "; ") + problem;
        return refuse("unfair or unsound", reason);
    }
    // A puzzle the engine gave no verdict on is refused under its own category, so it isn't
    // mistaken for an unsound one.
    if (!verdict.unchecked.empty())
        return refuse("not checked", "not checked: " + verdict.unchecked);
    // Reached only after every test has passed. The start given back is the board as it will be
    // shown, after any colour swap and mirroring.
    out.ok = true;
    out.start = chosen.board;
    out.moveText = chosen.moveText;
    out.mirrored = chosen.mirrored;
    out.line = verdict.line ? NumberedLine(verdict.line->san) : std::string();
    out.forcingSkipped = verdict.forcingSkipped;
    return out;
}

} // namespace zorbly
