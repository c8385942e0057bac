#pragma once
// Where a puzzle window finds its book. A parent may keep a book in the
// folder the program is started from, and that one wins. Otherwise the book
// lives in a folder of the user's own, filled with the shipped books the
// first time; a book there holds the child's progress, so it is never
// replaced by a shipped copy.
#include <QString>
#include <QStringList>

namespace zorbly {

// The per-user book folder: <GenericDataLocation>/zorbly-chess.
QString UserBookFolder();

// Copies every book (*.txt) of shippedFolder and of its levels/ folder that
// userFolder does not have yet, all into userFolder itself (a level's book
// sits beside Zorbly.txt); creates userFolder when needed. A book already
// there, marks and all, is never replaced. Returns the names copied.
QStringList SeedBookFolder(const QString &shippedFolder, const QString &userFolder);

// The folder to give PuzzleBook::folder for the book file stem: empty (the
// current folder) when <workingFolder>/<stem>.txt is a file, else userFolder.
// Pass "." for the current folder, whatever bytes its name holds.
QString BookFolderFor(const QString &stem, const QString &workingFolder, const QString &userFolder);

// True when folder exists and books in it can be written (a missing or
// read-only home gives none).
bool BookFolderUsable(const QString &folder);

} // namespace zorbly
