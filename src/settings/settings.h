#pragma once
// The three preferences kept in the per-user store, each declared once with
// its place, key, default and type, and read the forgiving way: a value a
// parent has edited by hand must never stop the program, it only falls back.
#include "platform/services.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zorbly {

template <typename T> struct Setting {
    std::string_view application;
    std::string_view section;
    std::string_view key;
    std::string_view defaultText; // also stands for a stored empty text
};

// Seconds the glide waits after each frame; 0 means "not calibrated yet".
inline constexpr Setting<float> SpeedSetting{"Zorbly", "Startup", "speed", "0"};
// The talk flag; nothing shows it, but a stored value is honoured.
inline constexpr Setting<std::int16_t> TalkSetting{"Zorbly", "Startup", "talk", "0"};
// The piece style, "Standard" or "Vantrel"; any other text is kept as it is.
inline constexpr Setting<std::string> PiecesSetting{"Zorbly", "Startup", "pieces", "Standard"};
// Cartoon figures for Black's queen, rook, bishop, knight and pawn in place of
// the small symbols; off unless a grown-up switches it on.
inline constexpr Setting<std::int16_t> CartoonBlackSetting{"Zorbly", "Startup", "cartoonblack",
                                                           "0"};
// The feedback page's address; empty means the page shipped with the program.
inline constexpr Setting<std::string> FeedbackSetting{"Zorbly", "Startup", "feedback", ""};
// The address the feedback page's note is mailed to; empty means nobody
// receives mail for it, and the page offers to save the note as a file.
inline constexpr Setting<std::string> FeedbackMailSetting{"Zorbly", "Startup", "feedbackmail", ""};

// The grown-ups' switches, each on (a whole number other than 0) or off (0);
// missing, empty or unreadable gives the default. Nothing changes until a
// grown-up sets one in the corner or a command-line option overrides it.
inline constexpr Setting<bool> VoiceSetting{"Zorbly", "Corner", "voice", "1"};
inline constexpr Setting<bool> MusicSetting{"Zorbly", "Corner", "music", "1"};
inline constexpr Setting<bool> EffectsSetting{"Zorbly", "Corner", "effects", "1"};
inline constexpr Setting<bool> FullScreenSetting{"Zorbly", "Corner", "fullscreen", "0"};
// A window smaller than a third of the screen's height is scaled up at start.
inline constexpr Setting<bool> ScaleUpSetting{"Zorbly", "Corner", "scaleup", "1"};
// Lock (kiosk): closing, Exit, Reset, Speed and FeedBack go through the gate.
inline constexpr Setting<bool> LockSetting{"Zorbly", "Corner", "lock", "0"};
// When every puzzle of a level is done, the next level follows.
inline constexpr Setting<bool> NextLevelSetting{"Zorbly", "Corner", "nextlevel", "0"};
// The level the player with no child added plays: 0 is the book as shipped.
inline constexpr Setting<int> LevelSetting{"Zorbly", "Corner", "level", "0"};
// The language of the texts ("de", "fr", "es", "en"); empty follows the desktop.
inline constexpr Setting<std::string> LanguageSetting{"Zorbly", "Corner", "language", ""};

// The stored text of a setting; missing or empty gives the default text.
template <typename T> std::string ReadSettingText(SettingsStore &store, const Setting<T> &setting) {
    const std::string defaultText(setting.defaultText);
    std::string text = store.read(std::string(setting.application), std::string(setting.section),
                                  std::string(setting.key), defaultText);
    return text.empty() ? defaultText : text;
}

// The longest leading part of the text that reads as a decimal number
// (blanks before it skipped, optional sign, digits with an optional point,
// optional exponent); 0 when there is none. "12abc" is 12, "abc" is 0, "1e-3"
// is 0.001. Too large for a double gives an infinity, too small a zero.
double LenientNumber(std::string_view text);

// The same number rounded once, straight to single precision.
float LenientSingle(std::string_view text);

// The longest frame pause a stored "speed" may ask for. A full-width glide
// shows 64 frames, so even this bound means a glide of over a minute.
inline constexpr float kSlowestStoredSpeed = 1.0f;

// "speed" as single precision. A value no glide can use counts as 0, "not
// calibrated", so that the window calibrates again: unreadable, not finite,
// negative, or slower than kSlowestStoredSpeed (a glide would otherwise wait
// for ever on a value such as 1e30).
float ReadSpeedSetting(SettingsStore &store);
// Stores the shortest decimal text (point as separator, no exponent) that
// reads back as exactly the same number; a value that is not finite is
// stored as "0".
void WriteSpeedSetting(SettingsStore &store, float seconds);
// The text WriteSpeedSetting stores.
std::string SpeedText(float seconds);

// "talk" as a 16-bit integer: the whole text (blanks around it allowed) must
// be a whole number in range, anything else gives 0.
std::int16_t ReadTalkSetting(SettingsStore &store);

// "cartoonblack": on for a whole number other than 0, read as "talk" is; off
// for anything else, missing and empty included.
bool ReadCartoonBlackSetting(SettingsStore &store);
void WriteCartoonBlackSetting(SettingsStore &store, bool on);

// "pieces" as stored; missing or empty gives "Standard".
std::string ReadPiecesSetting(SettingsStore &store);

// "feedbackmail" with the blanks around it taken off; empty when unset.
std::string ReadFeedbackMailSetting(SettingsStore &store);

// A switch: on for a whole number other than 0, off for 0; anything else
// (missing, empty, unreadable) gives the switch's default.
bool ReadSwitch(SettingsStore &store, const Setting<bool> &setting);
void WriteSwitch(SettingsStore &store, const Setting<bool> &setting, bool on);

// "level": 0 to kLevelCount; anything else gives 0.
inline constexpr int kLevelCount = 5;
int ReadLevelSetting(SettingsStore &store);
void WriteLevelSetting(SettingsStore &store, int level);

// "language" with the blanks around it taken off, in lower case.
std::string ReadLanguageSetting(SettingsStore &store);
void WriteLanguageSetting(SettingsStore &store, const std::string &language);

} // namespace zorbly
