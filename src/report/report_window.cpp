/*
 * Turns one ReportInput into a scrolling report page and, on request, a PDF of it. The constructor
 * spreads the journal's day figures over a fixed run of days ending today, then builds the page
 * once; the section functions each return one widget for makePage to stack. Days are whole numbers
 * counted from 1 January 1970 at the input's UTC offset, so bars, captions and the "Made on" date
 * agree. Saving borrows the live page, resizes it, paints it strip by strip and hands it back to
 * the scroll area.
 */
#include "report/report_window.h"

#include "language/language.h"
#include "report/bar_chart.h"
#include "settings/settings.h"
#include "widgets/style.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace zorbly {
namespace {

// A day as the language shown writes it: "15 Dec", "15 Dez.", "15 déc.".
QString DayText(const QDate &date, bool withMonth = true) {
    return QLocale(CurrentLanguage())
        .toString(date, withMonth ? QStringLiteral("d MMM") : QStringLiteral("d"));
}

constexpr std::int64_t kDayMs = 86'400'000;

// The number of the local day a time falls in, rounded down also before 1970. Division in C++
// rounds towards zero, so a negative remainder takes one more off: time 0 at offset -60 is
// -3,600,000 ms local, which divides to 0 and becomes day -1, 31 December 1969.
int DayOf(qint64 timeMs, int utcOffsetMinutes) {
    const qint64 local = timeMs + qint64{utcOffsetMinutes} * 60'000;
    return static_cast<int>(local / kDayMs - (local % kDayMs < 0 ? 1 : 0));
}

// The inverse of DayOf. It works on calendar days alone, so no time zone or clock change can shift
// the date.
QDate DateOfDay(int day) {
    return QDate(1970, 1, 1).addDays(day);
}

// "1 puzzle", "3 puzzles": English has no plural forms without a loaded
// translation, so the two forms are chosen here and each is translated.
QString Counted(int n, const char *one, const char *many) {
    // Zero takes the plural form. The texts arrive as variables, so callers wrap them in
    // QT_TR_NOOP for the translation tools to find them.
    return n == 1 ? ReportWindow::tr(one) : ReportWindow::tr(many).arg(n);
}

// Rounds to whole minutes before choosing the form, so 3,570 seconds (59.5 minutes) becomes 60 and
// reads "1 h 00 min", never "60 min".
QString Duration(double seconds) {
    const long minutes = std::lround(seconds / 60);
    if (minutes < 60)
        return ReportWindow::tr("%1 min").arg(minutes);
    return ReportWindow::tr("%1 h %2 min")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QLabel *Heading(const QString &text) {
    auto *label = new QLabel(text);
    QFont font = label->font();
    // A multiple of the label's own font, so that headings follow the size the application uses.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A read-only table that cannot be selected or focused. Both scroll bars are off, so the caller
// has to fill the cells and then call FitHeight, or rows may be cut off out of reach.
QTableWidget *Table(const QStringList &headers, int rows) {
    auto *table = new QTableWidget(rows, static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

void SetCell(QTableWidget *table, int row, int column, const QString &text) {
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(column == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                       : Qt::Alignment(Qt::AlignCenter));
    // The table owns the item from here on.
    table->setItem(row, column, item);
}

// A table shows every row without a scroll bar of its own: the page scrolls.
void FitHeight(QTableWidget *table) {
    table->resizeColumnsToContents();
    // The header's size hint is used because the table has not been shown yet and its real
    // geometry is not settled. The frame counts twice, for the top and the bottom edge.
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
}

// A chart from the charts module; without the module (a broken install)
// its title stands in its place, and the rest of the report is whole.
QWidget *BarChart(const QString &title, const QString &setName, const QList<qreal> &values,
                  const QStringList &labels, const QColor &colour, bool wholeNumbers = false) {
    BarChartData data{title, setName, values, labels, colour};
    data.wholeNumbers = wholeNumbers;
    if (QWidget *chart = MakeBarChart(data))
        return chart;
    auto *missing = new QLabel(title);
    missing->setAlignment(Qt::AlignCenter);
    missing->setMinimumHeight(300);
    // The reason for the failure stays within reach without taking up room in the report.
    missing->setToolTip(BarChartModuleProblem());
    return missing;
}

QString Number(int n) {
    return QString::number(n);
}

} // namespace

// The 100.0 makes the division a floating-point one: 2 of 3 gives 66.67 and so 67. With nothing to
// divide by the answer is 0.
int RoundedPercent(int part, int whole) {
    return whole > 0 ? static_cast<int>(std::lround(part * 100.0 / whole)) : 0;
}

QString LevelNameOfFile(const std::string &file) {
    // The corner's own words for its levels.
    if (file == "Zorbly.txt")
        return QCoreApplication::translate("zorbly::CornerWindow", "The first book");
    // Stays 0 unless the name is exactly "level-", one digit from 1 to 9 and ".txt". The length is
    // compared first, so reading position 6 and comparing from position 7 stay inside the string.
    int level = 0;
    if (file.size() == std::string("level-1.txt").size() && file.rfind("level-", 0) == 0 &&
        file.compare(7, 4, ".txt") == 0 && file[6] >= '1' && file[6] <= '9')
        level = file[6] - '0';
    // A digit above kLevelCount is no level of this program; such a file is shown by its plain
    // name, like any other unknown file.
    if (level >= 1 && level <= kLevelCount)
        return QCoreApplication::translate("zorbly::CornerWindow", "Level %1").arg(level);
    return QString::fromStdString(file);
}

// Groups the puzzles of the journal's summary by kind of mate. A puzzle that is not in the summary
// counts nowhere, not even as open. The list comes out sorted by the kind's shown text, because
// the map is keyed by it.
std::vector<KindFigures> FiguresByKind(const ReportInput &input) {
    std::map<QString, KindFigures> kinds;
    if (!input.mateKind)
        return {};
    for (const auto &[key, effort] : input.summary.puzzles) {
        const QString kind = input.mateKind(key);
        // An empty kind means the puzzle could not be classed.
        if (kind.isEmpty())
            continue;
        KindFigures &figures = kinds[kind];
        figures.kind = kind;
        // Finished needs both the solve and a record of how it was solved; a puzzle lacking either
        // counts as open. firstTry therefore never exceeds finished, which keeps the share in
        // makeKinds at 100 or below.
        if (!effort.solved || !effort.solvedHow) {
            ++figures.open;
            continue;
        }
        ++figures.finished;
        figures.firstTry += *effort.solvedHow == PuzzleOutcome::FirstTry ? 1 : 0;
    }
    std::vector<KindFigures> list;
    for (auto &[kind, figures] : kinds)
        list.push_back(figures);
    return list;
}

// The input is moved into m_input, so the body must read m_input and not the emptied parameter.
ReportWindow::ReportWindow(ReportInput input, QWidget *parent)
    : QWidget(parent), m_input(std::move(input)) {
    setWindowTitle(m_input.childName.isEmpty() ? tr("Report")
                                               : tr("Report: %1").arg(m_input.childName));
    const int today = DayOf(m_input.nowMs, m_input.utcOffsetMinutes);
    m_minutes.assign(kChartDays, 0);
    m_puzzles.assign(kChartDays, 0);
    for (const DayFigures &day : m_input.summary.days) {
        // Today gets the last index and older days lower ones: with 28 days today is 27, 27 days
        // ago is 0, and 28 days ago would be -1. Days before the span, and days after today, are
        // left out of the charts but still count in the overview's totals.
        const int index = kChartDays - 1 - (today - day.day);
        if (index < 0 || index >= kChartDays)
            continue;
        m_minutes[static_cast<std::size_t>(index)] = day.secondsPlayed / 60;
        m_puzzles[static_cast<std::size_t>(index)] = day.puzzlesSolved;
    }

    // Only after m_minutes and m_puzzles are filled: makeCharts reads them, and the page is not
    // rebuilt later.
    m_page = makePage();
    m_scroll = new QScrollArea;
    // The scroll area takes ownership of the page; m_page is kept for saveAsPdf. Being resizable,
    // it stretches the page to the viewport's width.
    m_scroll->setWidget(m_page);
    m_scroll->setWidgetResizable(true);
    auto *save = new QPushButton(tr("Save as PDF..."));
    save->setObjectName("savePdf");
    connect(save, &QPushButton::clicked, this, &ReportWindow::askAndSavePdf);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    layout->addLayout(buttons);
    resize(900, 720);
}

// Stacks the sections from top to bottom. Kinds of mate and the footer appear only when they have
// something to say; the other sections are always there, even when empty.
QWidget *ReportWindow::makePage() {
    auto *page = new QWidget;
    page->setObjectName("reportPage");
    SetGround(page, Qt::white);
    auto *layout = new QVBoxLayout(page);
    const QString who = m_input.childName.isEmpty() ? tr("How the puzzles are going")
                                                    : tr("How %1 is doing").arg(m_input.childName);
    layout->addWidget(Heading(who));
    // A negative level leaves the text empty and so drops "Playing now". Level 0 is the first
    // book; level 3 becomes "level-3.txt". Going through the file name gives the same wording as
    // the book table.
    const QString level = m_input.level < 0 ? QString()
                          : m_input.level == 0
                              ? LevelNameOfFile("Zorbly.txt")
                              : LevelNameOfFile("level-" + std::to_string(m_input.level) + ".txt");
    const QString made =
        tr("Made on %1 by Zorbly Chess %2.")
            .arg(QLocale(CurrentLanguage())
                     .toString(DateOfDay(DayOf(m_input.nowMs, m_input.utcOffsetMinutes)),
                               QStringLiteral("d MMMM yyyy")),
                 QStringLiteral(ZORBLY_VERSION));
    auto *info = new QLabel(level.isEmpty() ? made : tr("Playing now: %1. %2").arg(level, made));
    info->setObjectName("pageInfo");
    layout->addWidget(info);

    // Puzzles done are the solves the charts count, day by day.
    const int done = m_input.summary.PuzzlesSolved();
    const QString days = Counted(static_cast<int>(m_input.summary.days.size()),
                                 QT_TR_NOOP("Played on 1 day"), QT_TR_NOOP("Played on %1 days"));
    const QString puzzles =
        Counted(done, QT_TR_NOOP("1 puzzle done"), QT_TR_NOOP("%1 puzzles done"));
    auto *overview = new QLabel(
        tr("%1, %2 in all; %3.").arg(days, Duration(m_input.summary.SecondsPlayed()), puzzles));
    overview->setObjectName("overview");
    layout->addWidget(overview);

    layout->addWidget(Heading(tr("Books")));
    layout->addWidget(makeBookTable());
    layout->addWidget(Heading(tr("The last four weeks")));
    layout->addWidget(makeCharts());
    layout->addWidget(Heading(tr("The hardest puzzles")));
    layout->addWidget(makeHardest());
    // makeKinds works the figures out again. The mateKind that LoadReportInput supplies remembers
    // each puzzle's kind, so the second pass does not class the puzzles anew.
    const std::vector<KindFigures> kinds = FiguresByKind(m_input);
    if (!kinds.empty()) {
        layout->addWidget(Heading(tr("Kinds of mate")));
        layout->addWidget(makeKinds());
    }
    // Takes up the spare height when the window is taller than the page, so the sections stay
    // together at the top.
    layout->addStretch();
    if (m_input.leftOut.any())
        layout->addWidget(makeFooter());
    return page;
}

// One row for each book number of each file, in the input's order. The headers and the cells are
// added in the same order and under the same conditions; a new column has to be put into both.
QWidget *ReportWindow::makeBookTable() {
    // While all rows come from one file, "Book 2" is clear enough; with several files the level's
    // name goes in front.
    bool oneFile = true;
    bool unrecorded = false;
    for (const ReportBook &book : m_input.books) {
        oneFile = oneFile && book.file == m_input.books.front().file;
        unrecorded = unrecorded || book.figures.solvedUnrecorded > 0;
    }
    QStringList headers{tr("Book"), tr("Puzzles"), tr("At the first try"), tr("After a miss"),
                        tr("With Show Me")};
    // Puzzles solved where the journal cannot say how (lines lost, or solved
    // before the journal was kept) get their own column, only when there are.
    if (unrecorded)
        headers << tr("Solved, not in the journal");
    headers << tr("Still open");
    QTableWidget *table = Table(headers, static_cast<int>(m_input.books.size()));
    table->setObjectName("books");
    for (int row = 0; row < static_cast<int>(m_input.books.size()); ++row) {
        const ReportBook &book = m_input.books[static_cast<std::size_t>(row)];
        const BookFigures &counts = book.figures;
        const QString name = oneFile
                                 ? tr("Book %1").arg(book.book)
                                 : tr("%1, book %2").arg(LevelNameOfFile(book.file)).arg(book.book);
        // Counted up rather than fixed, because the optional column moves "Still open" from column
        // 5 to column 6.
        int column = 0;
        SetCell(table, row, column++, name);
        SetCell(table, row, column++, Number(book.puzzles));
        SetCell(table, row, column++, Number(counts.firstTry));
        SetCell(table, row, column++, Number(counts.withMisses));
        SetCell(table, row, column++, Number(counts.withShowMe));
        if (unrecorded)
            SetCell(table, row, column++, Number(counts.solvedUnrecorded));
        SetCell(table, row, column++, Number(counts.open));
    }
    FitHeight(table);
    return table;
}

QWidget *ReportWindow::makeCharts() {
    const int today = DayOf(m_input.nowMs, m_input.utcOffsetMinutes);
    QStringList labels;
    QList<qreal> minutes, puzzles;
    for (int i = 0; i < kChartDays; ++i) {
        // Runs the constructor's index backwards, so bar i gets the date its figures were stored
        // under: i = 27 of 28 is today, i = 0 is 27 days earlier.
        const QDate date = DateOfDay(today - (kChartDays - 1 - i));
        // The day of the month under each bar, the month's name on its first
        // day and on the first bar (28 days never show one number twice).
        labels << DayText(date, i == 0 || date.day() == 1);
        minutes << m_minutes[static_cast<std::size_t>(i)];
        puzzles << m_puzzles[static_cast<std::size_t>(i)];
    }
    auto *charts = new QWidget;
    auto *layout = new QHBoxLayout(charts);
    QWidget *time =
        BarChart(tr("Minutes played"), tr("minutes"), minutes, labels, QColor(58, 123, 213));
    time->setObjectName("minutesChart");
    // Whole numbers make the axis avoid half puzzles: a best day of 7 gives an axis up to 8 in
    // steps of 2.
    QWidget *done = BarChart(tr("Puzzles done"), tr("puzzles"), puzzles, labels,
                             QColor(76, 175, 80), /*wholeNumbers=*/true);
    done->setObjectName("puzzlesChart");
    layout->addWidget(time);
    layout->addWidget(done);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(charts);
    // The charts' own totals, so that they can be set beside the overview.
    double shownMinutes = 0;
    int shownPuzzles = 0;
    for (int i = 0; i < kChartDays; ++i) {
        shownMinutes += m_minutes[static_cast<std::size_t>(i)];
        shownPuzzles += m_puzzles[static_cast<std::size_t>(i)];
    }
    // Duration takes seconds, hence the 60. These totals fall short of the overview's when there
    // was play before the first bar.
    auto *span = new QLabel(
        tr("%1 to %2, today on the right: %3 and %4.")
            .arg(DayText(DateOfDay(today - (kChartDays - 1))), DayText(DateOfDay(today)),
                 Counted(shownPuzzles, QT_TR_NOOP("1 puzzle done"), QT_TR_NOOP("%1 puzzles done")),
                 Duration(shownMinutes * 60)));
    span->setObjectName("chartSpan");
    span->setAlignment(Qt::AlignHCenter);
    column->addWidget(span);
    return box;
}

QWidget *ReportWindow::makeHardest() {
    auto *box = new QWidget;
    box->setObjectName("hardest");
    auto *grid = new QGridLayout(box);
    const std::vector<PuzzleKey> hardest = m_input.summary.Hardest(10);
    // An explicit sentence instead of an empty grid, so that the section does not look broken.
    if (hardest.empty()) {
        grid->addWidget(
            new QLabel(tr("None yet: every puzzle played so far was found at the first try.")), 0,
            0);
        return box;
    }
    constexpr int kColumns = 5;
    for (int i = 0; i < static_cast<int>(hardest.size()); ++i) {
        const PuzzleKey &key = hardest[static_cast<std::size_t>(i)];
        // Relies on Hardest returning only keys of summary.puzzles; at() throws for any other.
        const PuzzleEffort &effort = m_input.summary.puzzles.at(key);
        auto *cell = new QWidget;
        auto *column = new QVBoxLayout(cell);
        column->setContentsMargins(4, 4, 4, 4);
        // The picture is null when no painter was given, the puzzle is not in the books or the
        // board could not be drawn. The cell then holds its caption alone.
        const QImage picture =
            m_input.puzzlePicture ? m_input.puzzlePicture(key, effort) : QImage();
        if (!picture.isNull()) {
            auto *image = new QLabel;
            image->setObjectName("puzzlePicture");
            image->setPixmap(
                QPixmap::fromImage(picture.scaledToWidth(150, Qt::SmoothTransformation)));
            column->addWidget(image);
        }
        QString text = tr("Book %1, puzzle %2").arg(key.book).arg(key.puzzle);
        text += "\n" + Counted(effort.misses, QT_TR_NOOP("1 miss"), QT_TR_NOOP("%1 misses"));
        if (effort.showMes > 0)
            text += "\n" + Counted(effort.showMes, QT_TR_NOOP("Show Me once"),
                                   QT_TR_NOOP("Show Me %1 times"));
        auto *caption = new QLabel(text);
        caption->setObjectName("puzzleCaption");
        column->addWidget(caption);
        // Fills row by row: the eighth puzzle, i = 7, goes to row 1, column 2.
        grid->addWidget(cell, i / kColumns, i % kColumns);
    }
    return box;
}

QWidget *ReportWindow::makeKinds() {
    const std::vector<KindFigures> kinds = FiguresByKind(m_input);
    QTableWidget *table = Table({tr("Kind of mate"), tr("Done"), tr("At the first try"),
                                 tr("Still open"), tr("How it goes")},
                                static_cast<int>(kinds.size()));
    table->setObjectName("kinds");
    for (int row = 0; row < static_cast<int>(kinds.size()); ++row) {
        const KindFigures &kind = kinds[static_cast<std::size_t>(row)];
        // The share is of finished puzzles only, and the wording goes by the rounded figure the
        // reader sees: 16 of 23 is 69.6, shown as 70 % and so "goes well". A kind with nothing
        // finished has a share of 0.
        const int share = RoundedPercent(kind.firstTry, kind.finished);
        SetCell(table, row, 0, kind.kind);
        SetCell(table, row, 1, QString::number(kind.finished));
        SetCell(table, row, 2, tr("%1 %").arg(share));
        SetCell(table, row, 3, QString::number(kind.open));
        SetCell(table, row, 4,
                share >= 70   ? tr("goes well")
                : share >= 40 ? tr("getting there")
                              : tr("needs practice"));
    }
    FitHeight(table);
    return table;
}

// Names only the counts above zero. The caller asks leftOut.any() first, so the label is not made
// when nothing was left out.
QWidget *ReportWindow::makeFooter() {
    const ReportLeftOut &out = m_input.leftOut;
    QStringList parts;
    if (out.notJson > 0)
        parts << Counted(out.notJson, QT_TR_NOOP("1 line that is not JSON"),
                         QT_TR_NOOP("%1 lines that are not JSON"));
    if (out.newerVersion > 0)
        parts << Counted(out.newerVersion, QT_TR_NOOP("1 line from a newer version"),
                         QT_TR_NOOP("%1 lines from a newer version"));
    if (out.cutShort > 0)
        parts << Counted(out.cutShort, QT_TR_NOOP("1 line cut short"),
                         QT_TR_NOOP("%1 lines cut short"));
    if (out.notUnderstood > 0)
        parts << Counted(out.notUnderstood, QT_TR_NOOP("1 line this version does not understand"),
                         QT_TR_NOOP("%1 lines this version does not understand"));
    if (out.unknownPuzzle > 0)
        parts << Counted(out.unknownPuzzle,
                         QT_TR_NOOP("1 line about a puzzle the books do not have"),
                         QT_TR_NOOP("%1 lines about puzzles the books do not have"));
    QString said;
    if (!parts.isEmpty())
        said = tr("Left out of this report from the journal: %1.").arg(parts.join(tr("; ")));
    // Trimming removes the leading space when no lines were counted and this sentence stands
    // alone.
    if (!out.unread.isEmpty())
        said = (said + QLatin1Char(' ') + tr("The journal was not read: %1.").arg(out.unread))
                   .trimmed();
    auto *footer = new QLabel(said);
    footer->setObjectName("leftOut");
    // Wrapping makes the label's height depend on its width, and the page's with it; saveAsPdf
    // asks the layout for its height at the chosen width for that reason.
    footer->setWordWrap(true);
    QFont font = footer->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    footer->setFont(font);
    return footer;
}

// Paints the live page into the file at path. Returns false on failure and then fills *error, if
// given. Both early returns come before the page is resized, so only the full run has a size to
// restore.
bool ReportWindow::saveAsPdf(const QString &path, QString *error) {
    QPdfWriter writer(path);
    if (!writer.setPageSize(QPageSize(QPageSize::A4))) {
        if (error)
            *error = tr("The page size cannot be set.");
        return false;
    }
    // Resolution and margins come before the paint area is read below, as they decide its size in
    // pixels.
    writer.setResolution(150);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setTitle(windowTitle());
    writer.setCreator("Zorbly Chess");
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = tr("%1 cannot be written.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // The page laid out at a printable width, cut into as many sheets as it
    // needs; the window gets its own layout back afterwards.
    const QRect sheet = writer.pageLayout().paintRectPixels(writer.resolution());
    // Applies the style and fonts first, so that the size hints below are the final ones.
    m_page->ensurePolished();
    // At least 860 page pixels, and more when the content cannot be squeezed that far; the scale
    // then shrinks so that the width still fits the sheet.
    const int width = std::max(860, m_page->minimumSizeHint().width());
    const int height = m_page->layout()->hasHeightForWidth()
                           ? m_page->layout()->heightForWidth(width)
                           : m_page->layout()->sizeHint().height();
    m_page->resize(width, std::max(height, m_page->minimumSizeHint().height()));
    m_page->layout()->activate();
    // The charts lay themselves out on the resize events just sent.
    QCoreApplication::sendPostedEvents();
    // User input is held back, so that no click, such as a second save, can run while the page has
    // its printing size.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A4 less its margins is roughly 1,100 by 1,610 pixels at 150 dpi. At a width of 860 the scale
    // is about 1.28, and a sheet takes about 1,260 page pixels; a page 2,000 high needs two
    // sheets.
    const double scale = static_cast<double>(sheet.width()) / width;
    const int sheetHeight = static_cast<int>(sheet.height() / scale);
    for (int top = 0; top < m_page->height(); top += sheetHeight) {
        if (top > 0)
            writer.newPage();
        // Saved and restored for each sheet, or the scales would multiply from one sheet to the
        // next.
        painter.save();
        painter.scale(scale, scale);
        // render puts the region's top left corner at the given offset, so each strip starts at
        // the top of its sheet.
        m_page->render(&painter, QPoint(0, 0), QRegion(0, top, width, sheetHeight),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.restore();
    }
    // Ending the painter finishes the file, so success is known only here.
    const bool ok = painter.end();
    if (!ok && error)
        *error = tr("%1 cannot be written.").arg(QDir::toNativeSeparators(path));
    // The viewport's size, or the page's minimum where that is larger, as the resizable scroll
    // area would set it.
    m_page->resize(m_scroll->viewport()->size().expandedTo(m_page->minimumSizeHint()));
    return ok;
}

void ReportWindow::askAndSavePdf() {
    const QString name = m_input.childName.isEmpty() ? tr("Zorbly Chess report")
                                                     : tr("%1 report").arg(m_input.childName);
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save as PDF"), QDir::home().filePath(name + ".pdf"), tr("PDF files (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    if (!saveAsPdf(path, &error))
        QMessageBox::warning(this, tr("Save as PDF"), error);
}

} // namespace zorbly
