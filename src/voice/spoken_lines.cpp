/*
 * Finds the clip for a text and has the player speak it. The table reader and the lookup both pass
 * texts through LineKey, so blanks at the ends do not decide a match. No clip is started while the
 * voice is off or for a text without an id.
 */
#include "voice/spoken_lines.h"

#include <sstream>

namespace zorbly {

std::string LineKey(const std::string &text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::map<std::string, std::string> ReadLineTable(const std::string &tsv) {
    std::map<std::string, std::string> byText;
    std::istringstream lines(tsv);
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        if (header) {
            header = false;
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string fields[3];
        std::size_t at = 0;
        int count = 0;
        for (; count < 3; ++count) {
            const std::size_t tab = line.find('\t', at);
            // The last field takes the rest of the line. "7\tx\tHi\tmore" gives "7", "x" and "Hi",
            // and what follows the third tab is ignored.
            fields[count] = line.substr(at, tab == std::string::npos ? tab : tab - at);
            if (tab == std::string::npos) {
                // The break skips the loop's own increment, so the field just read is counted
                // here: two tabs give 3, one tab gives 2 and the line is passed over.
                ++count;
                break;
            }
            at = tab + 1;
        }
        const std::string key = count == 3 ? LineKey(fields[2]) : std::string();
        if (fields[0].empty() || key.empty())
            continue;
        // emplace leaves an existing entry alone, so when two lines have the same text the first
        // id stays.
        byText.emplace(key, fields[0]);
    }
    return byText;
}

SpokenLines::SpokenLines(std::map<std::string, std::string> clipsByText, VoicePlayer &player)
    : m_clipsByText(std::move(clipsByText)), m_player(player) {}

std::string SpokenLines::lineOf(const std::string &text) const {
    const auto found = m_clipsByText.find(LineKey(text));
    return found == m_clipsByText.end() ? std::string() : found->second;
}

void SpokenLines::setOn(bool on) {
    if (m_on && !on)
        m_player.stop();
    m_on = on;
}

void SpokenLines::shown(const std::string &text) {
    if (!m_on)
        return;
    const std::string id = lineOf(text);
    if (id.empty() || m_player.sounding() == id)
        return;
    m_player.speak(id);
}

void SpokenLines::sayAgain(const std::string &text) {
    if (!m_on)
        return;
    const std::string id = lineOf(text);
    // Unlike shown, this does not ask what is sounding, so the same line starts over.
    if (!id.empty())
        m_player.speak(id);
}

} // namespace zorbly
