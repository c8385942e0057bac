/*
 * Puts prompts on the view and balloons on the board, and hands their texts to the spoken lines.
 * ShowMessage speaks what it shows, while balloon texts come in through a callback from the board.
 * Named clips go straight to the clip player instead.
 */
#include "voice/voice.h"

#include "display/board_view.h"
#include "display/puzzle_view.h"
#include "settings/settings.h"
#include "voice/spoken_lines.h"

namespace zorbly {

Voice::Voice(const VoiceProfile &profile, ClipPlayer &player, const Clock &clock, EventPump &pump,
             PuzzleView &view, BoardView &board)
    : m_profile(profile), m_player(player), m_clock(clock), m_pump(pump), m_view(view),
      m_board(board) {
    // The board's callback refers to this object, so it must not be called after this object is
    // gone.
    m_board.onBalloon = [this](const std::string &text) { Speak(text); };
}

void Voice::SayPiece(const std::string &PName) {
    m_player.play(PName);
    if (m_profile.sayPieceWait > 0)
        Delay(m_profile.sayPieceWait, m_clock, m_pump);
}

void Voice::PlaySound() {
    m_player.play("SetupSong");
}

void Voice::SayEatTheCheese() {
    if (!m_profile.hasStatusLine)
        return;
    m_view.setMessageColor(kLightGreen);
    ShowMessage(kEatTheCheese);
}

void Voice::SayGo() {
    SayEatTheCheese();
}

void Voice::SayGreat() {
    m_view.setMessageColor(kWhite);
    ShowMessage(kGreat);
    m_view.setNextVisible(true);
    // Pending events run before the clip, as SayPiece may then hold things up in Delay.
    m_pump.processEvents();
    SayPiece("Clap");
}

void Voice::BSay(const std::string &TextToSay) {
    m_board.DrawBalloon(TextToSay);
    m_pump.processEvents();
}

void Voice::GetTalkSetting(SettingsStore &store) {
    TalkFlag = 0;
    TalkFlag = ReadTalkSetting(store);
}

void Voice::ShowMessage(const std::string &text) {
    m_view.setMessage(text);
    Speak(text);
}

void Voice::Speak(const std::string &text) {
    // Without spoken lines the text is still shown, just not spoken.
    if (lines)
        lines->shown(text);
}

void Voice::SayAgain(const std::string &text) {
    if (lines)
        lines->sayAgain(text);
}

} // namespace zorbly
