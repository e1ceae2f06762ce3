// Pick-ups, bonuses and lives.
// FIRST CUT: empty bodies until this part of the controller is written.
#include "game/Game.h"

namespace com::quillonworks::tumblewing {

void Game::setYpositionCape() {}
void Game::setCapePosition() {}
void Game::setYpositionFlower() {}
void Game::setFlowerPosition() {}
void Game::setYpositionHearth() {}
void Game::setHearthPosition() {}
void Game::runBonusFlower() {}
void Game::runBonusHearch() {}
void Game::runBonusCape() {}
void Game::showHeartCounter() {}
void Game::hideHeartCounter() {}
void Game::addHearthCounter() {}
void Game::setDeltaFromCapeYposition() {}

}  // namespace com::quillonworks::tumblewing
