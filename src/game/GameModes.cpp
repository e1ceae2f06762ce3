// Modes, menus and input.
// FIRST CUT: empty bodies until this part of the controller is written.
#include "game/Game.h"

namespace com::quillonworks::tumblewing {

void Game::keyDownHandler(flash::events::KeyboardEvent&) {}
void Game::keyUpHandler(flash::events::KeyboardEvent&) {}
void Game::startAdvancedGame() {}
void Game::startClassicGame() {}
void Game::toStartGame() {}
void Game::saveNameAndScore() {}
void Game::toSocialGame() {}
void Game::toCloseGame(const std::string*) {}
void Game::toOfDound(const std::string*) {}
void Game::toFullDound(const std::string*) {}
void Game::hideGameMenu() {}
void Game::showGameMenu() {}
void Game::addGameMenu() {}
void Game::switchDisplayState() {}

}  // namespace com::quillonworks::tumblewing
