// The builders of the game-over panel and the high-score screen.
// FIRST CUT: empty bodies until this part of the controller is written.
#include "game/Game.h"

namespace com::quillonworks::tumblewing {

void Game::addScoreStone() {}
void Game::addHighScoresUI() {}

}  // namespace com::quillonworks::tumblewing
