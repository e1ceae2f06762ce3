// Pipes, collision and new runs.
// FIRST CUT: empty bodies until this part of the controller is written.
#include "game/Game.h"

namespace com::quillonworks::tumblewing {

bool Game::testIntersects() { return false; }
bool Game::testIntersectsBonus(const TileSprite*, const TileSprite&) { return false; }
void Game::resetPipes() {}
void Game::randomPipe(const std::shared_ptr<TileClip>&, const std::shared_ptr<TileClip>&) {}
int Game::comparePipes(const PipePair&, const PipePair&) { return 0; }

}  // namespace com::quillonworks::tumblewing
