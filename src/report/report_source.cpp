#include "report/report_source.h"

#include "children/level_choice.h"
#include "core/board.h"
#include "core/moves.h"
#include "core/stored_move.h"
#include "core/text.h"
#include "journal/journal.h"
#include "pieces/piece_set.h"
#include "play/board_render.h"
#include "play/mate_kind.h"
#include "play/window_profile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace zorbly {
namespace {

QString Kind(const char *text) {
    return QCoreApplication::translate("ReportSource", text);
}

// A book or puzzle number as the window reads it: the field's numeric value;
// -1 for anything but a whole number.
int NumberOf(const std::string &field) {
    const std::string text = Trim(field);
    if (text.empty())
        return -1;
    const double value = Val(text);
    return value == std::floor(value) && value >= 0 && value < 1e6 ? static_cast<int>(value) : -1;
}

// A book file of the folder as it stands now: every puzzle by its numbers
// (a later record with the same numbers overrides an earlier one, as in the
// window).
struct FolderBook {
    std::map<std::pair<int, int>, BookRecord> puzzles;
};

// A journal names its book file by name alone; anything else names no book
// of this folder.
bool PlainBookName(const std::string &file) {
    return !file.empty() && file.find('/') == std::string::npos && file != "." && file != "..";
}

std::optional<FolderBook> ReadFolderBook(const QString &folder, const std::string &file) {
    if (!PlainBookName(file))
        return std::nullopt;
    const ParsedBook parsed = ReadBookFile(
        QFile::encodeName(QDir(folder).filePath(QString::fromStdString(file))).toStdString());
    if (!parsed.opened)
        return std::nullopt;
    FolderBook book;
    for (const BookRecord &record : parsed.records) {
        const int number = NumberOf(record.BookId);
        const int puzzle = NumberOf(record.PuzzleId);
        if (number >= 0 && puzzle >= 0)
            book.puzzles[{number, puzzle}] = record;
    }
    return book;
}

// (rank, file) of "e7"; nullopt for anything else.
std::optional<std::pair<int, int>> SquareOf(const std::string &name) {
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8')
        return std::nullopt;
    return std::pair{name[1] - '0', name[0] - 'a' + 1};
}

} // namespace

QString MateKindName(const std::string &id) {
    // The names the journal writes, in the language shown.
    static const char *const kNames[] = {
        QT_TRANSLATE_NOOP("ReportSource", "two moves"),
        QT_TRANSLATE_NOOP("ReportSource", "knight/bishop"),
        QT_TRANSLATE_NOOP("ReportSource", "two pieces"),
        QT_TRANSLATE_NOOP("ReportSource", "queen"),
        QT_TRANSLATE_NOOP("ReportSource", "rook"),
    };
    for (const char *name : kNames)
        if (id == name)
            return Kind(name);
    return QString::fromStdString(id);
}

QString MateKindOf(const BookRecord &record) {
    return MateKindName(MateKindId(record));
}

QImage PuzzlePicture(const BookRecord &record, const std::vector<std::string> &marked,
                     const PieceSet &pieces) {
    const WindowProfile &play = WindowProfile::Play();
    Board board;
    board.FillFromText(record.BoardText);
    QImage picture = RenderBoard(play, board, pieces);
    if (picture.isNull())
        return picture;
    const std::set<std::string> squares(marked.begin(), marked.end());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Thick enough to be seen when the picture is shown a quarter of its size.
    QPen pen(QColor(220, 20, 20), 9);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const std::string &name : squares) {
        const auto square = SquareOf(name);
        if (!square || !play.display.shownSquares.contains(square->first, square->second))
            continue;
        const int x = kSquare * (square->second - 1);
        const int y = play.display.gridOriginY + kSquare * (8 - square->first);
        painter.drawEllipse(QRect(x, y, kSquare, kSquare).adjusted(6, 6, -6, -6));
    }
    return picture;
}

namespace {

// The journal read on a thread of its own, while the windows go on painting
// and answering the window manager (clicks wait): a long journal never
// freezes them.
JournalContents ReadJournalAside(const std::string &path) {
    if (!QCoreApplication::instance())
        return ReadJournal(path);
    JournalContents contents;
    QEventLoop waiting;
    std::unique_ptr<QThread> reader(QThread::create([&] { contents = ReadJournal(path); }));
    QObject::connect(reader.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    reader->start();
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    reader->wait();
    return contents;
}

} // namespace

ReportInput LoadReportInput(const QString &childName, const QString &booksFolder,
                            const PieceSet &pieces, qint64 nowMs, int playingLevel) {
    ReportInput input;
    input.childName = childName;
    input.nowMs = nowMs;
    input.utcOffsetMinutes = QDateTime::fromMSecsSinceEpoch(nowMs).offsetFromUtc() / 60;

    const JournalContents journal = ReadJournalAside(
        QFile::encodeName(QDir(booksFolder).filePath(QStringLiteral("journal.jsonl")))
            .toStdString());
    if (!journal.opened && !journal.missing)
        input.leftOut.unread =
            QStringLiteral("journal.jsonl: %1").arg(QString::fromStdString(journal.problem));
    input.leftOut.notJson = journal.notJson;
    input.leftOut.newerVersion = journal.newerVersion;
    input.leftOut.cutShort = journal.cutShort;
    input.leftOut.notUnderstood = journal.missingFields + journal.unknownEvent;

    // The books: every file the journal names, and the one the player plays now.
    const int level = playingLevel >= 0 ? playingLevel : ReadChildLevel(booksFolder);
    input.level = level;
    std::set<std::string> files{LevelStem(level).toStdString() + ".txt"};
    for (const JournalRecord &record : journal.records)
        if (!record.file.empty())
            files.insert(record.file);
    auto books = std::make_shared<std::map<std::string, FolderBook>>();
    for (const std::string &file : files)
        if (auto book = ReadFolderBook(booksFolder, file))
            books->emplace(file, std::move(*book));

    // Only lines about puzzles the books hold count; a reset names a whole
    // file (book 0) and the session's lines none.
    std::vector<const JournalRecord *> kept;
    kept.reserve(journal.records.size());
    for (const JournalRecord &record : journal.records) {
        const bool aboutPuzzle = record.event != JournalEvent::SessionStart &&
                                 record.event != JournalEvent::SessionEnd &&
                                 record.event != JournalEvent::Reset;
        if (aboutPuzzle) {
            const auto book = books->find(record.file);
            if (book == books->end() || !book->second.puzzles.count({record.book, record.puzzle})) {
                ++input.leftOut.unknownPuzzle;
                continue;
            }
        }
        kept.push_back(&record);
    }
    input.summary = SummariseJournal(std::move(kept), input.utcOffsetMinutes);

    // Each puzzle counts where its book's mark puts it; the journal only
    // says how a solved one was solved.
    for (const auto &[file, book] : *books) {
        for (const auto &[numbers, record] : book.puzzles) {
            if (numbers.first < 1)
                continue;
            if (input.books.empty() || input.books.back().file != file ||
                input.books.back().book != numbers.first)
                input.books.push_back({file, numbers.first, 0, {}});
            ReportBook &row = input.books.back();
            ++row.puzzles;
            const bool solved = !record.Mark.empty() && record.Mark[0] == ' ';
            const auto effort = input.summary.puzzles.find({file, numbers.first, numbers.second});
            row.figures.Add(StandingOf(
                solved, effort == input.summary.puzzles.end() ? nullptr : &effort->second));
        }
    }

    input.puzzlePicture = [books, &pieces](const PuzzleKey &key, const PuzzleEffort &effort) {
        const auto book = books->find(key.file);
        if (book == books->end())
            return QImage();
        const auto record = book->second.puzzles.find({key.book, key.puzzle});
        if (record == book->second.puzzles.end())
            return QImage();
        return PuzzlePicture(record->second, effort.missedSquares, pieces);
    };
    // Each puzzle's kind is worked out once.
    auto kinds = std::make_shared<std::map<PuzzleKey, QString>>();
    input.mateKind = [books, kinds](const PuzzleKey &key) {
        const auto known = kinds->find(key);
        if (known != kinds->end())
            return known->second;
        QString kind;
        const auto book = books->find(key.file);
        if (book != books->end()) {
            const auto record = book->second.puzzles.find({key.book, key.puzzle});
            if (record != book->second.puzzles.end())
                kind = MateKindOf(record->second);
        }
        kinds->emplace(key, kind);
        return kind;
    };
    return input;
}

std::unique_ptr<ReportWindow> MakeChildReport(const QString &childName, const QString &booksFolder,
                                              const PieceSet &pieces, int playingLevel) {
    return std::make_unique<ReportWindow>(LoadReportInput(
        childName, booksFolder, pieces, QDateTime::currentMSecsSinceEpoch(), playingLevel));
}

} // namespace zorbly
