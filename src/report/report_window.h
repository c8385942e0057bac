#pragma once
// The grown-ups' report on one child: how each book's puzzles went, time
// played and puzzles done per day over the last weeks as charts, the ten
// puzzles that were hardest (each a small picture of its board with the
// pieces wrongly clicked marked), and which kinds of mate go well. "Save as
// PDF" writes the same page for printing or handing to a teacher.
//
// The window is given everything it shows; it reads no file itself.
#include "journal/journal_summary.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;
class QPushButton;
class QScrollArea;

namespace zorbly {

// A book as its marks stand now: each puzzle where its mark puts it, a
// solved one by how the journal says it was solved.
struct ReportBook {
    std::string file; // "Zorbly.txt"
    int book = 0;
    int puzzles = 0;     // in the book
    BookFigures figures; // adds up to puzzles
};

// A book file named as the grown-ups' corner names its level: "The first
// book" for Zorbly.txt, "Level 3" for level-3.txt; any other file by its name.
QString LevelNameOfFile(const std::string &file);

// Journal lines the report leaves out, by why.
struct ReportLeftOut {
    int notJson = 0;       // not one JSON object (a line torn in the middle too)
    int newerVersion = 0;  // written by a newer program
    int cutShort = 0;      // the last line, its write cut off
    int notUnderstood = 0; // an event this program does not know, or one missing its fields
    int unknownPuzzle = 0; // about a puzzle the books do not have
    QString unread;        // why the journal could not be read at all (empty: it was)

    bool any() const {
        return notJson + newerVersion + cutShort + notUnderstood + unknownPuzzle > 0 ||
               !unread.isEmpty();
    }
};

struct ReportInput {
    QString childName; // empty for the one player of a computer with no children added
    JournalSummary summary;
    std::vector<ReportBook> books;
    // A small picture of the puzzle's board with the squares wrongly clicked
    // marked; a null image leaves the picture out.
    std::function<QImage(const PuzzleKey &, const PuzzleEffort &)> puzzlePicture;
    // The kind of mate a puzzle is ("queen", "two moves", ...); empty when
    // unknown.
    std::function<QString(const PuzzleKey &)> mateKind;
    ReportLeftOut leftOut;    // named once at the foot of the page
    int level = -1;           // the level played now; -1 when not known
    qint64 nowMs = 0;         // "today", for the charts
    int utcOffsetMinutes = 0; // the player's own clock
};

// Per kind of mate: how the solved puzzles of that kind went.
struct KindFigures {
    QString kind;
    int finished = 0; // solved
    int firstTry = 0;
    int open = 0; // met and not solved
};

// A share in whole percent, rounded to the nearest: 4 of 6 is 67.
int RoundedPercent(int part, int whole);
std::vector<KindFigures> FiguresByKind(const ReportInput &input);

class ReportWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChartDays = 28;

    explicit ReportWindow(ReportInput input, QWidget *parent = nullptr);

    // Writes the report as a printable page; false with a reason when the
    // file cannot be written.
    bool saveAsPdf(const QString &path, QString *error = nullptr);

    // What the charts show, oldest day first: minutes played and puzzles
    // done on each of the last kChartDays days.
    const std::vector<double> &minutesPerDay() const { return m_minutes; }
    const std::vector<int> &puzzlesPerDay() const { return m_puzzles; }

private:
    QWidget *makePage();
    QWidget *makeBookTable();
    QWidget *makeCharts();
    QWidget *makeHardest();
    QWidget *makeKinds();
    QWidget *makeFooter();
    void askAndSavePdf();

    ReportInput m_input;
    std::vector<double> m_minutes;
    std::vector<int> m_puzzles;
    QWidget *m_page = nullptr;
    QScrollArea *m_scroll = nullptr;
};

} // namespace zorbly
