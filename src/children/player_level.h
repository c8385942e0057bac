#pragma once
// Where the player's level is kept: a child's in their own folder
// (level.txt, ReadChildLevel), the player with no child added's in the
// settings (ReadLevelSetting). Both the grown-ups' choice and the play
// window's "go on to the next level" go through here.
#include "platform/services.h"

#include <QString>

namespace zorbly {

// childFolder is the folder of the child playing, or empty when no child is.
int ReadPlayerLevel(const QString &childFolder, SettingsStore &settings);
// Stores level where ReadPlayerLevel finds it; false when it could not be
// kept (a child's folder that cannot be written, a level out of range).
bool WritePlayerLevel(const QString &childFolder, SettingsStore &settings, int level);

} // namespace zorbly
