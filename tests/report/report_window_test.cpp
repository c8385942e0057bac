// The report window as a grown-up sees it, from a journal made here: the
// books' figures, the charts' bars on the right days, the hardest puzzles
// with their pictures, the kinds of mate, and the PDF page drawn again.
#include "report/report_window.h"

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
#include <QtTest>

namespace zorbly {

namespace {

constexpr qint64 kDay = 86'400'000;
constexpr qint64 kToday = 1797343200000; // 2026-12-15 14:00 UTC

JournalRecord Event(JournalEvent event, qint64 time, int book = 0, int puzzle = 0) {
    JournalRecord record;
    record.event = event;
    record.timeMs = time;
    if (book > 0) {
        record.file = "Zorbly.txt";
        record.book = book;
        record.puzzle = puzzle;
    }
    return record;
}

// Three days ago: book 1 puzzle 1 at the first try, puzzle 2 after two
// misses (on e7 and c5). Today: book 2 puzzle 1 with Show Me.
std::vector<JournalRecord> AJournal() {
    std::vector<JournalRecord> records;
    qint64 t = kToday - 3 * kDay;
    records.push_back(Event(JournalEvent::SessionStart, t));
    records.push_back(Event(JournalEvent::Shown, t += 1000, 1, 1));
    JournalRecord done = Event(JournalEvent::Finished, t += 60'000, 1, 1);
    done.mark = " ";
    done.tries = 1;
    records.push_back(done);
    records.push_back(Event(JournalEvent::Shown, t += 1000, 1, 2));
    for (const char *square : {"e7", "c5"}) {
        JournalRecord miss = Event(JournalEvent::Click, t += 5000, 1, 2);
        miss.square = square;
        records.push_back(miss);
    }
    done = Event(JournalEvent::Finished, t += 5000, 1, 2);
    done.mark = " ";
    done.misses = 2;
    done.tries = 3;
    records.push_back(done);
    records.push_back(Event(JournalEvent::SessionEnd, t += 1000));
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

ReportInput AnInput(QStringList *pictured = nullptr) {
    ReportInput input;
    input.childName = "Ada";
    input.summary = SummariseJournal(AJournal());
    input.books = {{"Zorbly.txt", 1, 10, 8}, {"Zorbly.txt", 2, 10, 9}, {"Zorbly.txt", 3, 10, 10}};
    input.puzzlePicture = [pictured](const PuzzleKey &key, const PuzzleEffort &effort) {
        if (pictured)
            *pictured << QString("%1.%2:%3")
                             .arg(key.book)
                             .arg(key.puzzle)
                             .arg(QString::fromStdString(
                                 effort.missedSquares.empty() ? "" : effort.missedSquares.front()));
        QImage image(553, 457, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    };
    input.mateKind = [](const PuzzleKey &key) {
        return key.book == 1 ? QString("queen") : QString("rook");
    };
    input.nowMs = kToday;
    return input;
}

QString Cell(QTableWidget *table, int row, int column) {
    return table->item(row, column) ? table->item(row, column)->text() : QString();
}

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void eachBookShowsHowItsPuzzlesWent() {
        ReportWindow window(AnInput());
        auto *books = window.findChild<QTableWidget *>("books");
        QVERIFY(books);
        QCOMPARE(books->rowCount(), 3);
        const QStringList book1{Cell(books, 0, 0), Cell(books, 0, 1), Cell(books, 0, 2),
                                Cell(books, 0, 3), Cell(books, 0, 4)};
        QCOMPARE(book1, (QStringList{"Book 1", "1", "1", "0", "8"}));
        const QStringList book2{Cell(books, 1, 1), Cell(books, 1, 2), Cell(books, 1, 3),
                                Cell(books, 1, 4)};
        QCOMPARE(book2, (QStringList{"0", "0", "1", "9"}));
        QCOMPARE(Cell(books, 2, 4), QString("10"));
        auto *overview = window.findChild<QLabel *>("overview");
        QVERIFY(overview);
        QVERIFY2(overview->text().contains("3 puzzles done"), qPrintable(overview->text()));
        QVERIFY2(overview->text().contains("2 days"), qPrintable(overview->text()));
        QCOMPARE(window.windowTitle(), QString("Report: Ada"));
    }

    void theChartsPutEachDayOnItsBar() {
        ReportWindow window(AnInput());
        const std::vector<int> &puzzles = window.puzzlesPerDay();
        QCOMPARE(int(puzzles.size()), ReportWindow::kChartDays);
        QCOMPARE(puzzles.back(), 1);                            // today
        QCOMPARE(puzzles[ReportWindow::kChartDays - 1 - 3], 2); // three days ago
        QCOMPARE(std::accumulate(puzzles.begin(), puzzles.end(), 0), 3);
        // Today's session: 1 s, 30 s and 5 s between its events.
        QCOMPARE(window.minutesPerDay().back(), 36.0 / 60);
        auto *chart = window.findChild<QChartView *>("puzzlesChart");
        QVERIFY(chart);
        auto *series = qobject_cast<QBarSeries *>(chart->chart()->series().value(0));
        QVERIFY(series);
        QCOMPARE(series->barSets().value(0)->at(ReportWindow::kChartDays - 1), 1.0);
        QCOMPARE(series->barSets().value(0)->at(ReportWindow::kChartDays - 4), 2.0);
    }

    void theHardestPuzzlesComeWithTheirPicturesHardestFirst() {
        QStringList pictured;
        ReportWindow window(AnInput(&pictured));
        // Show Me weighs more than two misses; the first-try puzzle is not hard.
        QCOMPARE(pictured, (QStringList{"2.1:", "1.2:e7"}));
        const auto captions = window.findChildren<QLabel *>("puzzleCaption");
        QCOMPARE(captions.size(), 2);
        QVERIFY(captions[0]->text().contains("Book 2, puzzle 1"));
        QVERIFY(captions[1]->text().contains("2 misses"));
        QCOMPARE(window.findChildren<QLabel *>("puzzlePicture").size(), 2);
    }

    void kindsOfMateSayWhatGoesWell() {
        const std::vector<KindFigures> kinds = FiguresByKind(AnInput());
        QCOMPARE(int(kinds.size()), 2);
        QCOMPARE(kinds[0].kind, QString("queen"));
        QCOMPARE(kinds[0].finished, 2);
        QCOMPARE(kinds[0].firstTry, 1);
        QCOMPARE(kinds[1].kind, QString("rook"));
        QCOMPARE(kinds[1].firstTry, 0);
        ReportWindow window(AnInput());
        auto *table = window.findChild<QTableWidget *>("kinds");
        QVERIFY(table);
        QCOMPARE(Cell(table, 0, 2), QString("50 %"));
        QCOMPARE(Cell(table, 1, 3), QString("needs practice"));
    }

    // The days under the charts are written in the language shown.
    void theChartsDaysAreInTheLanguageShown() {
        const struct {
            const char *language;
            const char *span;
        } cases[] = {
            {"de", "18 Nov. bis 15 Dez."},
            {"fr", "18 nov. au 15 déc."},
            {"es", "18 nov al 15 dic"},
            {"en", "18 Nov to 15 Dec"},
        };
        const auto english = qScopeGuard([] { InstallLanguage("en", {}); });
        for (const auto &c : cases) {
            InstallLanguage(c.language, {QStringLiteral(ZORBLY_BUILD_TRANSLATIONS_DIR)});
            QCOMPARE(CurrentLanguage(), QString(c.language));
            ReportWindow window(AnInput());
            auto *span = window.findChild<QLabel *>("chartSpan");
            QVERIFY(span);
            QVERIFY2(span->text().contains(QString::fromUtf8(c.span)), qPrintable(span->text()));
        }
    }

    void aChildWithNoJournalYetGetsAnEmptyReportNotACrash() {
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
        QVERIFY(!window.saveAsPdf(dir.filePath("no-such-folder/x.pdf"), &error));
        QVERIFY(!error.isEmpty());
#ifdef ZORBLY_PDFTOPPM
        // Drawn again by another program: a white sheet with the report on it.
        QProcess draw;
        draw.start(ZORBLY_PDFTOPPM,
                   {"-png", "-r", "50", "-f", "1", "-l", "1", pdf, dir.filePath("page")});
        QVERIFY(draw.waitForFinished(60'000));
        QCOMPARE(draw.exitCode(), 0);
        QImage page;
        for (const QString &name : QDir(dir.path()).entryList({"page*.png"}))
            page.load(dir.filePath(name));
        QVERIFY(!page.isNull());
        QVERIFY(page.height() > page.width()); // A4 upright
        int ink = 0, green = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                ink += c.lightness() < 128 ? 1 : 0;
                green +=
                    c.green() > 100 && c.red() < 60 && c.blue() < 60 ? 1 : 0; // the pictures' board
            }
        QVERIFY2(ink > page.width(), "no text on the page");
        QVERIFY2(green > 100, "the hardest puzzles' pictures are not on the page");
#endif
    }
};

} // namespace zorbly

QTEST_MAIN(zorbly::ReportWindowTest)
#include "report_window_test.moc"
