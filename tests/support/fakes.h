#pragma once
// Stand-ins for the machine services, so that waits, glides, re-entrant
// clicks, questions and sounds can be tested without a clock, a window or a
// sound device.
#include "platform/services.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zorbly {

// Time that moves only when a test (or a ScriptedPump) moves it.
class FakeClock : public Clock {
public:
    explicit FakeClock(double start = 0.0) : m_now(start) {}

    double seconds() const override;
    void set(double seconds) { m_now = seconds; }
    void advance(double seconds) { m_now += seconds; }
    // How often the time has been read.
    int reads() const { return m_reads; }

private:
    double m_now;
    mutable int m_reads = 0;
};

// An event pump that stands for the user: every processEvents() counts one
// pump, moves the clock on by the step, then runs what was scheduled for
// that pump, in the order scheduled. A callback may pump again (a click
// handler that waits); it may also schedule more callbacks.
class ScriptedPump : public EventPump {
public:
    explicit ScriptedPump(FakeClock *clock = nullptr, double step = 0.0)
        : m_clock(clock), m_step(step) {}

    void processEvents() override;
    void idle(double maxSeconds) override;

    void setClock(FakeClock *clock) { m_clock = clock; }
    void setStep(double seconds) { m_step = seconds; }

    // Runs the callback during pump number `pump` (the first pump is 1).
    void at(int pump, std::function<void()> callback);
    // Runs the callback during the next pump.
    void next(std::function<void()> callback) { at(m_count + 1, std::move(callback)); }

    // Pumps so far.
    int count() const { return m_count; }
    // Callbacks scheduled but not run yet.
    int pending() const { return static_cast<int>(m_scheduled.size()); }
    // Calls of idle() and the largest time offered.
    int idleCalls() const { return m_idleCalls; }
    double longestIdle() const { return m_longestIdle; }

private:
    FakeClock *m_clock;
    double m_step;
    int m_count = 0;
    int m_idleCalls = 0;
    double m_longestIdle = 0.0;
    std::multimap<int, std::function<void()>> m_scheduled;
};

// Keeps every message and question; questions are answered from a queue,
// and with No (the default button) once it is empty.
class RecordingDialogs : public Dialogs {
public:
    struct Question {
        std::string text;
        std::string title;
    };

    void message(const std::string &text) override;
    bool askYesNo(const std::string &text, const std::string &title) override;

    void queueAnswer(bool yes) { m_answers.push_back(yes); }
    // Runs, with the box's text, while a box would be open: a real message
    // box lets other events run until it is closed.
    void whileOpen(std::function<void(const std::string &)> callback) {
        m_whileOpen = std::move(callback);
    }

    const std::vector<std::string> &messages() const { return m_messages; }
    const std::vector<Question> &questions() const { return m_questions; }

private:
    std::vector<std::string> m_messages;
    std::vector<Question> m_questions;
    std::deque<bool> m_answers;
    std::function<void(const std::string &)> m_whileOpen;
};

// Keeps the names of the clips played, in order.
class RecordingClipPlayer : public ClipPlayer {
public:
    void play(const std::string &clipName) override { m_played.push_back(clipName); }
    const std::vector<std::string> &played() const { return m_played; }
    std::string last() const { return m_played.empty() ? std::string() : m_played.back(); }
    void clear() { m_played.clear(); }

private:
    std::vector<std::string> m_played;
};

// Keeps the ids of the lines spoken, in order. A line sounds until the next
// one starts, stop() or finish(); given a clock, for lineSeconds at most.
class RecordingVoicePlayer : public VoicePlayer {
public:
    RecordingVoicePlayer() = default;
    RecordingVoicePlayer(const FakeClock &clock, double lineSeconds)
        : m_clock(&clock), m_lineSeconds(lineSeconds) {}

    void speak(const std::string &lineId) override {
        m_spoken.push_back(lineId);
        m_sounding = lineId;
        if (m_clock) {
            m_started = m_clock->seconds();
            m_times.push_back(m_started);
        }
    }
    void stop() override { m_sounding.clear(); }
    std::string sounding() const override {
        if (m_clock && m_clock->seconds() >= m_started + m_lineSeconds)
            return {};
        return m_sounding;
    }

    void finish() { m_sounding.clear(); } // the line has been heard to its end
    const std::vector<std::string> &spoken() const { return m_spoken; }
    // When each line started, given a clock.
    const std::vector<double> &times() const { return m_times; }
    void clear() {
        m_spoken.clear();
        m_times.clear();
    }

private:
    const FakeClock *m_clock = nullptr;
    double m_lineSeconds = 0.0;
    double m_started = 0.0;
    std::vector<std::string> m_spoken;
    std::vector<double> m_times;
    std::string m_sounding;
};

// A settings store in memory; starts empty, like a first run.
class MemorySettingsStore : public SettingsStore {
public:
    std::string read(const std::string &application, const std::string &section,
                     const std::string &key, const std::string &defaultValue) override;
    void write(const std::string &application, const std::string &section, const std::string &key,
               const std::string &value) override;

    bool contains(const std::string &application, const std::string &section,
                  const std::string &key) const;
    int writes() const { return m_writes; }

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> m_values;
    int m_writes = 0;
};

} // namespace zorbly
