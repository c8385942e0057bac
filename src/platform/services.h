#pragma once
// The small services the puzzle logic needs from the machine, each behind an
// interface so that tests can drive time, events, dialogs and sound.
// The Qt implementations live in qt_clock.h, qt_event_pump.h, qt_dialogs.h,
// qt_clip_player.h, qt_voice_player.h and ini_settings_store.h; fakes in tests/support.
#include <optional>
#include <string>

namespace zorbly {

// An elapsed-time clock that never runs backwards.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double seconds() const = 0;
};

// Lets pending window events run (clicks, paints, menu commands).
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
    // Gives the processor back for at most maxSeconds while nothing is due
    // (a busy wait otherwise burns a whole core). Fakes do nothing here.
    virtual void idle(double maxSeconds) { (void)maxSeconds; }
};

// Message boxes.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message with an OK button.
    virtual void message(const std::string &text) = 0;
    // Yes and No buttons, the stop icon, No preselected; true when Yes was chosen.
    virtual bool askYesNo(const std::string &text, const std::string &title) = 0;
};

// Plays a sound clip in the background. A new clip cuts off the one still
// sounding; a clip without a file plays a default sound; without a sound
// device nothing is heard and nothing fails.
class ClipPlayer {
public:
    virtual ~ClipPlayer() = default;
    virtual void play(const std::string &clipName) = 0;
};

// Speaks the program's lines on a channel of its own, beside the clips: one
// line at a time, a new line cutting off the one still sounding. A line
// without a clip is silent, and nothing fails.
class VoicePlayer {
public:
    virtual ~VoicePlayer() = default;
    // Starts the line's clip from its beginning.
    virtual void speak(const std::string &lineId) = 0;
    // Silences the line sounding, if any.
    virtual void stop() = 0;
    // The line sounding now; empty when the voice is quiet.
    virtual std::string sounding() const = 0;
};

// A per-user store of texts by application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string read(const std::string &application, const std::string &section,
                             const std::string &key, const std::string &defaultValue) = 0;
    virtual void write(const std::string &application, const std::string &section,
                       const std::string &key, const std::string &value) = 0;
};

// Waits waitTime seconds on the clock, letting events run on every pass; a
// time of 0 or less returns after one check. Every wait goes through here.
void Delay(float waitTime, const Clock &clock, EventPump &pump);

} // namespace zorbly
