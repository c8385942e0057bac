/*
 * Runs two shows from their click handlers: one pairs each song line with a board step and a
 * pause, the other sends 80 glides to the display. The current square is local to ShowDance while
 * the random sequence belongs to the object, so a dance started inside another keeps its own place
 * but draws from the same sequence.
 */
#include "songs/songs.h"

#include "display/puzzle_view.h"

namespace zorbly {

char DancePiece(int g) {
    // Without this case glide 76 would give (75 / 5) % 6 = 3, a 'b'. Below it g must be at least
    // 1; glide 31 gives 6 % 6 = 0, 'k' again.
    if (g >= 76)
        return 'q';
    static constexpr char kRound[] = {'k', 'c', 'r', 'b', 'p', 'q'};
    return kRound[((g - 1) / 5) % 6];
}

double DanceRandom::next() {
    // 24 random bits make the same fractions on every machine.
    return static_cast<double>(m_engine() >> 8) / 16777216.0;
}

HubSongs::HubSongs(PuzzleGame &hub, GameServices services, PuzzleView &view)
    : m_hub(hub), m_services(services), m_view(view) {}

void HubSongs::Command1_Click() {
    m_hub.voice.SayPiece("Drumroll");
    m_view.focusBoard();
    m_services.pump.processEvents();
    m_hub.SetGame();
    m_hub.voice.PlaySound();
    Delay(1.0f, m_services.clock, m_services.pump);
    m_services.pump.processEvents();
    for (const SongLine &line : kSetupSong) {
        m_hub.voice.ShowMessage(line.text);
        m_hub.StepToNextBoard();
        Delay(line.pause, m_services.clock, m_services.pump);
        m_services.pump.processEvents();
    }
    m_hub.voice.ShowMessage(kSetupSongEnd);
}

void HubSongs::cmdSong_Click() {
    m_services.clips.play("Cheese");
    m_view.focusBoard();
    m_services.pump.processEvents();
    ShowDance();
}

void HubSongs::ShowDance() {
    m_hub.board.ClearBoard();
    m_hub.display.ShowCBoard();
    int column = 0;
    int row = 0;
    bool started = false;
    for (int g = 1; g <= 80; ++g) {
        const char piece = DancePiece(g);
        // next() stays below 1, so columns are 1 to 8 and rows 1 to 4; 0.5 gives column 5. Column
        // is drawn before row, and swapping them would change the dance.
        const int endColumn = static_cast<int>(m_random.next() * 8) + 1;
        const int endRow = static_cast<int>(m_random.next() * 4) + 1;
        // The first glide shows the piece on one spot.
        if (!started) {
            column = endColumn;
            row = endRow;
            started = true;
        }
        m_services.pump.processEvents();
        if (onGlide)
            onGlide({g, column, row, endColumn, endRow, piece});
        m_hub.display.MovePiece(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row),
                                static_cast<std::int16_t>(endColumn),
                                static_cast<std::int16_t>(endRow), std::string(1, piece));
        // The next glide starts where this one ended, even when the piece changes.
        column = endColumn;
        row = endRow;
    }
}

} // namespace zorbly
