#pragma once
// The real game started as the program starts it, put straight into a run
// (mode, lives and flags set by hand, so these tests do not depend on the
// menus), with helpers to hover the bird and to put tiles where it is.

#include <memory>
#include <string>

#include "game/GameFixture.h"
#include "game/ScoreCounter.h"
#include "game/ScoreTimeCounter.h"

namespace skitter_test {

class FlightFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startGame();
        frame();  // the first screen is up
    }

    // A run of this mode with these lives, as a mode start leaves it.
    void startRun(const std::string& mode, int lives) {
        tw::Game::CURREN_GAME = mode;
        tw::Player::saveCountHearth(lives);
        game->countLabelHearthTextTF->set_text(std::to_string(lives) + "  x");
        game->DEAD = false;
        game->PAUSE = false;
    }

    // The next frame moves the bird by 0: the impulse cancels the fall.
    void hover() { game->acceleration = game->birdYspeed + game->accelerationStep; }
    void hoverFrames(int n) {
        for (int i = 0; i < n; ++i) {
            hover();
            frame();
        }
    }

    // Nothing moves, but delayed calls and tweens go on.
    void waitPaused(double ms) {
        bool was = game->PAUSE;
        game->PAUSE = true;
        wait(ms);
        game->PAUSE = was;
    }

    // A pick-up placed on the bird so that it still overlaps after one scroll step.
    void onBird(aze::display::TileSprite& tile) {
        tile.x = game->bird->x + game->speedXRun;
        tile.y = game->bird->y;
    }

    // A pipe pair moved so that its lower pipe covers the bird after one scroll step.
    void pairOnBird(int pair) {
        auto& lower = *game->pipes.at(pair)[0];
        auto& upper = *game->pipes.at(pair)[1];
        lower.x = upper.x = game->bird->x + game->speedXRun;
        lower.y = game->bird->y + lower.get_height() / 2 - 10;
        upper.y = lower.y - lower.get_height() - game->doorValue;
    }

    double angle(const aze::display::TileSprite& t) const { return t.get_rotation() / game->TORAD; }
};

}  // namespace skitter_test
