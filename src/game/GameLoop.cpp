// The frame loop and the bird's flight.
// FIRST CUT: empty bodies until this part of the controller is written.
#include "game/Game.h"

namespace com::quillonworks::tumblewing {

void Game::onDown(flash::events::Event*) {}
void Game::update(flash::events::Event*) {}

}  // namespace com::quillonworks::tumblewing
