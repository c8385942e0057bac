#pragma once
// Which of the program's sounds may be heard: the grown-ups' music and
// effects switches and --mute. Every clip the program plays is either music
// (the songs) or an effect (chimes, claps, the miss sound ...), decided once
// in kClipKinds. A silenced clip still plays, without a sound: it stops the
// clip sounding before it and is stopped by the next one, and nothing that
// waits waits differently, so muting changes nothing but what is heard.
// The spoken lines are the voice's own channel, switched by VoiceSetting.
#include "platform/services.h"

#include <array>
#include <string_view>

namespace zorbly {

enum class ClipKind { Music, Effect };

struct ClipKindEntry {
    std::string_view clip;
    ClipKind kind;
};

// Every clip in the sounds folder. The Opening Song's video is music too.
inline constexpr std::array<ClipKindEntry, 8> kClipKinds{{
    {"SetupSong", ClipKind::Music}, // the Setup Song's tune
    {"Cheese", ClipKind::Music},    // the Zorbly Song's tune, under the dance
    {"Drumroll", ClipKind::Effect}, // before the Setup Song
    {"Chimes", ClipKind::Effect},   // a puzzle window comes up
    {"Clap", ClipKind::Effect},     // a right answer
    {"Click", ClipKind::Effect},    // a puzzle missed before
    {"Applause", ClipKind::Effect}, // a book done
    {"Default", ClipKind::Effect},  // stands in for a clip without a file
}};

// A clip not in the table counts as an effect.
ClipKind KindOfClip(std::string_view clip);

struct SoundSwitches {
    bool music = true;
    bool effects = true;

    bool allows(ClipKind kind) const { return kind == ClipKind::Music ? music : effects; }
    bool allowsClip(std::string_view clip) const { return allows(KindOfClip(clip)); }
};

// MusicSetting and EffectsSetting as stored; --mute turns both off.
SoundSwitches ReadSoundSwitches(SettingsStore &store, bool mute);

} // namespace zorbly
