// The grown-ups' corner as a grown-up uses it: children added, renamed,
// given another picture and removed through its windows, with their folders
// on disk following; removing and resetting ask first; a reset touches only
// the marks it names, in only that player's books; levels and switches are
// stored where the program reads them.
#include "books/book_file.h"
#include "books/puzzle_book.h"
#include "build_paths.h"
#include "children/child_lock.h"
#include "children/level_choice.h"
#include "corner/child_dialog.h"
#include "corner/corner_window.h"
#include "journal/journal.h"
#include "play/window_profile.h"
#include "support/fakes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace zorbly {
namespace {

const QString kInstalled = QStringLiteral(ZORBLY_SOURCE_DIR "/assets/books");

class RecordingShell : public Shell {
public:
    void endProgram() override {}
    void saveSpeedOption(float) override {}
    void showPlayWindow() override {}
    void activateHub() override {}
    SystemInfo &systemInfo() override { std::abort(); }
    void openSpeedDialog(QWidget *over) override { speedOver.push_back(over); }
    void cornerSettingsChanged() override { ++settingsChanged; }
    void marksChanged() override { ++marksTold; }

    std::vector<QWidget *> speedOver;
    int settingsChanged = 0;
    int marksTold = 0;
};

// Answers the modal windows that come up, one step each in turn (the action
// that opens them waits in its own loop meanwhile). Steps left over when it
// goes are a failure: a window that should have come up did not.
class Modals {
public:
    Modals() {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    ~Modals() {
        QVERIFY2(m_unexpected.isEmpty(), qPrintable(m_unexpected.join(" | ")));
        QVERIFY2(m_steps.empty(), "a window that should have come up did not");
    }

    // A question box: notes its text and clicks the button.
    Modals &question(QMessageBox::StandardButton button, QString *text = nullptr) {
        return then([button, text](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            if (text)
                *text = box->text();
            QAbstractButton *press =
                box->buttons().size() == 1 ? box->buttons().first() : box->button(button);
            QVERIFY(press);
            press->click();
        });
    }
    // A message box that only tells: notes its text and closes it.
    Modals &message(QString *text) { return question(QMessageBox::Ok, text); }
    // The child dialog: a name (unless null) and a picture (unless empty),
    // then OK, or Cancel when cancel is set.
    Modals &child(const char *name, const QString &picture, bool cancel = false) {
        return then([name, picture, cancel](QWidget *modal) {
            auto *dialog = qobject_cast<ChildDialog *>(modal);
            QVERIFY(dialog);
            if (name) {
                dialog->txtName->clear();
                QTest::keyClicks(dialog->txtName, QString::fromUtf8(name));
            }
            if (!picture.isEmpty()) {
                auto *button =
                    dialog->findChild<QToolButton *>(QStringLiteral("picture-") + picture);
                QVERIFY(button);
                QTest::mouseClick(button, Qt::LeftButton);
            }
            if (cancel) {
                dialog->cmdCancel->click();
                return;
            }
            QVERIFY(dialog->cmdOK->isEnabled());
            dialog->cmdOK->click();
        });
    }
    Modals &then(std::function<void(QWidget *)> step) {
        m_steps.push_back(std::move(step));
        return *this;
    }

private:
    void poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_last.data())
            return;
        m_last = modal;
        if (m_steps.empty()) {
            // Not asked for: noted and closed, so that the test goes on to fail.
            auto *box = qobject_cast<QMessageBox *>(modal);
            m_unexpected << (box ? box->text() : modal->windowTitle());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        auto step = std::move(m_steps.front());
        m_steps.erase(m_steps.begin());
        step(modal);
    }

    QTimer m_poll;
    QPointer<QWidget> m_last;
    QStringList m_unexpected;
    std::vector<std::function<void(QWidget *)>> m_steps;
};

QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The marks of a book file, one character a record, in file order.
std::string Marks(const QString &file) {
    std::string marks;
    for (const BookRecord &r : ReadBookFile(QFile::encodeName(file).toStdString()).records)
        marks += r.Mark.empty() ? '?' : r.Mark[0];
    return marks;
}

// The book numbers of a book file's records, in file order.
std::vector<int> BookNumbers(const QString &file) {
    std::vector<int> numbers;
    for (const BookRecord &r : ReadBookFile(QFile::encodeName(file).toStdString()).records)
        numbers.push_back(QString::fromStdString(r.BookId).trimmed().toInt());
    return numbers;
}

// Marks every puzzle of the book file solved, as a child playing it would.
void SolveAll(const QString &folder, const QString &stem = QStringLiteral("Zorbly")) {
    BookProfile profile = WindowProfile::Play().book;
    profile.stem = stem.toStdString();
    PuzzleBook book(profile);
    book.folder = QFile::encodeName(folder).toStdString();
    book.LoadScores();
    for (int b = 1; b <= kBooks; ++b)
        for (int p = 1; p <= 10; ++p)
            QVERIFY(book.SaveScoreToFile(" ", b, p).ok);
}

QStringList Entries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

struct Rig {
    QTemporaryDir data;
    MemorySettingsStore settings;
    RecordingShell shell;
    std::unique_ptr<CornerWindow> window;

    explicit Rig(ChildReportMaker reports = {}, const QString &playing = {}) {
        open(reports, playing);
    }
    void open(ChildReportMaker reports = {}, const QString &playing = {}) {
        window.reset();
        window = std::make_unique<CornerWindow>(data.path(), kInstalled, settings, shell,
                                                std::move(reports), playing);
        window->show();
    }
    QString folderOf(const QString &name) {
        const Child *child = window->model().roster().find(name);
        return child ? window->model().roster().folderOf(*child) : QString();
    }
    QStringList listed() const {
        QStringList names;
        for (int row = 0; row < window->lstPlayers->count(); ++row)
            names << window->lstPlayers->item(row)->text();
        return names;
    }
};

class CornerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void childrenAreAddedRenamedPicturedAndRemoved() {
        Rig rig;
        QCOMPARE(rig.listed(), QStringList{"No child chosen"});
        QVERIFY(!rig.window->cmdRemove->isEnabled());
        {
            Modals modals;
            modals.child("Ann", "owl").child("  Ben ", "cat");
            rig.window->cmdAdd->click();
            rig.window->cmdAdd->click();
        }
        QCOMPARE(rig.listed(), (QStringList{"No child chosen", "Ann", "Ben"}));
        QCOMPARE(rig.window->currentPlayer(), QStringLiteral("Ben"));
        QCOMPARE(rig.window->lstPlayers->currentItem()->icon().isNull(), false);
        QCOMPARE(rig.window->model().roster().find("Ann")->picture, QStringLiteral("owl"));
        QCOMPARE(rig.shell.settingsChanged, 2); // the program hears of new children
        const QString ann = rig.folderOf("Ann");
        const QString ben = rig.folderOf("Ben");
        // Each has their own copy of the installed books.
        for (const QString &folder : {ann, ben})
            QCOMPARE(ReadAll(folder + "/Zorbly.txt"), ReadAll(kInstalled + "/Zorbly.txt"));
        SolveAll(ben);
        const QByteArray bensBook = ReadAll(ben + "/Zorbly.txt");

        // A name already taken, and a dialog cancelled, change nothing; the
        // refusal is told to the grown-up.
        QString refusal;
        {
            Modals modals;
            modals.child("ann", "dog").message(&refusal).child("Cy", "fox", true);
            rig.window->cmdAdd->click();
            rig.window->cmdAdd->click();
        }
        QCOMPARE(refusal, QStringLiteral("There is already a child called Ann."));
        QCOMPARE(rig.window->model().roster().children().size(), std::size_t(2));

        // Renaming keeps the folder; a new picture is stored.
        QVERIFY(rig.window->choosePlayer("Ann"));
        {
            Modals modals;
            modals.child("Anna", QString()).child(nullptr, "rocket");
            rig.window->cmdRename->click();
            rig.window->cmdPicture->click();
        }
        QCOMPARE(rig.listed(), (QStringList{"No child chosen", "Anna", "Ben"}));
        QCOMPARE(rig.folderOf("Anna"), ann);
        QCOMPARE(rig.window->model().roster().find("Anna")->picture, QStringLiteral("rocket"));
        QVERIFY(ReadAll(rig.window->model().roster().rosterFile()).contains("Anna"));

        // Removing asks first: No keeps everything.
        QVERIFY(rig.window->choosePlayer("Ben"));
        QString question;
        {
            Modals modals;
            modals.question(QMessageBox::No, &question);
            rig.window->cmdRemove->click();
        }
        QVERIFY(question.contains("Remove Ben?"));
        QVERIFY(rig.window->model().roster().find("Ben"));
        QCOMPARE(ReadAll(ben + "/Zorbly.txt"), bensBook);
        QVERIFY(!QFileInfo::exists(rig.window->model().roster().trashFolder()) ||
                Entries(rig.window->model().roster().trashFolder()).isEmpty());

        // Yes moves Ben's folder, marks and all, to the trash; Anna's stays.
        {
            Modals modals;
            modals.question(QMessageBox::Yes);
            rig.window->cmdRemove->click();
        }
        QCOMPARE(rig.listed(), (QStringList{"No child chosen", "Anna"}));
        QVERIFY(!QFileInfo::exists(ben));
        const QString trash = rig.window->model().roster().trashFolder();
        const QStringList kept = Entries(trash);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(ReadAll(trash + "/" + kept[0] + "/Zorbly.txt"), bensBook);
        QCOMPARE(ReadAll(ann + "/Zorbly.txt"), ReadAll(kInstalled + "/Zorbly.txt"));

        // Emptying the trash asks too.
        {
            Modals modals;
            modals.question(QMessageBox::No).question(QMessageBox::Yes);
            rig.window->cmdEmptyTrash->click();
            QCOMPARE(Entries(trash).size(), 1);
            rig.window->cmdEmptyTrash->click();
        }
        QVERIFY(Entries(trash).isEmpty());

        // A corner opened later finds the roster as it was left.
        rig.open();
        QCOMPARE(rig.listed(), (QStringList{"No child chosen", "Anna"}));
    }

    // A removed child comes back from the trash with their books, marks and
    // picture. A name taken meanwhile is asked again; a damaged roster
    // refuses, the child staying in the trash; an empty trash says so.
    void aRemovedChildComesBackFromTheTrash() {
        Rig rig;
        QVERIFY(rig.window->model().addChild("Ann", "owl").ok());
        QVERIFY(rig.window->model().addChild("Ben", "cat").ok());
        rig.open();
        SolveAll(rig.folderOf("Ben"));
        const QByteArray bensBook = ReadAll(rig.folderOf("Ben") + "/Zorbly.txt");
        const QString trash = rig.window->model().roster().trashFolder();
        const auto pick = [](const char *item) {
            return [item](QWidget *modal) {
                auto *dialog = qobject_cast<QInputDialog *>(modal);
                QVERIFY(dialog);
                QVERIFY2(dialog->comboBoxItems().filter(item).size() == 1,
                         qPrintable(dialog->comboBoxItems().join(" | ")));
                dialog->setTextValue(dialog->comboBoxItems().filter(item).first());
                dialog->accept();
            };
        };
        const auto removeBen = [&rig](const char *name) {
            QVERIFY(rig.window->choosePlayer(name));
            Modals modals;
            modals.question(QMessageBox::Yes);
            rig.window->cmdRemove->click();
        };

        removeBen("Ben");
        QVERIFY(rig.window->choosePlayer("Ann"));
        {
            Modals modals;
            modals.then(pick("Ben"));
            rig.window->cmdBringBack->click();
        }
        QCOMPARE(rig.listed(), (QStringList{"No child chosen", "Ann", "Ben"}));
        QCOMPARE(rig.window->currentPlayer(), QStringLiteral("Ben"));
        QCOMPARE(rig.window->model().roster().find("Ben")->picture, QStringLiteral("cat"));
        QCOMPARE(ReadAll(rig.folderOf("Ben") + "/Zorbly.txt"), bensBook);
        QCOMPARE(Entries(trash), QStringList());
        QVERIFY(!Entries(rig.folderOf("Ben")).filter("roster").size());
        QVERIFY(rig.window->lblStatus->text().startsWith("Ben is back"));
        // Another corner finds him on the roster file.
        rig.open();
        QVERIFY(rig.window->model().roster().find("Ben"));

        // Ben removed again, and another Ben added: the first comes back
        // under a name the grown-up gives, in a folder of his own.
        removeBen("Ben");
        QVERIFY(rig.window->model().addChild("Ben", "dog").ok());
        {
            Modals modals;
            modals.then(pick("Ben")).child("Benjamin", QString());
            rig.window->cmdBringBack->click();
        }
        QCOMPARE(rig.window->model().roster().find("Benjamin")->picture, QStringLiteral("cat"));
        QCOMPARE(ReadAll(rig.folderOf("Benjamin") + "/Zorbly.txt"), bensBook);
        QVERIFY(rig.folderOf("Benjamin") != rig.folderOf("Ben"));
        QCOMPARE(rig.window->model().roster().find("Ben")->picture, QStringLiteral("dog"));

        // A damaged roster: refused, Benjamin stays in the trash.
        removeBen("Benjamin");
        {
            QFile roster(rig.window->model().roster().rosterFile());
            QVERIFY(roster.open(QIODevice::Append));
            roster.write("a line no roster has\n");
        }
        rig.open();
        QString refusal;
        {
            Modals modals;
            modals.then(pick("Benjamin")).message(&refusal);
            rig.window->cmdBringBack->click();
        }
        QVERIFY2(refusal.contains("left as it is"), qPrintable(refusal));
        QCOMPARE(Entries(trash).size(), 1);
        QVERIFY(QFileInfo::exists(trash + "/" + Entries(trash)[0] + "/Zorbly.txt"));

        // Nobody in the trash: said, and nothing asked.
        QVERIFY(rig.window->model().emptyTrash().ok());
        {
            Modals modals;
            modals.message(&refusal);
            rig.window->cmdBringBack->click();
        }
        QCOMPARE(refusal, QStringLiteral("There is no child in the trash."));
    }

    // A child being played for keeps their folder: the copy of the program
    // playing for them (this one, or another holding their lock) still
    // writes there.
    void aChildBeingPlayedForIsNotRemoved() {
        Rig rig;
        QVERIFY(rig.window->model().addChild("Ann", "owl").ok());
        QVERIFY(rig.window->model().addChild("Ben", "cat").ok());
        rig.open({}, QStringLiteral("ann"));
        ChildLock bensCopy;
        QCOMPARE(bensCopy.take(rig.folderOf("Ben")), ChildLock::Outcome::Taken);
        for (const char *name : {"Ann", "Ben"}) {
            QVERIFY(rig.window->choosePlayer(name));
            QString refusal;
            {
                Modals modals;
                modals.question(QMessageBox::Yes).message(&refusal);
                rig.window->cmdRemove->click();
            }
            QVERIFY2(refusal.startsWith(QString(name) + " is playing now"), qPrintable(refusal));
            QVERIFY(QFileInfo::exists(rig.folderOf(name) + "/Zorbly.txt"));
        }
        bensCopy.release();
        QVERIFY(rig.window->model().removeChild("Ben").ok());
    }

    // Resetting one book changes that book's marks only, in the player's
    // level's file only, in that player's folder only; No changes nothing.
    void resetsTouchOnlyWhatTheyName() {
        Rig rig;
        QVERIFY(rig.window->model().addChild("Ann", "owl").ok());
        QVERIFY(rig.window->model().addChild("Ben", "cat").ok());
        rig.open();
        CornerModel &model = rig.window->model();
        const QString ann = rig.folderOf("Ann");
        const QString ben = rig.folderOf("Ben");
        const QString nobody = rig.data.path();
        QVERIFY(QFile::copy(kInstalled + "/Zorbly.txt", nobody + "/Zorbly.txt"));
        // Level 2's book is the shipped one's puzzles: Ann's own copy of it.
        QFile::remove(ann + "/level-2.txt");
        QVERIFY(QFile::copy(ann + "/Zorbly.txt", ann + "/level-2.txt"));
        for (const QString &folder : {ann, ben, nobody})
            SolveAll(folder);
        SolveAll(ann, QStringLiteral("level-2"));
        const QByteArray bensBook = ReadAll(ben + "/Zorbly.txt");
        const QByteArray nobodysBook = ReadAll(nobody + "/Zorbly.txt");
        const QByteArray annsLevel2 = ReadAll(ann + "/level-2.txt");
        const std::vector<int> books = BookNumbers(ann + "/Zorbly.txt");
        QVERIFY(std::count(books.begin(), books.end(), 3) > 0);

        QVERIFY(rig.window->choosePlayer("Ann"));
        rig.window->cboBook->setCurrentIndex(2); // book 3
        QString question;
        {
            Modals modals;
            modals.question(QMessageBox::No, &question).question(QMessageBox::Yes);
            rig.window->cmdResetBook->click();
            QVERIFY(Marks(ann + "/Zorbly.txt").find('x') == std::string::npos);
            QCOMPARE(rig.shell.marksTold, 0);
            rig.window->cmdResetBook->click();
        }
        QCOMPARE(rig.shell.marksTold, 1); // the open windows read their marks again
        QCOMPARE(question, QStringLiteral("Reset the marks of book 3 of The first book for Ann?"));
        const std::string marks = Marks(ann + "/Zorbly.txt");
        for (std::size_t i = 0; i < books.size(); ++i)
            QCOMPARE(marks[i], books[i] == 3 ? 'x' : ' ');
        QCOMPARE(ReadAll(ann + "/level-2.txt"), annsLevel2);
        QCOMPARE(ReadAll(ben + "/Zorbly.txt"), bensBook);
        QCOMPARE(ReadAll(nobody + "/Zorbly.txt"), nobodysBook);
        // Ann's journal tells the reset (one, for the answer Yes); nobody else's.
        const JournalContents journal =
            ReadJournal(QFile::encodeName(ann + "/journal.jsonl").toStdString());
        QCOMPARE(journal.records.size(), std::size_t(1));
        QVERIFY(journal.records[0].event == JournalEvent::Reset);
        QCOMPARE(journal.records[0].file, std::string("Zorbly.txt"));
        QCOMPARE(journal.records[0].book, 3);
        QVERIFY(!QFileInfo::exists(ben + "/journal.jsonl"));

        // At level 2 the book reset goes to level-2.txt.
        QVERIFY(model.setLevel("Ann", 2).ok());
        rig.window->choosePlayer("Ben");
        rig.window->choosePlayer("Ann");
        QCOMPARE(rig.window->cboLevel->currentIndex(), 2);
        rig.window->cboBook->setCurrentIndex(0);
        {
            Modals modals;
            modals.question(QMessageBox::Yes);
            rig.window->cmdResetBook->click();
        }
        const std::string level2 = Marks(ann + "/level-2.txt");
        for (std::size_t i = 0; i < books.size(); ++i)
            QCOMPARE(level2[i], books[i] == 1 ? 'x' : ' ');
        QCOMPARE(Marks(ann + "/Zorbly.txt"), marks);

        // All marks: every book file of Ann's, nobody else's.
        {
            Modals modals;
            modals.question(QMessageBox::No).question(QMessageBox::Yes);
            rig.window->cmdResetAll->click();
            QCOMPARE(Marks(ann + "/Zorbly.txt"), marks);
            QCOMPARE(rig.shell.marksTold, 2);
            rig.window->cmdResetAll->click();
        }
        QCOMPARE(rig.shell.marksTold, 3);
        for (const char *file : {"/Zorbly.txt", "/level-2.txt"})
            QCOMPARE(Marks(ann + file), std::string(books.size(), 'x'));
        QCOMPARE(ReadAll(ben + "/Zorbly.txt"), bensBook);
        QCOMPARE(ReadAll(nobody + "/Zorbly.txt"), nobodysBook);

        // The player with no child: the user's own book folder.
        QVERIFY(rig.window->choosePlayer(QString()));
        {
            Modals modals;
            modals.question(QMessageBox::Yes);
            rig.window->cmdResetAll->click();
        }
        QCOMPARE(Marks(nobody + "/Zorbly.txt"), std::string(books.size(), 'x'));
        QCOMPARE(ReadAll(ben + "/Zorbly.txt"), bensBook);

        // A level whose book is not in the folder (taken away by hand): told,
        // nothing written.
        QVERIFY(QFile::remove(ben + "/level-4.txt"));
        QVERIFY(rig.window->choosePlayer("Ben"));
        QVERIFY(model.setLevel("Ben", 4).ok());
        QString refusal;
        {
            Modals modals;
            modals.question(QMessageBox::Yes).message(&refusal);
            rig.window->cmdResetBook->click();
        }
        QVERIFY2(refusal.startsWith("There is no level-4.txt in "), qPrintable(refusal));
        QCOMPARE(ReadAll(ben + "/Zorbly.txt"), bensBook);
    }

    void levelsAndSwitchesAreStored() {
        Rig rig;
        QVERIFY(rig.window->model().addChild("Ann", "owl").ok());
        rig.open();
        QVERIFY(rig.window->choosePlayer("Ann"));
        rig.window->cboLevel->setCurrentIndex(3);
        emit rig.window->cboLevel->activated(3);
        QCOMPARE(ReadChildLevel(rig.folderOf("Ann")), 3);
        QCOMPARE(ReadLevelSetting(rig.settings), 0);
        QCOMPARE(rig.shell.settingsChanged, 1);
        QVERIFY(rig.window->choosePlayer(QString()));
        QCOMPARE(rig.window->cboLevel->currentIndex(), 0);
        rig.window->cboLevel->setCurrentIndex(5);
        emit rig.window->cboLevel->activated(5);
        QCOMPARE(ReadLevelSetting(rig.settings), 5);
        QCOMPARE(ReadChildLevel(rig.folderOf("Ann")), 3);

        const struct {
            QCheckBox *box;
            const Setting<bool> &setting;
        } switches[] = {
            {rig.window->chkVoice, VoiceSetting},
            {rig.window->chkMusic, MusicSetting},
            {rig.window->chkEffects, EffectsSetting},
            {rig.window->chkFullScreen, FullScreenSetting},
            {rig.window->chkLock, LockSetting},
            {rig.window->chkNextLevel, NextLevelSetting},
        };
        for (const auto &s : switches) {
            const QByteArray key(s.setting.key.data(), qsizetype(s.setting.key.size()));
            QCOMPARE(s.box->isChecked(), ReadSwitch(rig.settings, s.setting));
            const bool before = s.box->isChecked();
            const int told = rig.shell.settingsChanged;
            s.box->click();
            QVERIFY2(ReadSwitch(rig.settings, s.setting) == !before, key);
            QVERIFY2(rig.settings.contains("Zorbly", "Corner", std::string(s.setting.key)), key);
            QCOMPARE(rig.shell.settingsChanged, told + 1);
        }
        // Every other switch kept its value: the defaults, each turned over once.
        QVERIFY(!ReadSwitch(rig.settings, VoiceSetting));
        QVERIFY(ReadSwitch(rig.settings, LockSetting));

        // A corner opened later shows what was stored.
        rig.open();
        QVERIFY(!rig.window->chkVoice->isChecked());
        QVERIFY(rig.window->chkLock->isChecked());
        QCOMPARE(rig.window->cboLevel->currentIndex(), 5);
        QVERIFY(rig.window->choosePlayer("ann"));
        QCOMPARE(rig.window->cboLevel->currentIndex(), 3);
    }

    void speedAndReportButtons() {
        QString askedName = QStringLiteral("(not asked)");
        QString askedFolder;
        QPointer<QWidget> report;
        const ChildReportMaker reports = [&](const QString &name, const QString &folder) {
            askedName = name;
            askedFolder = folder;
            auto window = std::make_unique<QLabel>(QStringLiteral("report"));
            report = window.get();
            return std::unique_ptr<QWidget>(std::move(window));
        };
        Rig rig(reports);
        QVERIFY(rig.window->model().addChild("Ann", "owl").ok());
        rig.open(reports);
        QVERIFY(rig.window->choosePlayer("Ann"));
        QVERIFY(rig.window->cmdReport->isVisibleTo(rig.window.get()));
        rig.window->cmdReport->click();
        QCOMPARE(askedName, QStringLiteral("Ann"));
        QCOMPARE(askedFolder, rig.folderOf("Ann"));
        QVERIFY(report && report->isVisible() && report->isWindow());

        rig.window->cmdSpeed->click();
        QCOMPARE(rig.shell.speedOver, std::vector<QWidget *>{rig.window.get()});

        // With no report window to make, the button is not offered.
        rig.open();
        QVERIFY(!rig.window->cmdReport->isVisibleTo(rig.window.get()));
    }
};

} // namespace

int RunCornerWindowTests(int argc, char **argv) {
    CornerWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace zorbly
#include "corner_window_test.moc"
