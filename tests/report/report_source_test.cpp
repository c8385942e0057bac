// A child's report made from a book folder written here: a journal with good
// and bad lines beside a book with marks. The figures per book come from the
// journal and the marks, the hardest puzzles are pictured with the squares
// wrongly clicked ringed, each puzzle gets its kind of mate from its own
// stored line, and what had to be left out is named once at the page's foot.
#include "report/report_source.h"

#include "build_paths.h"
#include "core/text.h"
#include "journal/journal.h"
#include "pieces/piece_set.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <set>

namespace zorbly {

namespace {

constexpr qint64 kToday = 1797343200000; // 2026-12-15 14:00 UTC

// A record with the pieces on their squares ("d5", 'q') and the stored line.
BookRecord Puzzle(int book, int puzzle, const std::vector<std::pair<const char *, char>> &pieces,
                  const std::string &moves, char mark = 'x') {
    BookRecord record;
    std::string board(64, '*');
    for (const auto &[square, code] : pieces)
        board[static_cast<std::size_t>((square[1] - '1') * 8 + (square[0] - 'a'))] = code;
    record.BookId = PadCell(std::to_string(book), kBookIdWidth);
    record.PuzzleId = PadCell(std::to_string(puzzle), kPuzzleIdWidth);
    record.BoardText = board;
    record.MoveText = PadCell(moves, kMoveTextWidth);
    record.Mark = PadCell(std::string(1, mark), kMarkCellWidth);
    return record;
}

// The cheese on a8, White's king on b6 and queen on d5: the queen mates on d8.
BookRecord QueenMate(int book, int puzzle, char mark) {
    return Puzzle(book, puzzle, {{"a8", 'C'}, {"b6", 'c'}, {"d5", 'q'}}, "5484 ", mark);
}

JournalRecord Event(JournalEvent event, qint64 time, int book = 0, int puzzle = 0,
                    const std::string &file = "Zorbly.txt") {
    JournalRecord record;
    record.event = event;
    record.timeMs = time;
    if (book > 0) {
        record.file = file;
        record.book = book;
        record.puzzle = puzzle;
    }
    return record;
}

JournalRecord Done(qint64 time, int book, int puzzle, int misses, bool showedMe,
                   const std::string &file = "Zorbly.txt") {
    JournalRecord record = Event(JournalEvent::Finished, time, book, puzzle, file);
    record.mark = " ";
    record.misses = misses;
    record.tries = misses + 1;
    record.showedMe = showedMe;
    return record;
}

JournalRecord Miss(qint64 time, int book, int puzzle, const std::string &square) {
    JournalRecord record = Event(JournalEvent::Click, time, book, puzzle);
    record.square = square;
    return record;
}

void Write(const QString &path, const QByteArray &content) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

QString Cell(QTableWidget *table, int row, int column) {
    return table->item(row, column) ? table->item(row, column)->text() : QString();
}

QRgb At(const QImage &image, int rank, int file, int dx, int dy) {
    return image.pixel(92 * (file - 1) + dx, 92 * (8 - rank) + dy);
}

} // namespace

class ReportSourceTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_folder;
    std::unique_ptr<PieceSet> m_pieces;

    // Book 1: puzzle 1 at the first try, puzzle 2 after misses on b6 (the
    // king, not the queen) and f5, puzzle 3 never solved. Book 2: puzzle 1
    // with Show Me. Then bad lines of every sort, the last one cut short.
    void writeFolder() {
        const std::vector<BookRecord> records{
            QueenMate(1, 1, ' '), QueenMate(1, 2, ' '), QueenMate(1, 3, 'X'),
            QueenMate(2, 1, ' '), QueenMate(2, 2, 'x'),
        };
        Write(m_folder.filePath("Zorbly.txt"),
              QByteArray::fromStdString(FormatBook("100", records)));
        qint64 t = kToday - 2 * 86'400'000;
        std::string journal;
        const auto add = [&journal](const JournalRecord &record) {
            journal += FormatJournalLine(record);
        };
        add(Event(JournalEvent::SessionStart, t));
        add(Event(JournalEvent::Shown, t += 1000, 1, 1));
        add(Done(t += 20'000, 1, 1, 0, false));
        add(Event(JournalEvent::Shown, t += 1000, 1, 2));
        add(Miss(t += 5000, 1, 2, "b6"));
        add(Miss(t += 5000, 1, 2, "f5"));
        add(Done(t += 5000, 1, 2, 2, false));
        // Puzzle 3 kept open by its grade after three misses: still open,
        // not solved after a miss.
        add(Event(JournalEvent::Shown, t += 1000, 1, 3));
        for (int miss = 0; miss < 3; ++miss)
            add(Miss(t += 2000, 1, 3, "a1"));
        JournalRecord kept = Done(t += 2000, 1, 3, 3, false);
        kept.mark = "X";
        add(kept);
        add(Event(JournalEvent::Shown, t += 1000, 2, 1));
        add(Event(JournalEvent::ShowMe, t += 30'000, 2, 1));
        add(Done(t += 5000, 2, 1, 0, true));
        // A puzzle the book lacks, and a book the folder lacks: neither may
        // count for book 1.
        add(Done(t += 5000, 1, 9, 0, false));
        add(Done(t += 5000, 1, 1, 0, false, "Gone.txt"));
        journal += "{\"v\":1,\"ev\":\"shown\",\"file\":\"Zorb\n";
        journal += "{\"v\":2,\"t\":\"2026-12-15T10:00:00.000Z\",\"ev\":\"shown\","
                   "\"file\":\"Zorbly.txt\",\"book\":1,\"puzzle\":3}\n";
        JournalRecord reset = Event(JournalEvent::Reset, t += 1000);
        reset.file = "Zorbly.txt";
        add(reset);
        std::string torn = FormatJournalLine(Event(JournalEvent::Shown, t += 1000, 1, 3));
        journal += torn.substr(0, torn.size() / 2);
        Write(m_folder.filePath("journal.jsonl"), QByteArray::fromStdString(journal));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        m_pieces = std::make_unique<PieceSet>(ZORBLY_SOURCE_DIR "/assets/pieces/standard");
        QVERIFY2(m_pieces->problems().isEmpty(), qPrintable(m_pieces->problems().join("; ")));
        writeFolder();
    }

    void eachBookShowsTheJournalsFiguresAndTheMarksOpen() {
        const ReportInput input = LoadReportInput("Ada", m_folder.path(), *m_pieces, kToday);
        QCOMPARE(input.books.size(), std::size_t{2});
        QCOMPARE(input.books[0].puzzles, 3);
        QCOMPARE(input.books[0].figures.open, 1);
        QCOMPARE(input.books[1].puzzles, 2);
        QCOMPARE(input.books[1].figures.open, 1);
        for (const ReportBook &book : input.books)
            QCOMPARE(book.figures.total(), book.puzzles);

        ReportWindow window(LoadReportInput("Ada", m_folder.path(), *m_pieces, kToday));
        auto *books = window.findChild<QTableWidget *>("books");
        QVERIFY(books);
        QCOMPARE(books->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            QStringList cells;
            for (int column = 0; column < books->columnCount(); ++column)
                cells << Cell(books, row, column);
            // Book, puzzles, at the first try, after a miss, with Show Me,
            // still open.
            const QStringList expected = row == 0 ? QStringList{"Book 1", "3", "1", "1", "0", "1"}
                                                  : QStringList{"Book 2", "2", "0", "0", "1", "1"};
            QCOMPARE(cells, expected);
        }
        QCOMPARE(window.puzzlesPerDay().back(), 0);
        QCOMPARE(window.puzzlesPerDay()[ReportWindow::kChartDays - 3], 3);
    }

    // The book of the level played now is listed before the journal names
    // it: the player with no child added has their level in the settings,
    // so the caller names it; a child's is read from level.txt.
    void theLevelPlayedNowIsListed() {
        QTemporaryDir folder;
        const std::vector<BookRecord> records{QueenMate(1, 1, 'x'), QueenMate(1, 2, 'x')};
        Write(folder.filePath("level-3.txt"),
              QByteArray::fromStdString(FormatBook("100", records)));
        const auto files = [&](int level) {
            std::set<std::string> named;
            for (const ReportBook &book :
                 LoadReportInput("", folder.path(), *m_pieces, kToday, level).books)
                named.insert(book.file);
            return named;
        };
        QCOMPARE(files(3), std::set<std::string>{"level-3.txt"});
        QVERIFY(files(-1).empty()); // no level.txt: the first book, not there
        Write(folder.filePath("level.txt"), "3\n");
        QCOMPARE(files(-1), std::set<std::string>{"level-3.txt"});
    }

    void theHardestArePicturedWithTheWrongClicksRinged() {
        const ReportInput input = LoadReportInput("Ada", m_folder.path(), *m_pieces, kToday);
        const PuzzleKey missed{"Zorbly.txt", 1, 2};
        const std::vector<PuzzleKey> hardest = input.summary.Hardest(10);
        QCOMPARE(hardest.size(), std::size_t{3});
        QVERIFY(std::find(hardest.begin(), hardest.end(), missed) != hardest.end());

        const QImage marked = input.puzzlePicture(missed, input.summary.puzzles.at(missed));
        const QImage plain = PuzzlePicture(QueenMate(1, 2, ' '), {}, *m_pieces);
        QVERIFY(!marked.isNull());
        QCOMPARE(marked.size(), plain.size());
        QVERIFY(plain != QImage(plain.size(), plain.format())); // the board is drawn
        // The ring lies on the edge of b6 and f5; everything away from it
        // (the squares' middles, d6 and the queen's d5) is as painted.
        for (const auto &[rank, file] : {std::pair{6, 2}, std::pair{5, 6}}) {
            QVERIFY(At(marked, rank, file, 7, 46) != At(plain, rank, file, 7, 46));
            QVERIFY(qRed(At(marked, rank, file, 7, 46)) > 180);
            QCOMPARE(At(marked, rank, file, 46, 46), At(plain, rank, file, 46, 46));
        }
        for (const auto &[rank, file] : {std::pair{6, 4}, std::pair{5, 4}})
            QCOMPARE(At(marked, rank, file, 7, 46), At(plain, rank, file, 7, 46));
        // Show Me's puzzle had no wrong click: no ring.
        const PuzzleKey shown{"Zorbly.txt", 2, 1};
        QCOMPARE(input.puzzlePicture(shown, input.summary.puzzles.at(shown)),
                 PuzzlePicture(QueenMate(2, 1, ' '), {}, *m_pieces));

        ReportWindow window(LoadReportInput("Ada", m_folder.path(), *m_pieces, kToday));
        QCOMPARE(window.findChildren<QLabel *>("puzzlePicture").size(), 3);
    }

    void eachPuzzleHasTheKindOfItsOwnLine() {
        struct Case {
            const char *name;
            BookRecord record;
            QString kind;
        };
        const std::vector<Case> cases{
            {"queen alone", QueenMate(1, 1, 'x'), "queen"},
            {"rook alone", Puzzle(1, 1, {{"a8", 'C'}, {"b6", 'c'}, {"d4", 'r'}}, "4484 "), "rook"},
            {"queen and rook, the queen mates",
             Puzzle(1, 1, {{"a8", 'C'}, {"b6", 'c'}, {"d5", 'q'}, {"h7", 'r'}}, "5484 "),
             "two pieces"},
            {"the knight mates beside a queen",
             Puzzle(1, 1, {{"a8", 'C'}, {"b6", 'c'}, {"d5", 'k'}, {"h7", 'q'}}, "5473 "),
             "knight/bishop"},
            {"the bishop mates", Puzzle(1, 1, {{"a8", 'C'}, {"a6", 'c'}, {"d4", 'b'}}, "4475 "),
             "knight/bishop"},
            {"mate in two",
             Puzzle(1, 1, {{"a8", 'C'}, {"b6", 'c'}, {"d5", 'q'}}, "5474 8182 7472 "), "two moves"},
            {"Black's reply alone is no second move",
             Puzzle(1, 1, {{"a8", 'C'}, {"b6", 'c'}, {"d4", 'r'}}, "4484 8171 "), "rook"},
            {"a pawn alone", Puzzle(1, 1, {{"a8", 'C'}, {"a6", 'c'}, {"b6", 'p'}}, "6272 "), ""},
            {"no line", Puzzle(1, 1, {{"a8", 'C'}, {"b6", 'c'}, {"d5", 'q'}}, ""), ""},
        };
        for (const Case &c : cases)
            QVERIFY2(MateKindOf(c.record) == c.kind,
                     qPrintable(QString("%1: %2").arg(c.name, MateKindOf(c.record))));

        const ReportInput input = LoadReportInput("Ada", m_folder.path(), *m_pieces, kToday);
        QCOMPARE(input.mateKind({"Zorbly.txt", 1, 2}), QString("queen"));
        QCOMPARE(input.mateKind({"Zorbly.txt", 1, 9}), QString());
    }

    void badLinesAreLeftOutAndNamedOnceAtTheFoot() {
        const ReportInput input = LoadReportInput("Ada", m_folder.path(), *m_pieces, kToday);
        QCOMPARE(input.leftOut.notJson, 1);
        QCOMPARE(input.leftOut.newerVersion, 1);
        QCOMPARE(input.leftOut.cutShort, 1);
        QCOMPARE(input.leftOut.notUnderstood, 0);
        QCOMPARE(input.leftOut.unknownPuzzle, 2);
        QVERIFY(!input.summary.puzzles.count({"Zorbly.txt", 1, 9}));
        QVERIFY(!input.summary.puzzles.count({"Gone.txt", 1, 1}));

        ReportWindow window(LoadReportInput("Ada", m_folder.path(), *m_pieces, kToday));
        const auto footers = window.findChildren<QLabel *>("leftOut");
        QCOMPARE(footers.size(), 1);
        const QString text = footers.front()->text();
        for (const char *part : {"1 line that is not JSON", "1 line from a newer version",
                                 "1 line cut short", "2 lines about puzzles the books do not have"})
            QVERIFY2(text.count(part) == 1, qPrintable(text));
        QVERIFY2(!text.contains("does not understand"), qPrintable(text));
    }

    // A child who has not played yet sees the book of their level, all open,
    // and no foot.
    void aChildWithoutAJournalSeesTheBookOfTheirLevel() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Write(folder.filePath("level.txt"), "3\n");
        Write(folder.filePath("level-3.txt"),
              QByteArray::fromStdString(
                  FormatBook("100", {QueenMate(4, 1, 'x'), QueenMate(4, 2, 'x')})));
        Write(folder.filePath("Zorbly.txt"),
              QByteArray::fromStdString(FormatBook("100", {QueenMate(1, 1, 'x')})));
        const ReportInput input = LoadReportInput("Ben", folder.path(), *m_pieces, kToday);
        QCOMPARE(input.books.size(), std::size_t{1});
        QCOMPARE(input.books[0].file, std::string("level-3.txt"));
        QCOMPARE(input.books[0].book, 4);
        QCOMPARE(input.books[0].figures.open, 2);
        QVERIFY(input.summary.puzzles.empty());
        const std::unique_ptr<ReportWindow> window =
            MakeChildReport("Ben", folder.path(), *m_pieces);
        QCOMPARE(window->windowTitle(), QString("Report: Ben"));
        QVERIFY(window->findChildren<QLabel *>("leftOut").isEmpty());
    }
};

} // namespace zorbly

QTEST_MAIN(zorbly::ReportSourceTest)
#include "report_source_test.moc"
