#pragma once
// What the grown-ups' corner does, without its windows: the roster of
// children, each player's book folder, level and marks, and the switches
// every player shares. The player with no child added is named by the empty
// name; their books are the user's own book folder and their level is kept
// in the settings.
//
// A reset goes through the puzzle book's own writer (the file read again
// under its lock, only the marks changed, a temporary file renamed over the
// old one), so a crash in the middle leaves the old marks or the new ones.
// Each reset is told in the player's journal, as the play window's is.
#include "children/roster.h"
#include "settings/settings.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zorbly {

// A child removed earlier, their folder kept in the trash.
struct RemovedChild {
    QString kept;    // the folder in the trash
    QString name;    // as on the roster when removed; empty when not known
    QString picture; // likewise
    QString removed; // when, as the trash's folder name says it
};

class CornerModel {
public:
    // dataFolder: the program's data folder (UserBookFolder()), which holds
    // the roster and is the book folder of the player with no child.
    // installedBooks: where a new child's books are copied from.
    // playingChild: the child this copy of the program plays as (empty for
    // none); their folder is in use, so they cannot be removed.
    CornerModel(QString dataFolder, QString installedBooks, SettingsStore &settings,
                QString playingChild = {});

    // Reads the roster; false (with roster().problem() saying why) when it
    // is damaged, and then every change to it is refused.
    bool load();
    const Roster &roster() const { return m_roster; }

    // The player's book folder: the child's own, or the data folder for "".
    QString booksFolder(const QString &child) const;

    RosterChange addChild(const QString &name, const QString &picture);
    RosterChange renameChild(const QString &name, const QString &newName);
    RosterChange setPicture(const QString &name, const QString &picture);
    RosterChange removeChild(const QString &name);
    RosterChange emptyTrash();
    // The children in the trash, the last removed first.
    std::vector<RemovedChild> removedChildren() const;
    RosterChange bringBack(const RemovedChild &child, const QString &name, const QString &picture);

    // The child this copy of the program plays as (see the constructor).
    void setPlayingChild(const QString &name) { m_playing = name; }

    // The level the player plays: 0 the first book, 1 to kLevelCount.
    int level(const QString &child) const;
    RosterChange setLevel(const QString &child, int level);

    // The puzzle books of the player's folder that hold marks: the first
    // book and the level books that are there ("Zorbly.txt", "level-2.txt").
    QStringList markedBooks(const QString &child) const;
    // Every mark of every one of those books becomes "x" (not done).
    RosterChange resetAllMarks(const QString &child);
    // The marks of book (1 to 5) of the player's level's file become "x".
    RosterChange resetBookMarks(const QString &child, int book);

    bool switchOn(const Setting<bool> &setting) const;
    void setSwitch(const Setting<bool> &setting, bool on);

private:
    const Child *child(const QString &name) const;

    QString m_data;
    QString m_installed;
    SettingsStore &m_settings;
    QString m_playing;
    Roster m_roster;
};

} // namespace zorbly
