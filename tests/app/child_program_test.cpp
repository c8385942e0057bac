// The built program started with --child: the roster is made here through
// the children library, the program is run as a grown-up's script would run
// it, and on a real X server two children play with real clicks, each into
// their own books.
#include "build_paths.h"
#include "children/child_lock.h"
#include "children/roster.h"
#include "journal/journal.h"
#include "pieces/piece_set.h"
#include "report/report_source.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorbly {
namespace {

using namespace std::chrono_literals;

QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// One puzzle record as the program writes it: book, puzzle, 64 squares
// (rank 1 first), 512 characters of moves and a 50-character mark cell.
QByteArray Record(int book, int puzzle, const std::vector<std::pair<const char *, char>> &pieces,
                  const char *moves) {
    std::string board(64, '*');
    for (const auto &[square, code] : pieces)
        board[static_cast<std::size_t>((square[1] - '1') * 8 + (square[0] - 'a'))] = code;
    char line[11 + 11 + 64 + 512 + 50 + 3];
    std::snprintf(line, sizeof line, "%-11d%-11d%-64s%-512s%-50s\r\n", book, puzzle, board.c_str(),
                  moves, "x");
    return line;
}

// The mark of the first record of a book.
char FirstMark(const QString &book) {
    const QByteArray bytes = ReadAll(book);
    const qsizetype line = bytes.indexOf('\n') + 1;
    return line > 0 && bytes.size() > line + 598 ? bytes[line + 598] : '?';
}

// Waits until done() holds; false when the program it watches ends first or
// the limit passes (none: the test's own time-out).
template <typename Done>
bool WaitFor(
    pid_t program, Done done,
    std::chrono::steady_clock::duration limit = std::chrono::steady_clock::duration::max()) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (done())
            return true;
        if (program > 0 && ::waitpid(program, nullptr, WNOHANG) == program)
            return false;
        if (std::chrono::steady_clock::now() - start > limit)
            return false;
        std::this_thread::sleep_for(50ms);
    }
}

class ChildProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        for (const char *folder : {"config/zorbly-chess", "data", "cache", "work", "installed"})
            ASSERT_TRUE(QDir().mkpath(home.filePath(folder)));
        ASSERT_TRUE(QDir().mkdir(home.filePath("run")));
        QFile::setPermissions(home.filePath("run"), QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
        ::setenv("HOME", home.path().toUtf8().constData(), 1);
        ::setenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8().constData(), 1);
        ::setenv("XDG_DATA_HOME", home.filePath("data").toUtf8().constData(), 1);
        ::setenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8().constData(), 1);
        ::setenv("XDG_RUNTIME_DIR", home.filePath("run").toUtf8().constData(), 1);
        // A stored glide speed: no calibration glides at the first activation.
        WriteFile(home.filePath("config/zorbly-chess/Zorbly.ini"), "[Startup]\nspeed=0.0005\n");
        // One puzzle: the queen on d5 mates on d8.
        WriteFile(installed + "/Zorbly.txt",
                  "100\r\n" + Record(1, 1, {{"a8", 'C'}, {"b6", 'c'}, {"d5", 'q'}}, "5484 "));
    }
    void TearDown() override {
        for (const pid_t pid : m_started) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Starts the program in the work folder with its output to log.
    pid_t start(const std::vector<std::string> &arguments, const QString &log) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int out =
                ::open(QFile::encodeName(log).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            if (::chdir(QFile::encodeName(work).constData()) != 0)
                ::_exit(127);
            std::vector<char *> argv{const_cast<char *>(ZORBLY_PROGRAM)};
            for (const std::string &a : arguments)
                argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(ZORBLY_PROGRAM, argv.data());
            ::_exit(127);
        }
        m_started.push_back(pid);
        return pid;
    }
    // Runs the program to its end: its exit status and what it wrote.
    std::pair<int, std::string> run(const std::vector<std::string> &arguments) {
        const QString log = home.filePath("run.log");
        const pid_t pid = start(arguments, log);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::erase(m_started, pid);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(log).toStdString()};
    }
    void end(pid_t pid, int signal) {
        ::kill(pid, signal);
        ::waitpid(pid, nullptr, 0);
        std::erase(m_started, pid);
    }
    QString folderOf(const QString &name) {
        Roster roster(data);
        EXPECT_TRUE(roster.load());
        const Child *child = roster.find(name);
        return child ? roster.folderOf(*child) : QString();
    }
    // Waits until the program holds the child's lock (it has started).
    bool playing(pid_t pid, const QString &name) {
        const QString lock = ChildLock::lockFileIn(folderOf(name));
        return WaitFor(pid, [&] { return ReadAll(lock) == QByteArray::number(pid) + "\n"; });
    }

    QTemporaryDir home;
    const QString data = home.filePath("data/zorbly-chess");
    const QString work = home.filePath("work");
    const QString installed = home.filePath("installed");
    std::vector<pid_t> m_started;
};

TEST_F(ChildProgram, NamesNotOnTheRosterEndWithStatusTwoAndMakeNothing) {
    const struct {
        std::vector<std::string> arguments;
        const char *error;
    } cases[] = {
        {{"--child", "Anna"},
         "zorbly-chess: there is no child called \"Anna\"; no child has been added yet\n"},
        {{"-platform", "offscreen", "--child"},
         "zorbly-chess: --child needs the child's name, as in --child Anna\n"},
    };
    for (const auto &c : cases) {
        const auto [status, output] = run(c.arguments);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(output, c.error);
    }
    EXPECT_TRUE(QDir(home.filePath("data")).isEmpty());

    Roster roster(data);
    ASSERT_TRUE(roster.add("Anna", "cat", installed).ok());
    const auto [status, output] = run({"--child", "Bob"});
    EXPECT_EQ(status, 2);
    EXPECT_EQ(output, "zorbly-chess: there is no child called \"Bob\"; the children are Anna\n");
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"children"});

    // A child removed (their folder in the trash) is not on the roster any
    // more: no new folder of theirs is made.
    ASSERT_TRUE(roster.add("Ben", "fox", installed).ok());
    const QString ben = folderOf("Ben");
    ASSERT_TRUE(roster.remove("Ben").ok());
    EXPECT_EQ(run({"--child", "Ben"}).first, 2);
    EXPECT_FALSE(QFileInfo::exists(ben));
}

TEST_F(ChildProgram, OneCopyPerChildAndALockLeftByACrashIsTakenOver) {
    Roster roster(data);
    ASSERT_TRUE(roster.add("Anna", "cat", installed).ok());
    ASSERT_TRUE(roster.add("Ben", "robot", installed).ok());

    const pid_t anna = start({"--child", "Anna"}, home.filePath("anna.log"));
    ASSERT_TRUE(playing(anna, "Anna")) << ReadAll(home.filePath("anna.log")).toStdString();
    const auto [status, output] = run({"--child", "anna"});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output,
              "zorbly-chess: Anna is already playing (process " + std::to_string(anna) + ")\n");
    // Another child plays beside her.
    const pid_t ben = start({"--child", "Ben"}, home.filePath("ben.log"));
    EXPECT_TRUE(playing(ben, "Ben")) << ReadAll(home.filePath("ben.log")).toStdString();

    // Killed outright, the first copy leaves its lock file; the next start takes it over.
    end(anna, SIGKILL);
    EXPECT_EQ(ReadAll(ChildLock::lockFileIn(folderOf("Anna"))), QByteArray::number(anna) + "\n");
    const pid_t again = start({"--child=Anna"}, home.filePath("again.log"));
    EXPECT_TRUE(playing(again, "Anna")) << ReadAll(home.filePath("again.log")).toStdString();
    end(again, SIGTERM);
    end(ben, SIGTERM);
}

// --- On a real X server, with real clicks ------------------------------------

std::string Shell(const std::string &command) {
    std::string out;
    if (FILE *pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

struct Window {
    int x = 0, y = 0, width = 0, height = 0;
};

// The program's visible window of that width (the splash is 347 pixels wide,
// the hub 731, the play window 772), once it shows.
std::optional<Window> WindowOfWidth(
    pid_t pid, int width,
    std::chrono::steady_clock::duration limit = std::chrono::steady_clock::duration::max()) {
    std::optional<Window> found;
    WaitFor(
        pid,
        [&] {
            const std::string ids = Shell("timeout 5 xdotool search --onlyvisible --pid " +
                                          std::to_string(pid) + " 2>/dev/null");
            std::size_t at = 0;
            while (at < ids.size()) {
                const std::size_t end = ids.find('\n', at);
                const std::string id = ids.substr(at, end - at);
                at = end == std::string::npos ? ids.size() : end + 1;
                Window w;
                const std::string geometry =
                    Shell("timeout 5 xdotool getwindowgeometry --shell " + id + " 2>/dev/null");
                if (std::sscanf(geometry.c_str(), "WINDOW=%*d\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d",
                                &w.x, &w.y, &w.width, &w.height) == 4 &&
                    w.width == width) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        limit);
    return found;
}

// The colour on the screen at (x, y), as "RRGGBB", read through a Qt
// connection of this test's own to the same X server.
std::string Pixel(int x, int y) {
    static int argc = 1;
    static char name[] = "child_program_tests";
    static char *argv[] = {name, nullptr};
    // Widgets too: the children's reports are made in this process.
    static QGuiApplication *app = new QApplication(argc, argv);
    (void)app;
    const QColor colour =
        QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixelColor(0, 0);
    return colour.name(QColor::HexRgb).mid(1).toUpper().toStdString();
}

void Click(int x, int y) {
    Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    std::this_thread::sleep_for(300ms);
}

class ChildOnX11 : public ChildProgram {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") || Shell("command -v xdotool").empty())
            GTEST_SKIP() << "needs an X server (xvfb-run) and xdotool";
        ChildProgram::SetUp();
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    // From the splash to the first puzzle of the play window, drawn; the
    // board's top-left corner on the screen, below the menu bar.
    std::optional<std::pair<int, int>> openPuzzles(pid_t pid) {
        const auto started = std::chrono::steady_clock::now();
        const auto splash = WindowOfWidth(pid, 347);
        if (!splash)
            return std::nullopt;
        // Every later wait may take twenty times what the first start took.
        if (m_limit == std::chrono::steady_clock::duration::max())
            m_limit = 20 * (std::chrono::steady_clock::now() - started);
        Click(splash->x + 84, splash->y + 284); // Start
        const auto hub = WindowOfWidth(pid, 731, m_limit);
        if (!hub)
            return std::nullopt;
        std::this_thread::sleep_for(2500ms);                   // the hub's chimes and their pause
        Click(hub->x + 148, hub->y + hub->height - 524 + 480); // "Play Zorbly Chess"
        const auto play = WindowOfWidth(pid, 772, m_limit);
        if (!play)
            return std::nullopt;
        m_play = *play;
        const std::pair board{play->x + 124, play->y + play->height - 504};
        // The cheese's square black, b8 yellow.
        if (!WaitFor(
                pid,
                [&] {
                    return Pixel(board.first + 3, board.second + 3) == "000000" &&
                           Pixel(board.first + 92 + 46, board.second + 46) == "FFFF00";
                },
                m_limit))
            return std::nullopt;
        return board;
    }
    Window m_play;
    std::chrono::steady_clock::duration m_limit = std::chrono::steady_clock::duration::max();
};

TEST_F(ChildOnX11, TwoChildrenPlayAndEachBookHoldsOnlyItsOwnMarks) {
    Roster roster(data);
    ASSERT_TRUE(roster.add("Anna", "cat", installed).ok());
    ASSERT_TRUE(roster.add("Ben", "robot", installed).ok());
    const QString annas = folderOf("Anna") + "/Zorbly.txt";
    const QString bens = folderOf("Ben") + "/Zorbly.txt";
    // A book in the start folder, which a child's copy leaves alone.
    const QByteArray workBook = ReadAll(installed + "/Zorbly.txt");
    WriteFile(work + "/Zorbly.txt", workBook);
    const QByteArray bensBefore = ReadAll(bens);
    const auto square = [](std::pair<int, int> board, int column, int row) {
        return std::pair{board.first + 92 * (column - 1) + 46, board.second + 92 * (row - 1) + 46};
    };

    // Anna misses: the miss is written at once, into her book.
    const pid_t anna = start({"--child", "Anna"}, home.filePath("anna.log"));
    const auto annasBoard = openPuzzles(anna);
    ASSERT_TRUE(annasBoard) << ReadAll(home.filePath("anna.log")).toStdString();
    const auto [wx, wy] = square(*annasBoard, 6, 3);
    Click(wx, wy);
    ASSERT_TRUE(WaitFor(
        anna, [&] { return FirstMark(annas) == 'X'; }, m_limit))
        << "Anna's miss is not in her book";
    EXPECT_EQ(ReadAll(bens), bensBefore);
    // Then she finds the queen and moves on: the puzzle is done after a
    // miss, and stays open in her book.
    const auto [aqx, aqy] = square(*annasBoard, 4, 4);
    Click(aqx, aqy);
    ASSERT_TRUE(WaitFor(
        anna,
        [&] { return Pixel(m_play.x + 691, m_play.y + m_play.height - 504 + 383) == "2F6FE0"; },
        m_limit))
        << "no next arrow for Anna";
    Click(m_play.x + 724, m_play.y + m_play.height - 504 + 416);
    ASSERT_TRUE(WaitFor(
        anna,
        [&] {
            return ReadAll(folderOf("Anna") + "/journal.jsonl").contains("\"ev\":\"finished\"");
        },
        m_limit))
        << ReadAll(home.filePath("anna.log")).toStdString();
    end(anna, SIGTERM);

    // Ben answers right: the queen from d5 to d8, then the next arrow.
    // Ben's machine copies his journal into a class folder after each puzzle.
    const QString classFolder = home.filePath("class");
    ASSERT_TRUE(QDir().mkpath(classFolder));
    const pid_t ben = start({"--child", "Ben", "--class-folder", classFolder.toStdString()},
                            home.filePath("ben.log"));
    const auto bensBoard = openPuzzles(ben);
    ASSERT_TRUE(bensBoard) << ReadAll(home.filePath("ben.log")).toStdString();
    const auto [qx, qy] = square(*bensBoard, 4, 4);
    Click(qx, qy);
    // The next arrow shows on its blue once the queen stands on d8.
    const int arrowTop = m_play.y + m_play.height - 504;
    ASSERT_TRUE(WaitFor(
        ben, [&] { return Pixel(m_play.x + 691, arrowTop + 383) == "2F6FE0"; }, m_limit))
        << "no next arrow";
    Click(m_play.x + 724, arrowTop + 416);
    ASSERT_TRUE(WaitFor(
        ben, [&] { return FirstMark(bens) == ' '; }, m_limit))
        << ReadAll(home.filePath("ben.log")).toStdString();
    // The copy is made on a thread of its own, just after the mark.
    ASSERT_TRUE(WaitFor(
        ben,
        [&] {
            for (const QString &name : QDir(classFolder).entryList({"Ben@*.jsonl"}, QDir::Files))
                if (ReadAll(classFolder + "/" + name).contains("\"ev\":\"finished\""))
                    return true;
            return false;
        },
        m_limit))
        << "no copy of Ben's journal in the class folder";
    end(ben, SIGTERM);

    EXPECT_EQ(FirstMark(annas), 'X');
    EXPECT_EQ(FirstMark(bens), ' ');
    EXPECT_EQ(ReadAll(work + "/Zorbly.txt"), workBook);
    EXPECT_FALSE(QFileInfo::exists(data + "/Zorbly.txt"));
    EXPECT_FALSE(QFileInfo::exists(data + "/boards.txt"));

    // Each child's journal, beside their books, holds their own play.
    const auto events = [](const QString &path) {
        std::vector<std::string> seen;
        const QString file = QFileInfo(path).isDir() ? path + "/journal.jsonl" : path;
        const JournalContents journal = ReadJournal(QFile::encodeName(file).toStdString());
        for (const JournalRecord &r : journal.records) {
            std::string text(JournalEventName(r.event));
            if (r.event == JournalEvent::SessionStart)
                text += " " + r.player;
            if (r.event == JournalEvent::Click)
                text += " " + r.square + (r.right ? " right" : " miss");
            if (r.event == JournalEvent::Finished)
                text += " [" + r.mark + "]";
            seen.push_back(text);
        }
        return seen;
    };
    const std::vector<std::string> annasJournal = events(folderOf("Anna"));
    const std::vector<std::string> bensJournal = events(folderOf("Ben"));
    EXPECT_GE(annasJournal.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(annasJournal.begin(),
                                       annasJournal.begin() +
                                           std::min<std::size_t>(3, annasJournal.size())),
              (std::vector<std::string>{"session_start Anna", "shown", "click f6 miss"}));
    EXPECT_GE(bensJournal.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(bensJournal.begin(),
                                       bensJournal.begin() +
                                           std::min<std::size_t>(5, bensJournal.size())),
              (std::vector<std::string>{"session_start Ben", "shown", "click d5 right",
                                        "finished [ ]", "shown"}));
    EXPECT_FALSE(QFileInfo::exists(data + "/journal.jsonl"));

    // The class folder holds Ben's journal as it stood after his puzzle, under
    // a name of his and this machine's, and nothing else.
    const QStringList copies = QDir(classFolder).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(copies.size(), 1) << copies.join(' ').toStdString();
    EXPECT_TRUE(copies[0].startsWith("Ben@") && copies[0].endsWith(".jsonl"))
        << copies[0].toStdString();
    const std::vector<std::string> copied = events(classFolder + "/" + copies[0]);
    EXPECT_NE(std::find(copied.begin(), copied.end(), "finished [ ]"), copied.end());

    // Each child's report, made from their folder as the grown-ups' corner
    // makes it, shows what they played, and so does its PDF drawn again by
    // pdftoppm: Anna found the queen after a miss on f6 (ringed on the
    // picture of her hardest puzzle), which the book's grade keeps open, Ben
    // at the first try. Each book's one puzzle counts once, where its mark
    // puts it.
    const struct {
        const char *name;
        QStringList bookRow; // book, puzzles, first try, after a miss, Show Me, still open
        int pictures;
        int solvedToday;
    } reports[] = {{"Anna", {"Book 1", "1", "0", "0", "0", "1"}, 1, 0},
                   {"Ben", {"Book 1", "1", "1", "0", "0", "0"}, 0, 1}};
    const PieceSet pieces(ZORBLY_SOURCE_DIR "/assets/pieces/standard");
    for (const auto &report : reports) {
        SCOPED_TRACE(report.name);
        ReportWindow window(LoadReportInput(report.name, folderOf(report.name), pieces,
                                            QDateTime::currentMSecsSinceEpoch()));
        window.show();
        auto *books = window.findChild<QTableWidget *>("books");
        ASSERT_TRUE(books);
        ASSERT_EQ(books->rowCount(), 1);
        QStringList row;
        for (int column = 0; column < books->columnCount(); ++column)
            row << (books->item(0, column) ? books->item(0, column)->text() : QString());
        EXPECT_EQ(row, report.bookRow) << row.join(' ').toStdString();
        EXPECT_EQ(window.findChildren<QLabel *>("puzzlePicture").size(), report.pictures);
        EXPECT_EQ(window.puzzlesPerDay().back(), report.solvedToday);
        // The book holds one puzzle: moving on shows a second one, which it
        // does not have, and the report says so once at its foot.
        const auto footers = window.findChildren<QLabel *>("leftOut");
        ASSERT_EQ(footers.size(), 1);
        EXPECT_EQ(footers.front()->text(), "Left out of this report from the journal: 1 line "
                                           "about a puzzle the books do not have.")
            << ReadAll(folderOf(report.name) + "/journal.jsonl").toStdString();

        const QString pdf = home.filePath(QString(report.name) + " report.pdf");
        QString error;
        ASSERT_TRUE(window.saveAsPdf(pdf, &error)) << error.toStdString();
#ifdef ZORBLY_PDF_TOOLS
        const QString png = home.filePath(report.name);
        ASSERT_EQ(Shell("pdftoppm -png -r 100 -f 1 -l 1 -singlefile '" + pdf.toStdString() + "' '" +
                        png.toStdString() + "' && echo drawn"),
                  "drawn\n");
        QImage page(png + ".png");
        ASSERT_FALSE(page.isNull());
        // An A4 sheet upright at 100 pixels an inch: 827 x 1169.
        EXPECT_NEAR(page.width(), 827, 2);
        EXPECT_NEAR(page.height(), 1169, 2);
        int ink = 0, red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                ink += c.lightness() < 128 ? 1 : 0;
                red += c.red() > 180 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        EXPECT_GT(ink, page.width()) << "a blank page";
        if (report.pictures > 0)
            EXPECT_GT(red, 20) << "no ring on the hardest puzzle's picture";
        else
            EXPECT_EQ(red, 0);
        // The page's text, as pdftotext reads it: the child's name and the
        // book's row of figures.
        const std::string text = Shell("pdftotext -layout -f 1 -l 1 '" + pdf.toStdString() + "' -");
        EXPECT_NE(text.find(std::string("How ") + report.name + " is doing"), std::string::npos)
            << text;
        const QRegularExpression bookRow(report.bookRow.join("\\s+"));
        EXPECT_TRUE(bookRow.match(QString::fromStdString(text)).hasMatch()) << text;
        // ZORBLY_KEEP_REPORT_PNG=FOLDER keeps the pages (docs/report.png is Anna's).
        if (const char *keep = std::getenv("ZORBLY_KEEP_REPORT_PNG"); keep && *keep)
            QFile::copy(png + ".png", QString::fromLocal8Bit(keep) + "/" + report.name + ".png");
#endif
    }
}

} // namespace
} // namespace zorbly
