// The report window as a grown-up sees it, from a journal made here: the
// books' figures, the charts' bars on the right days, the hardest puzzles
// with their pictures, the kinds of mate, and the PDF page drawn again.
#include "report/report_window.h"

#include "report/bar_chart.h"

#include "build_paths.h"
#include "language/language.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <cmath>

namespace zorbly {

namespace {

// Journal times are milliseconds since 1970, so a day is 24 * 60 * 60 * 1000 of them.
constexpr qint64 kDay = 86'400'000;
constexpr qint64 kToday = 1797343200000; // 2026-12-15 14:00 UTC

// Leaves file, book and puzzle at their defaults when no book is given, which is how the session's
// start records are made. The marks, tries and misses are left for the caller to fill in.
JournalRecord Event(JournalEvent event, qint64 time, int book = 0, int puzzle = 0) {
    JournalRecord record;
    record.event = event;
    record.timeMs = time;
    // Books count from 1, so 0 can stand for a record that belongs to no puzzle.
    if (book > 0) {
        record.file = "Zorbly.txt";
        record.book = book;
        record.puzzle = puzzle;
    }
    return record;
}

// Three days ago: book 1 puzzle 1 at the first try, puzzle 2 after two
// misses (on e7 and c5), puzzle 3 kept open after three misses, then solved
// at the first try when it came again. Today: book 2 puzzle 1 with Show Me.
std::vector<JournalRecord> AJournal() {
    // The records must go in by rising time. Each one moves t on as it is made, so a new event put
    // in the middle shifts those after it, and the gaps between them are what the minutes chart is
    // tested on.
    std::vector<JournalRecord> records;
    // 2026-12-12 14:00 UTC. The whole session adds up to 90 seconds, so it stays well inside that
    // one day.
    qint64 t = kToday - 3 * kDay;
    records.push_back(Event(JournalEvent::SessionStart, t));
    records.push_back(Event(JournalEvent::Shown, t += 1000, 1, 1));
    // Each call of Event gives a fresh record, so misses, tries and showedMe set for one puzzle do
    // not leak into the next when done is assigned again.
    JournalRecord done = Event(JournalEvent::Finished, t += 60'000, 1, 1);
    done.mark = " ";
    done.tries = 1;
    records.push_back(done);
    records.push_back(Event(JournalEvent::Shown, t += 1000, 1, 2));
    for (const char *square : {"e7", "c5"}) {
        JournalRecord miss = Event(JournalEvent::Click, t += 5000, 1, 2);
        // The order of the clicks matters: e7 comes first, and the test of the hardest puzzles
        // expects that square to reach the picture.
        miss.square = square;
        records.push_back(miss);
    }
    done = Event(JournalEvent::Finished, t += 5000, 1, 2);
    done.mark = " ";
    done.misses = 2;
    done.tries = 3;
    records.push_back(done);
    records.push_back(Event(JournalEvent::Shown, t += 1000, 1, 3));
    done = Event(JournalEvent::Finished, t += 5000, 1, 3);
    // The mark X is the kept-open finish. It must not count as a solve, so book 1 gives three
    // puzzles done from its four Finished records.
    done.mark = "X";
    done.misses = 3;
    done.tries = 4;
    records.push_back(done);
    records.push_back(Event(JournalEvent::Shown, t += 1000, 1, 3));
    done = Event(JournalEvent::Finished, t += 5000, 1, 3);
    done.mark = " ";
    done.tries = 1;
    records.push_back(done);
    records.push_back(Event(JournalEvent::SessionEnd, t += 1000));
    // 13:00 UTC today. This session has no SessionEnd record, so its minutes must come from the
    // events it does have.
    t = kToday - 3600'000;
    records.push_back(Event(JournalEvent::SessionStart, t));
    records.push_back(Event(JournalEvent::Shown, t += 1000, 2, 1));
    records.push_back(Event(JournalEvent::ShowMe, t += 30'000, 2, 1));
    done = Event(JournalEvent::Finished, t += 5000, 2, 1);
    done.mark = " ";
    done.showedMe = true;
    records.push_back(done);
    return records;
}

// Builds the whole input afresh for each test. When pictured is given, it collects one entry for
// each picture the window asks for, and it must outlive the window because the callback holds the
// bare pointer.
ReportInput AnInput(QStringList *pictured = nullptr) {
    ReportInput input;
    input.childName = "Ada";
    // The summary comes from the real journal code, while the books' figures below are typed by
    // hand. A change to AJournal therefore needs the same change in the figures: the five counts
    // of a book add up to its 10 puzzles, as 2 + 1 + 7 for book 1.
    input.summary = SummariseJournal(AJournal());
    // As the marks stand: book 1's three solved, book 2's one, book 3 not begun.
    input.books = {{"Zorbly.txt", 1, 10, {2, 1, 0, 0, 7}},
                   {"Zorbly.txt", 2, 10, {0, 0, 1, 0, 9}},
                   {"Zorbly.txt", 3, 10, {0, 0, 0, 0, 10}}};
    // An entry reads book.puzzle:square with the first missed square, as in 1.2:e7. Nothing
    // follows the colon when no square was missed.
    input.puzzlePicture = [pictured](const PuzzleKey &key, const PuzzleEffort &effort) {
        if (pictured)
            *pictured << QString("%1.%2:%3")
                             .arg(key.book)
                             .arg(key.puzzle)
                             .arg(QString::fromStdString(
                                 effort.missedSquares.empty() ? "" : effort.missedSquares.front()));
        QImage image(553, 457, QImage::Format_RGB32);
        // Qt's dark green is red 0, green 128, blue 0. The PDF test looks for this colour on the
        // drawn page, so another fill here needs other limits there.
        image.fill(Qt::darkGreen);
        return image;
    };
    // The kind depends on the book alone, so the three puzzles of book 1 fall under queen and the
    // one of book 2 under rook.
    input.mateKind = [](const PuzzleKey &key) {
        return key.book == 1 ? QString("queen") : QString("rook");
    };
    // A fixed now keeps the days of the charts and the date on the page the same whenever the
    // tests run.
    input.nowMs = kToday;
    return input;
}

// A table gives a null item for a cell that was never filled. An empty string then makes the
// comparison fail with a readable message instead of crashing the run.
QString Cell(QTableWidget *table, int row, int column) {
    return table->item(row, column) ? table->item(row, column)->text() : QString();
}

} // namespace

// Each slot is a test of its own with its own window, and it finds the widgets by their object
// names, so renaming one in the window breaks the test here. The language installed is the one
// thing the tests share.
class ReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void eachBookShowsHowItsPuzzlesWent() {
        ReportWindow window(AnInput());
        auto *books = window.findChild<QTableWidget *>("books");
        // A failed QVERIFY leaves the test at once, so the pointer is not used when the table is
        // missing.
        QVERIFY(books);
        QCOMPARE(books->rowCount(), 3);
        QCOMPARE(books->columnCount(), 6);
        // Gathers a whole row, so that a failure shows the differing cell and its place in the
        // row.
        const auto row = [books](int r) {
            QStringList cells;
            for (int column = 0; column < books->columnCount(); ++column)
                cells << Cell(books, r, column);
            return cells;
        };
        // With one file of books the name is just the number. The other cells are the size 10 and
        // then the counts from AnInput.
        QCOMPARE(row(0), (QStringList{"Book 1", "10", "2", "1", "0", "7"}));
        QCOMPARE(row(1), (QStringList{"Book 2", "10", "0", "0", "1", "9"}));
        QCOMPARE(row(2), (QStringList{"Book 3", "10", "0", "0", "0", "10"}));
        auto *overview = window.findChild<QLabel *>("overview");
        QVERIFY(overview);
        // Puzzles done are the solves the chart counts: the kept-open finish
        // is none.
        QVERIFY2(overview->text().contains("4 puzzles done"), qPrintable(overview->text()));
        // The journal has sessions on two days, three days ago and today.
        QVERIFY2(overview->text().contains("2 days"), qPrintable(overview->text()));
        QCOMPARE(window.windowTitle(), QString("Report: Ada"));
    }

    void theChartsPutEachDayOnItsBar() {
        ReportWindow window(AnInput());
        // A reference into the window, so the window has to stay alive for the rest of the test.
        const std::vector<int> &puzzles = window.puzzlesPerDay();
        QCOMPARE(int(puzzles.size()), ReportWindow::kChartDays);
        QCOMPARE(puzzles.back(), 1);                            // today
        QCOMPARE(puzzles[ReportWindow::kChartDays - 1 - 3], 3); // three days ago
        // 1 today and 3 three days ago already make 4, so the sum shows that no other day got a
        // solve.
        QCOMPARE(std::accumulate(puzzles.begin(), puzzles.end(), 0), 4);
        auto *span = window.findChild<QLabel *>("chartSpan");
        QVERIFY(span);
        QVERIFY2(span->text().contains("4 puzzles done"), qPrintable(span->text()));
        // Today's session: 1 s, 30 s and 5 s between its events.
        QCOMPARE(window.minutesPerDay().back(), 36.0 / 60);
        auto *chart = window.findChild<QChartView *>("puzzlesChart");
        QVERIFY(chart);
        // value(0) gives null for a chart without series, and the cast gives null for another kind
        // of series. Both end at the check below.
        auto *series = qobject_cast<QBarSeries *>(chart->chart()->series().value(0));
        QVERIFY(series);
        // The bars drawn must hold the same figures as puzzlesPerDay, with today at the last index
        // and three days ago three places before it.
        QCOMPARE(series->barSets().value(0)->at(ReportWindow::kChartDays - 1), 1.0);
        QCOMPARE(series->barSets().value(0)->at(ReportWindow::kChartDays - 4), 3.0);
        // A count axis marks whole numbers only.
        const auto axes = chart->chart()->axes(Qt::Vertical);
        QCOMPARE(axes.size(), 1);
        auto *axis = qobject_cast<QValueAxis *>(axes.front());
        QVERIFY(axis);
        QVERIFY(axis->max() >= 3);
        // There is one step fewer than there are ticks. From 0 to 3 with 4 ticks the step is 1;
        // with 3 ticks it would be 1.5, and the comparison with its rounded value would fail.
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        QCOMPARE(step, std::round(step));
        QCOMPARE(axis->min(), 0.0);
    }

    void countAxesStepByWholeNumbers() {
        // The list takes in an empty chart (0), a value that is not whole (99.5, which needs a top
        // of at least 100) and counts too large for steps of 1.
        for (const double most : {0.0, 1.0, 2.0, 3.0, 7.0, 11.0, 56.0, 99.5, 1234.0}) {
            const WholeNumberAxis axis = WholeNumberAxisFor(most);
            QVERIFY2(axis.top >= most, qPrintable(QString::number(most)));
            // At least 2 ticks also keeps the division below from being by zero. For 7, steps of 1
            // would need 8 ticks, one too many; a top of 8 with 5 ticks passes, as its step is 2
            // and 8 is less than 14.
            QVERIFY(axis.ticks >= 2 && axis.ticks <= 7);
            QCOMPARE(axis.top % (axis.ticks - 1), 0);
            // Not much more than needed: the tallest bar fills over half.
            QVERIFY2(most <= 1 || axis.top < 2 * most, qPrintable(QString::number(most)));
        }
    }

    void booksOfSeveralLevelsAreNamedAsTheCornerNamesThem() {
        ReportInput input = AnInput();
        // Three different files in one report. A bare "Book 1" would then be ambiguous, so the
        // name must say which file it belongs to: the first book, a numbered level, or the file's
        // own name when it is neither.
        input.books = {
            {"Zorbly.txt", 1, 10, {}}, {"level-2.txt", 3, 10, {}}, {"my-own.txt", 1, 10, {}}};
        ReportWindow window(input);
        auto *books = window.findChild<QTableWidget *>("books");
        QVERIFY(books);
        QCOMPARE(Cell(books, 0, 0), QString("The first book, book 1"));
        QCOMPARE(Cell(books, 1, 0), QString("Level 2, book 3"));
        QCOMPARE(Cell(books, 2, 0), QString("my-own.txt, book 1"));
    }

    void thePageSaysTheLevelTheDateAndTheProgram() {
        ReportInput input = AnInput();
        input.level = 2;
        ReportWindow window(input);
        auto *info = window.findChild<QLabel *>("pageInfo");
        QVERIFY(info);
        // The month is written out in full here, unlike the short form under the charts.
        for (const QString &part : {QString("Level 2"), QString("15 December 2026"),
                                    QString("Zorbly Chess ") + ZORBLY_VERSION_TEXT})
            QVERIFY2(info->text().contains(part), qPrintable(info->text()));
        input.level = -1; // not known: no level named
        ReportWindow unknown(input);
        QVERIFY(!unknown.findChild<QLabel *>("pageInfo")->text().contains("Level"));
    }

    void sharesAreRoundedNotCut() {
        const struct {
            // 4 of 6 is 66.7 and gives 67, where cutting would give 66. 1 of 8 is 12.5 and goes up
            // to 13. A whole of 0 must give 0 and not divide.
            int part, whole, percent;
        } cases[] = {{4, 6, 67}, {2, 3, 67}, {1, 3, 33}, {1, 8, 13}, {0, 5, 0}, {3, 0, 0}};
        for (const auto &c : cases)
            QCOMPARE(RoundedPercent(c.part, c.whole), c.percent);
    }

    void theHardestPuzzlesComeWithTheirPicturesHardestFirst() {
        QStringList pictured;
        // The pictures are asked for while the window is being built, so pictured is complete on
        // the next line. Book 1's puzzle 3 is not asked for, although its kept-open finish has
        // three misses.
        ReportWindow window(AnInput(&pictured));
        // Show Me weighs more than two misses; the first-try puzzle is not hard.
        QCOMPARE(pictured, (QStringList{"2.1:", "1.2:e7"}));
        const auto captions = window.findChildren<QLabel *>("puzzleCaption");
        // The count is checked first because the next lines index into the list.
        QCOMPARE(captions.size(), 2);
        QVERIFY(captions[0]->text().contains("Book 2, puzzle 1"));
        QVERIFY(captions[1]->text().contains("2 misses"));
        QCOMPARE(window.findChildren<QLabel *>("puzzlePicture").size(), 2);
    }

    void kindsOfMateSayWhatGoesWell() {
        const std::vector<KindFigures> kinds = FiguresByKind(AnInput());
        QCOMPARE(int(kinds.size()), 2);
        QCOMPARE(kinds[0].kind, QString("queen"));
        QCOMPARE(kinds[0].finished, 3);
        // Puzzle 1, and puzzle 3 when it came again. Puzzle 2 took three tries.
        QCOMPARE(kinds[0].firstTry, 2);
        QCOMPARE(kinds[1].kind, QString("rook"));
        QCOMPARE(kinds[1].firstTry, 0);
        ReportWindow window(AnInput());
        auto *table = window.findChild<QTableWidget *>("kinds");
        QVERIFY(table);
        QCOMPARE(Cell(table, 0, 2), QString("67 %")); // 2 of 3, rounded
        QCOMPARE(Cell(table, 1, 4), QString("needs practice"));
    }

    // The days under the charts are written in the language shown.
    void theChartsDaysAreInTheLanguageShown() {
        const struct {
            const char *language;
            // The first and last day of the charts. 18 November to 15 December is 28 days with
            // both ends counted.
            const char *span;
        } cases[] = {
            {"de", "18 Nov. bis 15 Dez."},
            {"fr", "18 nov. au 15 déc."},
            {"es", "18 nov al 15 dic"},
            {"en", "18 Nov to 15 Dec"},
        };
        // Puts English back even when a check fails and leaves the test halfway. The tests that
        // run after this one compare English texts.
        const auto english = qScopeGuard([] { InstallLanguage("en", {}); });
        for (const auto &c : cases) {
            InstallLanguage(c.language, {QStringLiteral(ZORBLY_BUILD_TRANSLATIONS_DIR)});
            // Shows a translation that did not load as just that, before it turns up as a wrong
            // date text.
            QCOMPARE(CurrentLanguage(), QString(c.language));
            // Built after the switch, so its texts are made in the new language.
            ReportWindow window(AnInput());
            auto *span = window.findChild<QLabel *>("chartSpan");
            QVERIFY(span);
            QVERIFY2(span->text().contains(QString::fromUtf8(c.span)), qPrintable(span->text()));
        }
    }

    void aChildWithNoJournalYetGetsAnEmptyReportNotACrash() {
        // No name, books, summary or callbacks are set. The window has to manage without them, and
        // its title drops the colon and the name.
        ReportInput input;
        input.nowMs = kToday;
        ReportWindow window(input);
        QCOMPARE(window.windowTitle(), QString("Report"));
        QCOMPARE(std::accumulate(window.puzzlesPerDay().begin(), window.puzzlesPerDay().end(), 0),
                 0);
        QVERIFY(window.findChild<QWidget *>("hardest"));
    }

    void savedAsPdfItIsAPrintablePage() {
        QTemporaryDir dir;
        ReportWindow window(AnInput());
        window.show();
        const QString pdf = dir.filePath("Ada report.pdf");
        QString error;
        QVERIFY2(window.saveAsPdf(pdf, &error), qPrintable(error));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
        // A folder that does not exist makes the saving fail. The caller must get false and a
        // reason it can show.
        QVERIFY(!window.saveAsPdf(dir.filePath("no-such-folder/x.pdf"), &error));
        QVERIFY(!error.isEmpty());
#ifdef ZORBLY_PDFTOPPM
        // Drawn again by another program: a white sheet with the report on it.
        QProcess draw;
        // Draws page 1 alone. At 50 dots an inch an upright A4 sheet is about 413 by 585 pixels,
        // enough to tell colours apart and quick to go through.
        draw.start(ZORBLY_PDFTOPPM,
                   {"-png", "-r", "50", "-f", "1", "-l", "1", pdf, dir.filePath("page")});
        // Also false when the program cannot be started, so the exit code is read only after a
        // real run.
        QVERIFY(draw.waitForFinished(60'000));
        QCOMPARE(draw.exitCode(), 0);
        QImage page;
        // The drawing program adds the page number to the name, with as many digits as the page
        // count needs, so the name is matched by a pattern.
        for (const QString &name : QDir(dir.path()).entryList({"page*.png"}))
            page.load(dir.filePath(name));
        QVERIFY(!page.isNull());
        QVERIFY(page.height() > page.width()); // A4 upright
        int ink = 0, green = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                ink += c.lightness() < 128 ? 1 : 0;
                // The limits leave room around 0, 128, 0 for slight shifts of colour on the way
                // through the PDF.
                green +=
                    c.green() > 100 && c.red() < 60 && c.blue() < 60 ? 1 : 0; // the pictures' board
            }
        QVERIFY2(ink > page.width(), "no text on the page");
        QVERIFY2(green > 100, "the hardest puzzles' pictures are not on the page");
#endif
    }
};

} // namespace zorbly

// Makes the application object that widgets need and runs the slots in the order they are
// declared. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(zorbly::ReportWindowTest)
#include "report_window_test.moc"
