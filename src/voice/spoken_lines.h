#pragma once
// The spoken lines: every text the child is shown (the message line's
// prompts, the balloons, the message boxes of a puzzle window, the songs'
// lines, the buttons' captions) has a clip of it spoken, named by the line's
// id. <data>/voice/lines.tsv pairs each text with its id; the clips are
// <data>/voice/<language>/<id>.wav.
#include "platform/services.h"

#include <map>
#include <string>

namespace zorbly {

// lines.tsv read into LineKey(text) -> id. The file has a header line, then
// one line each, tab separated, the id first and the text as shown third. Leading and trailing
// blanks of a text do not count (the Setup Song indents "another Pawn" by one
// to five). Lines without three fields are passed over.
std::map<std::string, std::string> ReadLineTable(const std::string &tsv);

// The text as it is looked up: without its leading and trailing blanks.
std::string LineKey(const std::string &text);

class SpokenLines {
public:
    // clipsByText: LineKey(text) to the line's id.
    SpokenLines(std::map<std::string, std::string> clipsByText, VoicePlayer &player);

    // A text has appeared: its line is spoken, cutting off the line still
    // sounding. The same line still sounding from a moment ago goes on
    // rather than start over. A text without a line leaves the voice alone.
    void shown(const std::string &text);
    // The child asked to hear the text again: spoken from its beginning.
    void sayAgain(const std::string &text);

    // On unless switched off; off, nothing is spoken, and switching off
    // silences the line sounding.
    void setOn(bool on);
    bool on() const { return m_on; }

    // The line id of a text; empty when it has none.
    std::string lineOf(const std::string &text) const;

private:
    std::map<std::string, std::string> m_clipsByText;
    VoicePlayer &m_player;
    bool m_on = true;
};

} // namespace zorbly
