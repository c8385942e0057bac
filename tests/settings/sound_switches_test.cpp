/*
 * Checks the sorting of sound clips into music and effects, and how stored settings and a mute
 * flag decide which kind is heard. One test holds the table against the sound folder on disk, one
 * looks clips up by name, and the last sends stored texts through ReadSoundSwitches and asks the
 * result about a clip of each kind.
 */
#include "build_paths.h"
#include "settings/sound_switches.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace zorbly {
namespace {

// Every clip the program ships is classified, and every entry has its clip.
TEST(SoundSwitches, TheTableNamesEveryShippedClip) {
    std::set<std::string> shipped, table;
    for (const auto &file : std::filesystem::directory_iterator(ZORBLY_SOURCE_DIR "/assets/sounds"))
        if (file.path().extension() == ".wav")
            shipped.insert(file.path().stem().string());
    for (const ClipKindEntry &entry : kClipKinds)
        table.insert(std::string(entry.clip));
    EXPECT_EQ(shipped, table);
    // A set drops repeats, so a clip listed twice would pass the comparison above; it shows only
    // as a set smaller than the table.
    EXPECT_EQ(table.size(), kClipKinds.size()) << "a clip named twice";
}

TEST(SoundSwitches, SongsAreMusicAndTheRestEffects) {
    EXPECT_EQ(KindOfClip("SetupSong"), ClipKind::Music);
    EXPECT_EQ(KindOfClip("Cheese"), ClipKind::Music);
    for (const char *effect : {"Drumroll", "Chimes", "Clap", "Click", "Applause", "Default"})
        EXPECT_EQ(KindOfClip(effect), ClipKind::Effect) << effect;
    // A name missing from the table counts as an effect, so the effects switch governs it.
    EXPECT_EQ(KindOfClip("NoSuchClip"), ClipKind::Effect);
    EXPECT_EQ(KindOfClip("cheese"), ClipKind::Effect) << "names are exact";
}

TEST(SoundSwitches, TheSwitchesAndMute) {
    const struct {
        const char *music; // stored text; nullptr: not stored
        const char *effects;
        bool mute;
        bool musicOn, effectsOn;
    } cases[] = {
        {nullptr, nullptr, false, true, true}, // nothing set: everything heard
        {"0", nullptr, false, false, true},    {nullptr, "0", false, true, false},
        {"0", "0", false, false, false},       {"1", "1", true, false, false}, // --mute wins
        {"off", "", false, true, true}, // unreadable: the defaults
        {" 2 ", "0", false, true, false},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh store, so a nullptr column means the key is absent, while "" is a
        // stored empty text.
        MemorySettingsStore store;
        if (c.music)
            store.write("Zorbly", "Corner", "music", c.music);
        if (c.effects)
            store.write("Zorbly", "Corner", "effects", c.effects);
        const SoundSwitches s = ReadSoundSwitches(store, c.mute);
        EXPECT_EQ(s.music, c.musicOn) << (c.music ? c.music : "-") << " mute " << c.mute;
        EXPECT_EQ(s.effects, c.effectsOn) << (c.effects ? c.effects : "-") << " mute " << c.mute;
        // One clip of each kind shows that the switches are not crossed: with music "0" alone, the
        // song is refused and the clap still allowed.
        EXPECT_EQ(s.allowsClip("SetupSong"), c.musicOn);
        EXPECT_EQ(s.allowsClip("Clap"), c.effectsOn);
    }
}

} // namespace
} // namespace zorbly
