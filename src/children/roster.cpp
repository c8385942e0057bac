/*
 * Keeps the list of children in a tab-separated file, gives each child a folder of books and moves
 * the folders of removed children to the trash. add(), rename(), setPicture() and remove() run
 * inside underLock(), which takes the lock, reads the file afresh, tidies leftovers and then runs
 * the change. The change edits m_children and calls save(); if that fails, the edit in memory is
 * undone. A marker file in a folder lets tidyUp() recognise an add or removal that stopped
 * halfway. A roster that cannot be understood sets m_damaged, and those changes are then refused.
 */
#include "children/roster.h"

#include "children/book_folders.h"
#include "children/child_lock.h"
#include "files/safe_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorbly {

namespace {

// First line of the roster, written by save() and compared whole by loadFile(). A file that starts
// differently, an empty one included, counts as damaged.
const char *const kHeader = "zorbly-children 1";

// Marks are allowed for accents that have no composed letter. Tabs and line ends must stay out, as
// they separate the fields and lines of the roster file.
bool allowedInName(char32_t c) {
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c))
        return true;
    return c == U' ' || c == U'-' || c == U'\'' || c == U'\u2019' || c == U'.';
}

// A folder name as this roster makes them: what FolderNameFor gives,
// possibly with a number after it.
bool isFolderName(const QString &folder) {
    // With no slash or dot allowed, a folder named in the roster cannot lead out of the children's
    // folder or be mistaken for a hidden staging folder.
    if (folder.isEmpty() || folder.size() > 64 || folder.startsWith(QLatin1Char('-')))
        return false;
    for (const char32_t c : folder.toUcs4())
        if (!(QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'-'))
            return false;
    return true;
}

// A folder of the user's own: a real folder (no symbolic link to one)
// owned by this user. Empty when it is one or is not there yet, else why not.
QString notARealFolder(const QString &path) {
    struct stat info {};
    // lstat looks at a link itself, where stat would follow it. A path that is not there passes,
    // because underLock() and moveToTrash() go on to create it; any other error is reported.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? QString()
                               : QStringLiteral("%1 cannot be used (%2).")
                                     .arg(QDir::toNativeSeparators(path),
                                          QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(info.st_mode))
        return QCoreApplication::translate(
                   "Roster", "%1 is a symbolic link, not a folder of its own, so it is left alone.")
            .arg(QDir::toNativeSeparators(path));
    if (!S_ISDIR(info.st_mode))
        return QCoreApplication::translate("Roster", "%1 is not a folder, so it is left alone.")
            .arg(QDir::toNativeSeparators(path));
    // The effective user is compared, the one whose rights the program uses when it writes there.
    if (info.st_uid != ::geteuid())
        return QCoreApplication::translate(
                   "Roster", "%1 belongs to another user of this computer, so it is left alone.")
            .arg(QDir::toNativeSeparators(path));
    return QString();
}

// Marks a child's folder while she is being added or removed: a folder that
// has it and is on no roster was left by a change cut short.
const char *const kAddingMark = ".adding";
// A child's folder while it is made and seeded, before it takes its name.
const char *const kStagingPrefix = ".adding-";

// A name as compared with others: compatibility forms folded ("Ａｎｎａ" is
// "Anna") and letter case folded in full ("Straße" is "STRASSE").
QString nameKey(const QString &name) {
    // The key serves comparisons alone; the name is stored and shown as it was typed, apart from
    // tidying.
    QString key = name.normalized(QString::NormalizationForm_KC).toCaseFolded();
    key.replace(QChar(0x00DF), QStringLiteral("ss")); // ß; ẞ folds to it first
    // Folding and the replacement can leave text that is no longer in normal form. Without this
    // second pass two spellings of one name could get different keys and both be let onto the
    // roster.
    return key.normalized(QString::NormalizationForm_KC).simplified();
}

// Leftovers of an older version's roster writer: "roster.txt.tmp.PID.N".
void removeOldTemporaries(const QString &folder) {
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("roster.txt.tmp.*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QStringList parts = name.split(QLatin1Char('.'));
        bool number = false;
        // "roster.txt.tmp.123.4" splits into five parts, and the fourth, 123, is the process that
        // wrote it. A name of another shape gives 0 and is kept.
        const pid_t pid = parts.size() == 5 ? static_cast<pid_t>(parts[3].toInt(&number)) : 0;
        // Signal 0 delivers nothing and just tests whether the process exists. ESRCH means it is
        // gone; a process of another user gives EPERM, so its file stays. The pid must be above 0
        // because kill takes 0 and negative numbers as groups of processes.
        if (number && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            QFile::remove(folder + QLatin1Char('/') + name);
    }
}

} // namespace

QString TooLongNameText(const QString &typed) {
    // toUcs4() makes a letter outside the 16-bit range count once instead of twice. Spaces around
    // the name are not counted.
    const qsizetype letters = typed.simplified().toUcs4().size();
    if (letters <= kMaxChildName)
        return QString();
    return QCoreApplication::translate(
               "Roster", "That name has %1 letters; a name has up to %2, so it was not used.")
        .arg(letters)
        .arg(kMaxChildName);
}

// add(), setPicture() and restore() accept these names alone. loadFile() just wants the field
// filled, so taking a picture off this list does not make an existing roster damaged.
const QStringList &ChildPictures() {
    static const QStringList pictures = {
        QStringLiteral("bear"),   QStringLiteral("cat"),   QStringLiteral("dog"),
        QStringLiteral("fox"),    QStringLiteral("frog"),  QStringLiteral("lion"),
        QStringLiteral("owl"),    QStringLiteral("panda"), QStringLiteral("penguin"),
        QStringLiteral("rabbit"), QStringLiteral("robot"), QStringLiteral("rocket")};
    return pictures;
}

QString TidyChildName(const QString &typed) {
    // Composing first lets an "e" with a separate accent count as one letter. An empty result
    // means the name is refused. loadFile() demands that a stored name comes through here
    // unchanged, so a stricter rule here would make rosters holding such a name load as damaged.
    const QString name = typed.normalized(QString::NormalizationForm_C).simplified();
    const auto letters = name.toUcs4();
    if (letters.isEmpty() || letters.size() > kMaxChildName)
        return QString();
    // A letter first, so that no name passes for a command-line option.
    if (!QChar::isLetter(letters.first()))
        return QString();
    for (const char32_t c : letters)
        if (!allowedInName(c))
            return QString();
    return name;
}

// Lower-cases the name and turns each run of other characters between letters into one dash: "Anna
// O'Neil" gives "anna-o-neil". Different names can share a result, as "O'Neil" and "O Neil" do, so
// callers must still look for a free name.
QString FolderNameFor(const QString &name) {
    QString folder;
    int kept = 0;
    bool gap = false;
    for (const char32_t c : name.normalized(QString::NormalizationForm_C).toLower().toUcs4()) {
        if (!QChar::isLetterOrNumber(c) && !QChar::isMark(c)) {
            gap = true;
            continue;
        }
        // Dashes are not counted in the 24. Leaving before the pending dash is written means a
        // shortened name does not end in one.
        if (kept == 24)
            break;
        // The dash waits for the next letter, so characters at the front or the end of the name
        // leave no dash there.
        if (gap && !folder.isEmpty())
            folder += QLatin1Char('-');
        gap = false;
        folder += QString::fromUcs4(&c, 1);
        ++kept;
    }
    return folder.isEmpty() ? QStringLiteral("child") : folder;
}

Roster::Roster(QString dataFolder) : m_data(std::move(dataFolder)) {}

QString Roster::rosterFile() const {
    return m_data + QStringLiteral("/children/roster.txt");
}

QString Roster::trashFolder() const {
    return m_data + QStringLiteral("/trash");
}

QString Roster::folderOf(const Child &child) const {
    return m_data + QStringLiteral("/children/") + child.folder;
}

bool Roster::load() {
    if (!loadFile())
        return false;
    // The next start tidies what an Add cut short left, when no other copy
    // is changing the roster just now.
    if (QFileInfo(m_data + QStringLiteral("/children")).isDir()) {
        // Tidying is a bonus here: with a wait of 0, a lock held elsewhere just skips it and
        // load() still succeeds. The leftovers stay for a later load or change.
        FolderLock lock;
        FileOutcome outcome;
        if (notARealFolder(m_data + QStringLiteral("/children")).isEmpty() &&
            lock.Take(QFile::encodeName(lockFile()).toStdString(), 0, outcome))
            tidyUp();
    }
    return true;
}

bool Roster::loadFile() {
    // What was loaded before is dropped first, so after a failure the old list is gone as well.
    // True with no children means that there is no roster file yet or that it lists nobody.
    m_children.clear();
    m_problem.clear();
    m_damaged = false;
    // Clears the children read so far, so that a bad line in the middle does not leave half a list
    // that looks complete.
    auto damaged = [this](const QString &why) {
        m_children.clear();
        m_damaged = true;
        m_problem = QStringLiteral("The list of children in %1 %2; it is left as it is.")
                        .arg(QDir::toNativeSeparators(rosterFile()), why);
        return false;
    };
    if (const QString refused = notARealFolder(m_data + QStringLiteral("/children"));
        !refused.isEmpty())
        return damaged(QStringLiteral("cannot be read: %1").arg(refused));
    FileOutcome outcome;
    const std::optional<std::string> read = ReadRegularFile(
        QFile::encodeName(rosterFile()).toStdString(), kLargestRosterBytes, outcome);
    if (!read) {
        // No file is the normal state before the first child is added. Other faults count as
        // damage, so that a roster that exists but cannot be read is not overwritten by a new one.
        if (outcome.fault == FileFault::Missing)
            return true;
        return damaged(QStringLiteral("cannot be read (%1)")
                           .arg(QString::fromStdString(outcome.text(kLargestRosterBytes))));
    }
    QByteArray bytes = QByteArray::fromStdString(*read);
    // Saved by an editor: a byte-order mark in front, CR LF line ends.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // A line end at the close of the file yields one empty last piece, which is dropped. An empty
    // line anywhere else stays and is refused below for not having three fields.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines.isEmpty() || lines.first() != kHeader)
        return damaged(QStringLiteral("is not a list of children"));
    QSet<QString> names;
    QSet<QString> folders;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString where =
            QStringLiteral("has a line it does not understand (line %1)").arg(i + 1);
        // Bytes that are not valid UTF-8 turn into replacement characters and no longer match when
        // encoded again. Without this comparison the next save() would write the altered name over
        // the original.
        if (fields.size() != 3 || line.toUtf8() != lines[i])
            return damaged(where);
        // The file has folder, picture, name, while Child takes name, picture, folder; the line
        // "anna", "cat", "Anna" becomes Child{"Anna", "cat", "anna"}.
        Child child{fields[2], fields[1], fields[0]};
        if (!isFolderName(child.folder) || TidyChildName(child.name) != child.name ||
            child.picture.isEmpty())
            return damaged(where);
        const QString key = nameKey(child.name);
        // Two children in one folder would share their books, and removing one would take the
        // other's away. Names are compared by key, so "Anna" and "ANNA" count as the same child.
        if (names.contains(key) || folders.contains(child.folder))
            return damaged(where);
        names.insert(key);
        folders.insert(child.folder);
        m_children.push_back(child);
    }
    return true;
}

QString Roster::lockFile() const {
    return m_data + QStringLiteral("/.roster.lock");
}

// Needs the roster lock held and m_children filled. Without the lock, a folder that another copy
// is just adding would look like a leftover and be moved away.
void Roster::tidyUp() {
    const QString children = m_data + QStringLiteral("/children");
    RemoveStaleTemporaries(QFile::encodeName(children).toStdString(), "roster.txt");
    removeOldTemporaries(children);
    // Hidden is needed because staging folders start with a dot. Symbolic links are passed over,
    // so nothing outside is moved.
    const QStringList folders = QDir(children).entryList(QDir::Dirs | QDir::NoDotAndDotDot |
                                                         QDir::NoSymLinks | QDir::Hidden);
    for (const QString &folder : folders) {
        const QString path = children + QLatin1Char('/') + folder;
        if (folder.startsWith(QLatin1String(kStagingPrefix))) {
            QString kept;
            // Dropping the first character makes the folder visible in the trash: ".adding-anna-"
            // and its suffix become "adding-anna-" and the same suffix. The result is ignored,
            // since a folder that stays is tried again at the next tidying.
            moveToTrash(path, folder.mid(1), kept);
            continue;
        }
        // Without a mark the folder is left alone, even when no child on the roster has it.
        if (!QFileInfo::exists(path + QLatin1Char('/') + QLatin1String(kAddingMark)))
            continue;
        bool listed = false;
        for (const Child &child : m_children)
            listed = listed || child.folder == folder;
        // A marked folder with a listed child comes from an add that stopped after save() or a
        // removal that stopped before it. Either way the roster decides: the child stays and the
        // mark goes.
        if (listed) {
            QFile::remove(path + QLatin1Char('/') + QLatin1String(kAddingMark));
            continue;
        }
        // Never deleted: the trash keeps it until a grown-up empties it.
        QString kept;
        moveToTrash(path, folder, kept);
    }
}

// On success kept holds the folder's new path. It is filled in before the move, so after a failure
// it names a place where nothing was put.
RosterChange Roster::moveToTrash(const QString &from, const QString &folder, QString &kept) {
    const QString trash = trashFolder();
    if (const QString refused = notARealFolder(trash); !refused.isEmpty())
        return {refused};
    if (!QDir().mkpath(trash))
        return {QCoreApplication::translate("Roster", "The folder %1 cannot be made.")
                    .arg(QDir::toNativeSeparators(trash))};
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    // Folder names contain no space, so restore() can cut at the first one to get the old name
    // back.
    kept = trash + QLatin1Char('/') + folder + QLatin1Char(' ') + stamp;
    // A second folder of the same name within one second gets " 2" at the end. The link test is
    // there because exists() follows links and says no to a broken one.
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = trash + QLatin1Char('/') + folder + QLatin1Char(' ') + stamp + QLatin1Char(' ') +
               QString::number(n);
    // A rename moves the folder in one step, so it is found either in its old place or in the
    // trash, not half in both.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(kept).constData()) != 0)
        return {
            QCoreApplication::translate("Roster",
                                        "The folder %1 cannot be moved to the trash (%2).")
                .arg(QDir::toNativeSeparators(from), QString::fromLocal8Bit(std::strerror(errno)))};
    return {};
}

// The name is tidied first, so " anna " finds "Anna"; one that cannot be a name finds nobody. The
// pointer leads into m_children and is good until that list is changed or loaded again.
const Child *Roster::find(const QString &name) const {
    const QString tidy = TidyChildName(name);
    if (tidy.isEmpty())
        return nullptr;
    const QString key = nameKey(tidy);
    for (const Child &child : m_children)
        if (nameKey(child.name) == key)
            return &child;
    return nullptr;
}

RosterChange Roster::refusedWhenDamaged() const {
    return m_damaged ? RosterChange{m_problem} : RosterChange{};
}

RosterChange Roster::underLock(const std::function<RosterChange()> &change) {
    const QString folder = m_data + QStringLiteral("/children");
    // Checked before mkpath(), which is content with a link that leads to a folder.
    if (const QString refused = notARealFolder(folder); !refused.isEmpty())
        return {refused};
    if (!QDir().mkpath(folder))
        return {QCoreApplication::translate("Roster", "The folder %1 cannot be made.")
                    .arg(QDir::toNativeSeparators(folder))};
    // Every change starts from the roster as it is now, under a lock, so that
    // two copies of the program changing it at once keep each other's children.
    FolderLock lock;
    // The lock is a local object of this method, so it is still there while change() runs and
    // saves.
    FileOutcome outcome;
    if (!lock.Take(QFile::encodeName(lockFile()).toStdString(), kRosterWaitSeconds, outcome))
        return {outcome.fault == FileFault::Busy
                    ? QCoreApplication::translate("Roster",
                                                  "The list of children is being changed by "
                                                  "another copy of the program; try again.")
                    : QCoreApplication::translate("Roster", "%1 cannot be used (%2).")
                          .arg(QDir::toNativeSeparators(lockFile()),
                               QString::fromStdString(outcome.text(4096)))};
    // The result is not needed, as the next check reads m_damaged. Loading replaces m_children, so
    // a pointer from an earlier find() is stale; the changes therefore call find() themselves.
    loadFile();
    if (const RosterChange refused = refusedWhenDamaged(); !refused.ok())
        return refused;
    // Done before the change, so that a folder left by an unfinished add no longer occupies the
    // name a new child would get.
    tidyUp();
    return change();
}

RosterChange Roster::save() {
    QByteArray content = QByteArray(kHeader) + '\n';
    for (const Child &child : m_children)
        content += (child.folder + QLatin1Char('\t') + child.picture + QLatin1Char('\t') +
                    child.name + QLatin1Char('\n'))
                       .toUtf8();
    UpdateOptions options;
    // The same limit that loadFile() reads with.
    options.maxBytes = kLargestRosterBytes;
    const FileOutcome written =
        ReplaceFile(QFile::encodeName(rosterFile()).toStdString(), content.toStdString(), options);
    if (!written.ok())
        return {QCoreApplication::translate("Roster",
                                            "The list of children cannot be written to %1 (%2).")
                    .arg(QDir::toNativeSeparators(rosterFile()),
                         QString::fromStdString(written.text(kLargestRosterBytes)))};
    return {};
}

RosterChange Roster::add(const QString &name, const QString &picture,
                         const QString &installedBooks) {
    // Asked first because TidyChildName() gives an empty name for this too, and the player would
    // then get the general message instead of the count.
    if (const QString tooLong = TooLongNameText(name); !tooLong.isEmpty())
        return {tooLong};
    return underLock([&]() -> RosterChange {
        const QString tidy = TidyChildName(name);
        if (tidy.isEmpty())
            return {QCoreApplication::translate(
                        "Roster", "A name is a first name of letters, up to %1 of them.")
                        .arg(kMaxChildName)};
        if (find(tidy))
            return {QCoreApplication::translate("Roster", "There is already a child called %1.")
                        .arg(find(tidy)->name)};
        if (!ChildPictures().contains(picture))
            return {QCoreApplication::translate("Roster", "There is no picture called %1.")
                        .arg(picture)};

        // A folder of the child's own: a name that no child on the roster has
        // and that nothing in the children's folder (a stray or kept folder)
        // takes already.
        const QString base = FolderNameFor(tidy);
        QString folder = base;
        // Tries "anna", then "anna-2", "anna-3" and so on. The roster is asked as well as the
        // disk, because a listed child's folder may be missing and must not be given to someone
        // else.
        for (int n = 2;; ++n) {
            const QString candidate = m_data + QStringLiteral("/children/") + folder;
            bool taken = QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink();
            for (const Child &other : m_children)
                taken = taken || other.folder == folder;
            if (!taken)
                break;
            folder = base + QLatin1Char('-') + QString::number(n);
        }
        const Child child{tidy, picture, folder};
        const QString path = folderOf(child);
        // Made under a hidden name first and marked until the roster lists
        // the child: an Add cut short at any point leaves a folder the next
        // start recognises and puts in the trash.
        QByteArray staging =
            QFile::encodeName(m_data + QStringLiteral("/children/") +
                              QLatin1String(kStagingPrefix) + folder + QStringLiteral("-XXXXXX"));
        // mkdtemp makes the folder and writes the chosen letters over the X's in staging, so from
        // here on staging holds the real path.
        if (!::mkdtemp(staging.data()))
            return {QCoreApplication::translate("Roster", "The folder %1 cannot be made.")
                        .arg(QDir::toNativeSeparators(path))};
        const QString made = QFile::decodeName(staging);
        // The mark goes in before the folder takes its final name; otherwise a stop right after
        // the rename would leave a folder that tidyUp() takes for a stray and ignores.
        QFile mark(made + QLatin1Char('/') + QLatin1String(kAddingMark));
        mark.open(QIODevice::WriteOnly);
        mark.close();
        SeedBookFolder(installedBooks, made);
        // A plain rename would replace an empty folder that appeared after the search above. With
        // RENAME_NOREPLACE the call fails instead and the existing folder is untouched.
        if (::renameat2(AT_FDCWD, staging.constData(), AT_FDCWD,
                        QFile::encodeName(path).constData(), RENAME_NOREPLACE) != 0) {
            QDir(made).removeRecursively(); // only the fresh copies of the installed books
            return {QCoreApplication::translate("Roster", "The folder %1 cannot be made.")
                        .arg(QDir::toNativeSeparators(path))};
        }
        // The folder has moved, so the old path of the mark no longer exists.
        mark.setFileName(path + QLatin1Char('/') + QLatin1String(kAddingMark));
        m_children.push_back(child);
        if (RosterChange saved = save(); !saved.ok()) {
            m_children.pop_back();
            QDir(path).removeRecursively(); // only the fresh copies of the installed books
            return saved;
        }
        // Last, when the roster lists the child. If the program stops just before this, tidyUp()
        // finds a listed child and removes the mark.
        QFile::remove(mark.fileName());
        return {};
    });
}

// Changes the name alone. The folder keeps the name made from the old one, so the child's books
// stay where they are.
RosterChange Roster::rename(const QString &name, const QString &newName) {
    if (const QString tooLong = TooLongNameText(newName); !tooLong.isEmpty())
        return {tooLong};
    return underLock([&]() -> RosterChange {
        const Child *found = find(name);
        if (!found)
            return {
                QCoreApplication::translate("Roster", "There is no child called %1.").arg(name)};
        const QString tidy = TidyChildName(newName);
        if (tidy.isEmpty())
            return {QCoreApplication::translate(
                        "Roster", "A name is a first name of letters, up to %1 of them.")
                        .arg(kMaxChildName)};
        const Child *other = find(tidy);
        // Finding the same child is fine: it lets "anna" be corrected to "Anna", which has the
        // same key.
        if (other && other != found)
            return {QCoreApplication::translate("Roster", "There is already a child called %1.")
                        .arg(other->name)};
        // find() gives a pointer to const, so its distance from the start of the list is used to
        // reach the entry that can be changed.
        Child &child = m_children[static_cast<std::size_t>(found - m_children.data())];
        const QString before = child.name;
        child.name = tidy;
        RosterChange saved = save();
        if (!saved.ok())
            child.name = before;
        return saved;
    });
}

RosterChange Roster::setPicture(const QString &name, const QString &picture) {
    return underLock([&]() -> RosterChange {
        const Child *found = find(name);
        if (!found)
            return {
                QCoreApplication::translate("Roster", "There is no child called %1.").arg(name)};
        if (!ChildPictures().contains(picture))
            return {QCoreApplication::translate("Roster", "There is no picture called %1.")
                        .arg(picture)};
        Child &child = m_children[static_cast<std::size_t>(found - m_children.data())];
        const QString before = child.picture;
        child.picture = picture;
        RosterChange saved = save();
        if (!saved.ok())
            child.picture = before;
        return saved;
    });
}

RosterChange Roster::remove(const QString &name) {
    return underLock([&]() -> RosterChange {
        const Child *found = find(name);
        if (!found)
            return {
                QCoreApplication::translate("Roster", "There is no child called %1.").arg(name)};
        const std::size_t index = static_cast<std::size_t>(found - m_children.data());
        // A copy, because found no longer points at this child once the entry is erased, while the
        // folder and the name are needed until the end.
        const Child child = *found;
        const QString from = folderOf(child);

        // A copy of the program playing for the child holds their lock; a
        // lock that cannot be taken may be one, so the child stays then.
        ChildLock playing;
        struct stat info {};
        // A child whose folder is gone can still be taken off the roster; the steps for lock, mark
        // and trash are then skipped.
        const bool hasFolder = ::lstat(QFile::encodeName(from).constData(), &info) == 0;
        if (hasFolder) {
            if (const QString refused = notARealFolder(from); !refused.isEmpty())
                return {refused};
            // The trash is checked while nothing has changed yet, so a trash that cannot be used
            // is refused with the child still listed.
            if (const QString refused = notARealFolder(trashFolder()); !refused.isEmpty())
                return {refused};
            switch (playing.take(from)) {
            case ChildLock::Outcome::Taken:
                break;
            case ChildLock::Outcome::Held:
                return {QCoreApplication::translate(
                            "Roster", "%1 is playing now in another window. A child can be "
                                      "removed when nobody plays for them.")
                            .arg(child.name)};
            case ChildLock::Outcome::NotPossible:
                return {QCoreApplication::translate(
                            "Roster", "%1 cannot be removed: the lock %2 that shows whether "
                                      "someone plays for them cannot be taken (%3).")
                            .arg(child.name, QDir::toNativeSeparators(ChildLock::lockFileIn(from)),
                                 playing.problem())};
            }
        }
        // Marked first, then off the roster, then to the trash: a removal cut
        // short leaves either the child with her folder, or a marked folder
        // that is on no roster, which the next start puts in the trash.
        const QString mark = from + QLatin1Char('/') + QLatin1String(kAddingMark);
        if (hasFolder) {
            QFile marking(mark);
            marking.open(QIODevice::WriteOnly);
        }
        m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
        if (RosterChange saved = save(); !saved.ok()) {
            // Put back at the old index, so the children keep their order. The mark is taken off
            // again because the child stays.
            m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), child);
            QFile::remove(mark);
            return saved;
        }
        if (!hasFolder)
            return {};
        QString kept;
        // This failure is reported although the child is already off the saved roster. The mark
        // stays in the folder, and that is how tidyUp() knows to move it later.
        if (RosterChange moved = moveToTrash(from, child.folder, kept); !moved.ok())
            return moved; // off the roster; the next start tries the trash again
        // The lock and the mark went with the folder; the trash keeps the books.
        ::unlink(QFile::encodeName(ChildLock::lockFileIn(kept)).constData());
        QFile::remove(kept + QLatin1Char('/') + QLatin1String(kAddingMark));
        return {};
    });
}

RosterChange Roster::emptyTrash() {
    if (const QString refused = notARealFolder(trashFolder()); !refused.isEmpty())
        return {refused};
    // A trash that does not exist counts as empty. The folder itself goes too, and moveToTrash()
    // makes it again when it is needed.
    if (QFileInfo::exists(trashFolder()) && !QDir(trashFolder()).removeRecursively())
        return {QCoreApplication::translate("Roster", "The trash in %1 cannot be emptied.")
                    .arg(QDir::toNativeSeparators(trashFolder()))};
    return {};
}

RosterChange Roster::restore(const QString &kept, const QString &name, const QString &picture) {
    if (const RosterChange refused = refusedWhenDamaged(); !refused.ok())
        return refused;
    const QFileInfo from(kept);
    // The parent must be the trash itself once links and ".." are resolved. A path such as
    // "trash/../children/anna" has the children's folder as its parent and is refused, and so is a
    // folder deeper inside a trashed one.
    if (from.isSymLink() || !from.isDir() ||
        QDir(from.absolutePath()).canonicalPath() != QDir(trashFolder()).canonicalPath())
        return {QCoreApplication::translate("Roster", "There is no %1 in the trash.")
                    .arg(QDir::toNativeSeparators(kept))};
    const QString tidy = TidyChildName(name);
    if (tidy.isEmpty())
        return {QCoreApplication::translate("Roster",
                                            "A name is a first name of letters, up to %1 of them.")
                    .arg(kMaxChildName)};
    if (find(tidy))
        return {QCoreApplication::translate("Roster", "There is already a child called %1.")
                    .arg(find(tidy)->name)};
    if (!ChildPictures().contains(picture))
        return {
            QCoreApplication::translate("Roster", "There is no picture called %1.").arg(picture)};
    // The folder's old name (the trash adds the time after a space) when
    // it is free, else the next free one.
    QString base = from.fileName().section(QLatin1Char(' '), 0, 0);
    // A folder renamed by hand in the trash may hold characters that isFolderName() refuses. Saved
    // as it is, it would make the next loadFile() call the whole list damaged, so a name is made
    // from the child's instead.
    if (!isFolderName(base))
        base = FolderNameFor(tidy);
    QString folder = base;
    for (int n = 2;; ++n) {
        bool taken = QFileInfo::exists(m_data + QStringLiteral("/children/") + folder);
        for (const Child &other : m_children)
            taken = taken || other.folder == folder;
        if (!taken)
            break;
        folder = base + QLatin1Char('-') + QString::number(n);
    }
    const Child child{tidy, picture, folder};
    const QString to = folderOf(child);
    // The folder moves before the roster is saved, so a failed move leaves the roster as it was.
    if (!QDir().mkpath(m_data + QStringLiteral("/children")) ||
        ::rename(QFile::encodeName(kept).constData(), QFile::encodeName(to).constData()) != 0)
        return {QCoreApplication::translate("Roster",
                                            "The folder %1 cannot be moved back from the trash.")
                    .arg(QDir::toNativeSeparators(kept))};
    m_children.push_back(child);
    if (RosterChange saved = save(); !saved.ok()) {
        // Undone in both places: the child leaves the list and the folder goes back to the path in
        // the trash it came from, so the restore can be tried again.
        m_children.pop_back();
        ::rename(QFile::encodeName(to).constData(), QFile::encodeName(kept).constData());
        return saved;
    }
    return {};
}

} // namespace zorbly
