/*
 * Chooses where the level lives by whether childFolder is empty, so that a read looks where the
 * write went.
 */
#include "children/player_level.h"

#include "children/level_choice.h"
#include "settings/settings.h"

namespace zorbly {

int ReadPlayerLevel(const QString &childFolder, SettingsStore &settings) {
    return childFolder.isEmpty() ? ReadLevelSetting(settings) : ReadChildLevel(childFolder);
}

bool WritePlayerLevel(const QString &childFolder, SettingsStore &settings, int level) {
    if (level < 0 || level > kLevelCount)
        return false;
    if (!childFolder.isEmpty())
        return WriteChildLevel(childFolder, level);
    WriteLevelSetting(settings, level);
    // Reading it back turns a setting that did not stick into false.
    return ReadLevelSetting(settings) == level;
}

} // namespace zorbly
