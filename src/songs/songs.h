#pragma once
// The hub's two song buttons that play on the board itself: the Setup Song,
// which steps through the hub's book while the song's lines are shown, and the
// Zorbly Song, a dance of White's figures over an emptied board. Both run
// inside their click handler; every pause lets other events run, so a second
// press runs a whole second song inside the first.
#include "play/puzzle_game.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>

namespace zorbly {

struct SongLine {
    const char *text; // shown in lblSay, leading spaces included
    float pause;      // seconds after the step
};

inline constexpr std::array<SongLine, 15> kSetupSong{{
    {QT_TRANSLATE_NOOP("Prompts", " One Knight"), 2},
    {QT_TRANSLATE_NOOP("Prompts", " One Bishop too"), 2},
    {QT_TRANSLATE_NOOP("Prompts", " One Queen"), 2},
    {QT_TRANSLATE_NOOP("Prompts", " And one King"), 2},
    {QT_TRANSLATE_NOOP("Prompts", " Another Bishop true"), 2},
    {QT_TRANSLATE_NOOP("Prompts", " One Knight"), 2},
    {QT_TRANSLATE_NOOP("Prompts", " One Rook"), 2},
    {QT_TRANSLATE_NOOP("Prompts", " And there is a Pawn"), 1},
    {QT_TRANSLATE_NOOP("Prompts", " another Pawn..."), 2},
    {QT_TRANSLATE_NOOP("Prompts", " another Pawn"), 1},
    {QT_TRANSLATE_NOOP("Prompts", " another Pawn makes four"), 2},
    {QT_TRANSLATE_NOOP("Prompts", "  another Pawn"), 2},
    {QT_TRANSLATE_NOOP("Prompts", "   another Pawn"), 1},
    {QT_TRANSLATE_NOOP("Prompts", "    another Pawn"), 1},
    {QT_TRANSLATE_NOOP("Prompts", "     another Pawn"), 1},
}};
inline constexpr const char *kSetupSongEnd =
    QT_TRANSLATE_NOOP("Prompts", " Now you have set-up a chess board!");

// The figure of dance glide g (1 to 80): five glides each, knight, king,
// rook, bishop, pawn, queen over and over, and the queen again to finish.
char DancePiece(int g);

// A uniform generator with a fixed starting state: every program start dances
// the same squares, and a second dance goes on with the sequence.
class DanceRandom {
public:
    // A fraction in [0, 1).
    double next();

private:
    std::mt19937 m_engine{20061225u};
};

struct DanceGlide {
    int glide;
    int startColumn, startRow, endColumn, endRow;
    char piece;
};

class HubSongs {
public:
    HubSongs(PuzzleGame &hub, GameServices services, PuzzleView &view);

    void Command1_Click(); // "&Setup Song"
    void cmdSong_Click();  // "Zorbly Song"
    void ShowDance();

    // Told about every dance glide before it starts.
    std::function<void(const DanceGlide &)> onGlide;

private:
    PuzzleGame &m_hub;
    GameServices m_services;
    PuzzleView &m_view;
    DanceRandom m_random;
};

} // namespace zorbly
