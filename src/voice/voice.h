#pragma once
// How a puzzle window talks to the child: short clips, one-line prompts in
// the message label and the balloon drawn on the board.
#include "platform/services.h"
#include "voice/voice_profile.h"

#include <QtGlobal>

#include <cstdint>
#include <string>

namespace zorbly {

class BoardView;
class PuzzleView;
class SpokenLines;

inline constexpr const char *kEatTheCheese =
    QT_TRANSLATE_NOOP("Prompts", " Click on the piece that eats the cheese!");
inline constexpr const char *kGreat = QT_TRANSLATE_NOOP("Prompts", " Great!");

class Voice {
public:
    Voice(const VoiceProfile &profile, ClipPlayer &player, const Clock &clock, EventPump &pump,
          PuzzleView &view, BoardView &board);

    std::int16_t TalkFlag = 0;

    // The program's spoken lines, shared by both windows; none, nothing is
    // spoken (the application wires it).
    SpokenLines *lines = nullptr;

    void SayPiece(const std::string &PName);
    void PlaySound(); // the Setup Song's music
    void SayEatTheCheese();
    void SayGo();
    void SayGreat();
    void BSay(const std::string &TextToSay);
    void GetTalkSetting(SettingsStore &store);

    // The message line shows a text, and its line is spoken.
    void ShowMessage(const std::string &text);
    // A text has appeared elsewhere (a balloon, a message box): its line is spoken.
    void Speak(const std::string &text);
    // The child asks to hear the message line again.
    void SayAgain(const std::string &text);

private:
    const VoiceProfile &m_profile;
    ClipPlayer &m_player;
    const Clock &m_clock;
    EventPump &m_pump;
    PuzzleView &m_view;
    BoardView &m_board;
};

} // namespace zorbly
