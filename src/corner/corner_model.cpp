/*
 * Carries out a grown-up's changes to the children, their levels and their marks, and reports each
 * as a RosterChange whose problem can be shown as it is. The name passed in decides where a call
 * acts: a child on the roster has a folder of their own, while an empty name stands for the
 * program's data folder and settings. Names are looked up in the roster as last read, so load()
 * comes first. Removing a child leaves a note in their folder, which removedChildren() reads in
 * the trash and bringBack() deletes once the child is back.
 */
#include "corner/corner_model.h"

#include "books/puzzle_book.h"
#include "children/child_lock.h"
#include "children/level_choice.h"
#include "journal/journal.h"
#include "play/window_profile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zorbly {

namespace {

// In a child's folder as it goes to the trash: the roster's line for them,
// so that they come back as they were.
const char *const kRemovedNote = "roster-entry.tsv";

// Resets one book file of folder through the play window's book: all of its
// marks (book 0) or one book's.
RosterChange resetIn(const QString &folder, const QString &stem, int book) {
    // A copy of the play window's profile with only the stem changed, so that the file is read and
    // written by the same rules as in play.
    BookProfile profile = WindowProfile::Play().book;
    profile.stem = stem.toStdString();
    PuzzleBook puzzles(profile);
    puzzles.folder = QFile::encodeName(folder).toStdString();
    // The marks must be loaded before they can be reset. When reading fails, the function returns
    // before anything is written, neither book nor journal.
    puzzles.LoadScores();
    if (!puzzles.scoresRead())
        return {QCoreApplication::translate(
                    "CornerModel", "%1 could not be read, so its marks were left as they are.")
                    .arg(QDir(folder).filePath(stem + QStringLiteral(".txt")))};
    // Book 0 stands for all marks, here and in the journal record below, so callers that mean a
    // single book must keep 0 out.
    const WriteResult result = book == 0 ? puzzles.ResetMarks() : puzzles.ResetBookMarks(book);
    if (!result.ok)
        return {QString::fromStdString(result.error)};
    // The player's journal tells the reset as the play window's Reset does,
    // so that the report counts from it. A journal that cannot be written
    // loses the line, never the reset.
    JournalRecord record;
    record.timeMs = QDateTime::currentMSecsSinceEpoch();
    record.event = JournalEvent::Reset;
    record.file = profile.stem + ".txt";
    record.book = book;
    JournalWriter(
        QFile::encodeName(QDir(folder).filePath(QStringLiteral("journal.jsonl"))).toStdString())
        .Append(record);
    return {};
}

} // namespace

// The roster is built from m_data because dataFolder has already been moved from. Members are
// initialised in the order they are declared, so m_data has to stay declared before m_roster.
CornerModel::CornerModel(QString dataFolder, QString installedBooks, SettingsStore &settings,
                         QString playingChild)
    : m_data(std::move(dataFolder)), m_installed(std::move(installedBooks)), m_settings(settings),
      m_playing(std::move(playingChild)), m_roster(m_data) {}

bool CornerModel::load() {
    return m_roster.load();
}

// An empty name means no child and is not looked up. Changes read the roster again, so look the
// child up anew after one instead of keeping the pointer.
const Child *CornerModel::child(const QString &name) const {
    return name.isEmpty() ? nullptr : m_roster.find(name);
}

// A name the roster does not hold gives the data folder too, just like an empty one.
QString CornerModel::booksFolder(const QString &name) const {
    if (const Child *c = child(name))
        return m_roster.folderOf(*c);
    return m_data;
}

RosterChange CornerModel::addChild(const QString &name, const QString &picture) {
    return m_roster.add(name, picture, m_installed);
}

RosterChange CornerModel::renameChild(const QString &name, const QString &newName) {
    return m_roster.rename(name, newName);
}

RosterChange CornerModel::setPicture(const QString &name, const QString &picture) {
    return m_roster.setPicture(name, picture);
}

RosterChange CornerModel::removeChild(const QString &name) {
    // A child being played for keeps their folder where it is, or the marks
    // still to come would have nowhere to go.
    const Child *found = m_roster.find(name);
    // Both lookups go to the same roster, so comparing pointers also matches names that differ
    // only in letter case or spacing.
    if (found && !m_playing.isEmpty() && m_roster.find(m_playing) == found)
        return {QCoreApplication::translate(
                    "CornerModel",
                    "%1 is playing now. A child can be removed when the program was started "
                    "for someone else.")
                    .arg(found->name)};
    if (found) {
        // Another copy of the program playing for them holds their lock.
        ChildLock probe;
        // Only Held refuses here; any other outcome is left to the roster's own check. The probe
        // goes out of scope with this block, before m_roster.remove() has to take the same lock.
        if (probe.take(m_roster.folderOf(*found)) == ChildLock::Outcome::Held)
            return {QCoreApplication::translate(
                        "CornerModel",
                        "%1 is playing now in another window. A child can be removed when "
                        "nobody plays for them.")
                        .arg(found->name)};
    }
    QString noteFile;
    if (found) {
        // Written before the removal, so that the note travels to the trash inside the folder. If
        // it cannot be opened the removal still goes ahead, and the child is later listed without
        // name and picture.
        noteFile = QDir(m_roster.folderOf(*found)).filePath(QString::fromLatin1(kRemovedNote));
        QFile note(noteFile);
        if (note.open(QIODevice::WriteOnly | QIODevice::Truncate))
            note.write(
                (found->picture + QLatin1Char('\t') + found->name + QLatin1Char('\n')).toUtf8());
    }
    // Also called when no child was found, so that the roster words the refusal. When the removal
    // fails the child stays, and the note is taken out of their folder again.
    RosterChange removed = m_roster.remove(name);
    if (!removed.ok() && !noteFile.isEmpty())
        QFile::remove(noteFile);
    return removed;
}

RosterChange CornerModel::emptyTrash() {
    return m_roster.emptyTrash();
}

std::vector<RemovedChild> CornerModel::removedChildren() const {
    std::vector<RemovedChild> removed;
    const QDir trash(m_roster.trashFolder());
    // The roster uses the trash only when it is a real folder, so nothing is listed through a
    // symbolic link; links inside it are skipped below for the same reason.
    if (QFileInfo(trash.path()).isSymLink())
        return removed;
    const QFileInfoList kept = trash.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &folder : kept) {
        if (folder.isSymLink())
            continue;
        RemovedChild child;
        child.kept = folder.absoluteFilePath();
        // Everything after the first blank: "anna-lee STAMP" gives "STAMP". This works because
        // folder names made from a child's name have hyphens where the name had blanks.
        child.removed = folder.fileName().section(QLatin1Char(' '), 1);
        QFile note(QDir(child.kept).filePath(QString::fromLatin1(kRemovedNote)));
        if (note.open(QIODevice::ReadOnly)) {
            // A note is one short line, so 1024 bytes are plenty and a huge file is not read
            // whole. Trimming takes off the line end before the split.
            const QStringList fields =
                QString::fromUtf8(note.read(1024)).trimmed().split(QLatin1Char('\t'));
            // The note is believed only when it has exactly two fields, a known picture and a name
            // that tidying would not change. Otherwise both stay empty, but the folder is still
            // listed and can be brought back under a name given then.
            if (fields.size() == 2 && ChildPictures().contains(fields[0]) &&
                TidyChildName(fields[1]) == fields[1]) {
                child.picture = fields[0];
                child.name = fields[1];
            }
        }
        removed.push_back(child);
    }
    // The time is in the folder's name, written so that it sorts.
    std::stable_sort(
        removed.begin(), removed.end(),
        [](const RemovedChild &a, const RemovedChild &b) { return a.removed > b.removed; });
    return removed;
}

RosterChange CornerModel::bringBack(const RemovedChild &child, const QString &name,
                                    const QString &picture) {
    // The name may differ from the one in the note, so the child is looked up under the new name
    // to find the folder. The note is deleted only after success; a failed attempt leaves it for
    // another try.
    const RosterChange back = m_roster.restore(child.kept, name, picture);
    if (back.ok())
        if (const Child *c = m_roster.find(name))
            QFile::remove(QDir(m_roster.folderOf(*c)).filePath(QString::fromLatin1(kRemovedNote)));
    return back;
}

// A child's level is read from their folder; without a child it comes from the program's settings.
int CornerModel::level(const QString &name) const {
    if (const Child *c = child(name))
        return ReadChildLevel(m_roster.folderOf(*c));
    return ReadLevelSetting(m_settings);
}

RosterChange CornerModel::setLevel(const QString &name, int level) {
    // Both ends are allowed: 0 is a valid level, and markedBooks() looks for its book file as
    // well.
    if (level < 0 || level > kLevelCount)
        return {QCoreApplication::translate("CornerModel", "There is no level %1.").arg(level)};
    if (const Child *c = child(name)) {
        // A failed write to the child's folder is reported, whereas the settings branch below
        // gives no result to check and always returns success.
        if (!WriteChildLevel(m_roster.folderOf(*c), level))
            return {QCoreApplication::translate("CornerModel", "The level could not be kept in %1.")
                        .arg(m_roster.folderOf(*c))};
        return {};
    }
    WriteLevelSetting(m_settings, level);
    return {};
}

// Lists the book files that exist for levels 0 to kLevelCount, in that order, whether or not
// anything is marked in them.
QStringList CornerModel::markedBooks(const QString &name) const {
    const QDir folder(booksFolder(name));
    QStringList books;
    for (int level = 0; level <= kLevelCount; ++level) {
        const QString file = LevelStem(level) + QStringLiteral(".txt");
        if (QFileInfo(folder.filePath(file)).isFile())
            books << file;
    }
    return books;
}

RosterChange CornerModel::resetAllMarks(const QString &name) {
    const QString folder = booksFolder(name);
    const QStringList books = markedBooks(name);
    if (books.isEmpty())
        return {QCoreApplication::translate("CornerModel", "There are no puzzle books in %1 yet.")
                    .arg(folder)};
    QStringList problems;
    // One book that fails does not stop the rest. The messages are joined one to a line, and with
    // none the joined text is empty, which is what ok() takes as success. A reported problem can
    // therefore mean that other books were reset.
    for (const QString &file : books) {
        const RosterChange change = resetIn(folder, QFileInfo(file).completeBaseName(), 0);
        if (!change.ok())
            problems << change.problem;
    }
    return {problems.join(QLatin1Char('\n'))};
}

RosterChange CornerModel::resetBookMarks(const QString &name, int book) {
    // The lower bound matters: resetIn() takes 0 to mean all marks, so letting it through would
    // clear the whole file.
    if (book < 1 || book > kBooks)
        return {QCoreApplication::translate("CornerModel", "There is no book %1.").arg(book)};
    const QString folder = booksFolder(name);
    // Only the file of the level now chosen is touched, unlike resetAllMarks(), which goes through
    // the files of all levels.
    const QString stem = LevelStem(level(name));
    if (!QFileInfo(QDir(folder).filePath(stem + QStringLiteral(".txt"))).isFile())
        return {QCoreApplication::translate(
                    "CornerModel", "There is no %1 in %2 yet, so there are no marks to reset.")
                    .arg(stem + QStringLiteral(".txt"), folder)};
    return resetIn(folder, stem, book);
}

bool CornerModel::switchOn(const Setting<bool> &setting) const {
    return ReadSwitch(m_settings, setting);
}

void CornerModel::setSwitch(const Setting<bool> &setting, bool on) {
    WriteSwitch(m_settings, setting, on);
}

} // namespace zorbly
