/*
 * Test doubles for the clock, the event pump, the dialogs and the settings store. The pump drives
 * time: each processEvents moves the attached clock one step and then runs the callbacks due at
 * that count, so code that waits by pumping sees time pass without a real wait. The dialogs record
 * what is shown and answer from a queue.
 */
#include "support/fakes.h"

#include <algorithm>

namespace zorbly {

double FakeClock::seconds() const {
    ++m_reads;
    return m_now;
}

void ScriptedPump::processEvents() {
    ++m_count;
    if (m_clock)
        m_clock->advance(m_step);
    // Take this pump's callbacks out before running any: a callback may pump
    // again or schedule more, and must not see itself still queued.
    std::vector<std::function<void()>> due;
    auto range = m_scheduled.equal_range(m_count);
    for (auto it = range.first; it != range.second; ++it)
        due.push_back(std::move(it->second));
    m_scheduled.erase(range.first, range.second);
    for (auto &callback : due)
        callback();
}

// Only notes the request; the clock stands still here.
void ScriptedPump::idle(double maxSeconds) {
    ++m_idleCalls;
    m_longestIdle = std::max(m_longestIdle, maxSeconds);
}

// The count rises before the lookup, so the first pump is number 1 and a callback queued for the
// current number is passed over.
void ScriptedPump::at(int pump, std::function<void()> callback) {
    m_scheduled.emplace(pump, std::move(callback));
}

void RecordingDialogs::message(const std::string &text) {
    m_messages.push_back(text);
    if (m_whileOpen)
        m_whileOpen(text);
}

bool RecordingDialogs::askYesNo(const std::string &text, const std::string &title) {
    m_questions.push_back({text, title});
    // Runs before an answer is taken, as if the dialog were still open.
    if (m_whileOpen)
        m_whileOpen(text);
    // With no answer queued, the reply is No.
    if (m_answers.empty())
        return false;
    const bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

std::string MemorySettingsStore::read(const std::string &application, const std::string &section,
                                      const std::string &key, const std::string &defaultValue) {
    const auto found = m_values.find({application, section, key});
    return found == m_values.end() ? defaultValue : found->second;
}

void MemorySettingsStore::write(const std::string &application, const std::string &section,
                                const std::string &key, const std::string &value) {
    m_values[{application, section, key}] = value;
    ++m_writes;
}

// Tells a missing key from one stored with the default's text, which read cannot.
bool MemorySettingsStore::contains(const std::string &application, const std::string &section,
                                   const std::string &key) const {
    return m_values.count({application, section, key}) > 0;
}

} // namespace zorbly
