// Which book the play window plays: the player's level, stored anew when the
// child goes on to the next one.
#include "app/application.h"
#include "children/level_choice.h"
#include "children/player_level.h"

namespace zorbly {

void Application::playLevel(PuzzleGame &game, int level) {
    game.Level = level >= 1 && level <= kLevelCount ? level : 0;
    game.book.BookFileStem = LevelStem(game.Level).toStdString();
    // Going on to the next level stores it as the player's and plays its book.
    game.EnterLevel = [this, &game](int next) {
        WritePlayerLevel(m_options.childBooks, m_settings, next);
        playLevel(game, next);
        placeBook(game);
    };
}

} // namespace zorbly
