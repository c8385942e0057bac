/*
 * Sorts clips into music or effects by exact name, and reads the switch for each kind.
 */
#include "settings/sound_switches.h"

#include "settings/settings.h"

namespace zorbly {

ClipKind KindOfClip(std::string_view clip) {
    for (const ClipKindEntry &entry : kClipKinds)
        if (entry.clip == clip)
            return entry.kind;
    return ClipKind::Effect;
}

SoundSwitches ReadSoundSwitches(SettingsStore &store, bool mute) {
    // Mute returns before the store is read, so stored switches stay as they are.
    if (mute)
        return {.music = false, .effects = false};
    return {.music = ReadSwitch(store, MusicSetting), .effects = ReadSwitch(store, EffectsSetting)};
}

} // namespace zorbly
