#pragma once
// The children who play on this computer. A grown-up adds a child with a
// first name and a picture; each child has a folder of their own under the
// program's data folder holding their copy of the books, so that one child's
// marks never touch another's.
//
//   <data>/children/roster.txt       the list, rewritten whole on every change
//   <data>/children/<folder>/        one child's books
//   <data>/trash/<folder> <stamp>/   a removed child's folder, until emptied
//   <data>/.roster.lock              held while the roster is changed
//
// The folder's name is made from the child's name when the child is added
// (letters and digits only, so never a path of its own) and stays with the
// child when the name changes. With no child added nothing is made at all.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

namespace zorbly {

struct Child {
    QString name;    // as the grown-up typed it (trimmed, NFC)
    QString picture; // one of ChildPictures()
    QString folder;  // the folder's name under <data>/children
};

// The pictures a child can choose from, by id (assets/pictures/children/<id>.svg).
const QStringList &ChildPictures();

// The name a grown-up typed, tidied (outer spaces gone, inner runs of spaces
// made one, composed form), or an empty string when it is no name: empty,
// longer than kMaxChildName characters, not starting with a letter, or
// holding anything but letters, digits, spaces, hyphens, apostrophes and dots.
inline constexpr int kMaxChildName = 30;
QString TidyChildName(const QString &typed);
// What to tell a grown-up whose typed (or pasted) name is longer than
// kMaxChildName letters, or an empty string when it is not.
QString TooLongNameText(const QString &typed);

// No roster comes near this (a thousand children take about 50 KB); a larger
// file is refused rather than read.
inline constexpr std::size_t kLargestRosterBytes = 256 * 1024;
// How long a change waits for another copy of the program changing the roster.
inline constexpr double kRosterWaitSeconds = 5.0;

// A folder name made from a child's name: its letters and digits in lower
// case, every other run of characters one hyphen; "child" when nothing is
// left. Never empty, never starting with a dot, never holding a slash.
QString FolderNameFor(const QString &name);

// What a change to the roster came to: empty when it was made, else a
// sentence for the grown-up.
struct RosterChange {
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};

class Roster {
public:
    // dataFolder is the program's data folder (UserBookFolder()).
    explicit Roster(QString dataFolder);

    // Reads the roster (a byte-order mark and CR LF line ends allowed), and
    // tidies what an Add cut short left when no other copy is changing it.
    // No roster file is no child. False when the file is
    // there but could not be read or understood: problem() says why, and
    // the roster is left alone (every change is refused) until it is mended.
    bool load();
    const QString &problem() const { return m_problem; }

    const std::vector<Child> &children() const { return m_children; }
    // The child of that name, or null. Names are the same when they differ
    // only in letter case, spacing and compatibility forms ("Ａｎｎａ" is
    // "Anna", "Straße" is "STRASSE").
    const Child *find(const QString &name) const;
    // The absolute path of the child's book folder.
    QString folderOf(const Child &child) const;
    QString rosterFile() const;
    QString trashFolder() const;

    // Each change reads the roster again under a lock (another copy of the
    // program may have changed it) and changes only what it is asked to.
    // The children's folder and the trash are used only when they are real
    // folders of this user, never symbolic links.
    //
    // Adds a child and makes their folder, seeded with the books of
    // installedBooks.
    RosterChange add(const QString &name, const QString &picture, const QString &installedBooks);
    // Renames a child; their folder and books stay as they are.
    RosterChange rename(const QString &name, const QString &newName);
    RosterChange setPicture(const QString &name, const QString &picture);
    // Takes the child off the roster and moves their folder to the trash;
    // refused while a copy of the program plays for them, or when their
    // lock cannot be taken.
    RosterChange remove(const QString &name);
    // Deletes everything in the trash.
    RosterChange emptyTrash();
    // Brings a removed child back: their folder kept in the trash (kept, a
    // folder directly in trashFolder()) goes back under children/, and they
    // are on the roster again under that name and picture.
    RosterChange restore(const QString &kept, const QString &name, const QString &picture);

private:
    bool loadFile();
    QString lockFile() const;
    // Under the lock: a folder an Add cut short left goes to the trash, and
    // temporary files of a roster write cut short are removed.
    void tidyUp();
    RosterChange moveToTrash(const QString &from, const QString &folder, QString &kept);
    RosterChange underLock(const std::function<RosterChange()> &change);
    RosterChange save();
    RosterChange refusedWhenDamaged() const;

    QString m_data;
    std::vector<Child> m_children;
    QString m_problem;
    bool m_damaged = false;
};

} // namespace zorbly
