#pragma once
// A child's report from what lies in their book folder: the journal
// (journal.jsonl) for how the puzzles went, the book files for the marks as
// they stand and for the puzzles themselves, pictured with the program's own
// board painter.
#include "books/book_file.h"
#include "report/report_window.h"

#include <QImage>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace zorbly {

class PieceSet;

// The kind of mate a book record is, from its stored line and its pieces:
// "two moves" when White moves more than once; otherwise "knight/bishop"
// when a knight or a bishop gives the mate, "two pieces" when White has two
// or more pieces besides the king, else "queen" or "rook" after the piece
// that mates. Empty for a record whose line has no White move or whose mate
// is none of these (a pawn alone).
QString MateKindOf(const BookRecord &record);
// A kind as the journal names it (MateKindId), in the language shown.
QString MateKindName(const std::string &id);

// The record's start as the play window paints it, with a red ring over
// every square in `marked` ("e7") that the picture shows.
QImage PuzzlePicture(const BookRecord &record, const std::vector<std::string> &marked,
                     const PieceSet &pieces);

// Reads <booksFolder>/journal.jsonl and the book files it names, together
// with the book of the level in the folder's level.txt (Zorbly.txt when
// there is none), so that a child who has not played yet sees their book.
// Journal lines that cannot be
// read, or that name a puzzle the books do not have, are left out and
// counted in ReportInput::leftOut. pieces must outlive the returned input:
// its pictures are painted with them when the window asks.
// playingLevel is the level the player plays now, whose book is listed even
// before the journal names it; -1 reads it from the folder (a child's
// level.txt).
ReportInput LoadReportInput(const QString &childName, const QString &booksFolder,
                            const PieceSet &pieces, qint64 nowMs, int playingLevel = -1);

// The report window for the player whose books are in booksFolder, as of
// now. childName is empty for the player with no child added.
std::unique_ptr<ReportWindow> MakeChildReport(const QString &childName, const QString &booksFolder,
                                              const PieceSet &pieces, int playingLevel = -1);

} // namespace zorbly
