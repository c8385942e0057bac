#pragma once
// Which puzzles a player plays. Level 0 is the book as shipped ("Zorbly.txt");
// levels 1 to kLevelCount are the five level books, "level-1.txt" to
// "level-5.txt", from the easiest first steps to the two-move mates. Each
// level is a book file of its own, so a child keeps marks per level.
//
// A child's level is kept in their own folder, <child folder>/level.txt, one
// number; the player with no child added keeps it in the settings
// (ReadLevelSetting).
#include "settings/settings.h"

#include <QString>

namespace zorbly {

// The book file stem a level plays: "Zorbly" for 0 (and anything out of
// range), "level-1" to "level-5" for the levels.
QString LevelStem(int level);

// The level kept in folder's level.txt: 0 when there is none, or when what
// is there is not a whole number from 0 to kLevelCount.
int ReadChildLevel(const QString &folder);
// Writes level.txt whole (a temporary file renamed over the old one, so a
// crash leaves the old level or the new one); false when it could not.
bool WriteChildLevel(const QString &folder, int level);

} // namespace zorbly
