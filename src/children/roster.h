#pragma once
// The children who play on this computer. A grown-up adds a child with a
// first name and a picture; each child has a folder of their own under the
// program's data folder holding their copy of the books, so that one child's
// marks never touch another's.
//
//   <data>/children/roster.txt       the list, rewritten whole on every change
//   <data>/children/<folder>/        one child's books
//   <data>/trash/<folder> <stamp>/   a removed child's folder, until emptied
//
// The folder's name is made from the child's name when the child is added
// (letters and digits only, so never a path of its own) and stays with the
// child when the name changes. With no child added nothing is made at all.
#include <QString>
#include <QStringList>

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

    // Reads the roster. No roster file is no child. False when the file is
    // there but could not be read or understood: problem() says why, and
    // the roster is left alone (every change is refused) until it is mended.
    bool load();
    const QString &problem() const { return m_problem; }

    const std::vector<Child> &children() const { return m_children; }
    // The child of that name (letter case and spacing aside), or null.
    const Child *find(const QString &name) const;
    // The absolute path of the child's book folder.
    QString folderOf(const Child &child) const;
    QString rosterFile() const;
    QString trashFolder() const;

    // Adds a child and makes their folder, seeded with the books of
    // installedBooks.
    RosterChange add(const QString &name, const QString &picture, const QString &installedBooks);
    // Renames a child; their folder and books stay as they are.
    RosterChange rename(const QString &name, const QString &newName);
    RosterChange setPicture(const QString &name, const QString &picture);
    // Takes the child off the roster and moves their folder to the trash.
    RosterChange remove(const QString &name);
    // Deletes everything in the trash.
    RosterChange emptyTrash();
    // Brings a removed child back: their folder kept in the trash (kept, a
    // folder directly in trashFolder()) goes back under children/, and they
    // are on the roster again under that name and picture.
    RosterChange restore(const QString &kept, const QString &name, const QString &picture);

private:
    RosterChange save();
    RosterChange refusedWhenDamaged() const;

    QString m_data;
    std::vector<Child> m_children;
    QString m_problem;
    bool m_damaged = false;
};

} // namespace zorbly
