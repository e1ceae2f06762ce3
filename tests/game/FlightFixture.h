#pragma once
// The real game started as the program starts it, put straight into a run
// (mode, lives and flags set by hand, so these tests do not depend on the
// menus), with helpers to hover the bird and to put tiles where it is.

#include <cmath>
#include <memory>
#include <string>

#include "game/CustomParticleSystem.h"
#include "game/GameFixture.h"
#include "game/ScoreCounter.h"
#include "game/ScoreTimeCounter.h"
#include "platform/openfl/Assets.h"

namespace skitter_test {

class FlightFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startGame();
        if (!game->gameLayersSpr) buildScene();
        ASSERT_NE(game->pipe1, nullptr);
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

private:
    // Until the controller builds its scene at start-up, the tiles and
    // objects the flight reads, made as the scene makes them.
    void buildScene() {
        using namespace aze::display;
        auto& g = *game;
        g.gameTilesheetSpr = std::make_shared<SparrowTilesheet>(openfl::Assets::getBitmapData("img/atlas.png"),
                                                                *openfl::Assets::getText("img/atlas.xml"), 1);
        g.gameLayersSpr = std::make_shared<TileLayer>(g.gameTilesheetSpr, true, false);
        g.addChild(g.gameLayersSpr->view);
        auto& layer = *g.gameLayersSpr;
        auto sprite = [&](const char* frame) { return std::make_shared<TileSprite>(layer, frame); };
        g.plane1 = sprite("plane1");
        g.plane1->x = g.plane1->get_width() / 2;
        g.plane1->y = g.plane1->get_height() / 2;
        g.plane2 = sprite("plane2");
        g.plane2->x = g.plane1->x;
        g.plane2->y = g.plane1->y;
        layer.addChild(g.plane1);
        layer.addChild(g.plane2);
        g.plane31 = sprite("plane3");
        g.plane31->x = g.plane31->get_width() / 2;
        g.plane31->y = g.plane1->get_height() - g.plane31->get_height() / 2;
        g.basePlane31 = g.plane31->x;
        for (auto* p : {&g.pipe1, &g.pipe2, &g.pipe3, &g.pipe4, &g.pipe5, &g.pipe6}) {
            bool lower = p == &g.pipe1 || p == &g.pipe3 || p == &g.pipe5;
            *p = std::make_shared<TileClip>(layer, lower ? "pipe_down" : "pipe_up");
            layer.addChild(*p);
        }
        g.bonusHearth = sprite("hearth");
        g.bonusFlower = sprite("flower");
        g.bonusCape = sprite("cape");
        g.setDeltaFromCapeYposition();
        layer.addChild(g.bonusHearth);
        layer.addChild(g.bonusFlower);
        layer.addChild(g.bonusCape);
        for (auto* b : {&g.birdCape, &g.bird}) {
            *b = std::make_shared<TileClip>(layer, b == &g.bird ? "rorar_anim" : "rorar_cape", 12);
            (*b)->x = g.plane1->get_width() * 0.25;
            (*b)->y = g.plane1->get_height() * 0.5 - g.plane31->get_height() * 0.5;
            layer.addChild(*b);
        }
        g.birdCape->visible = false;
        layer.addChild(g.plane31);
        g.addScoreStone();
        g.fullTileSprite = std::make_shared<TileClip>(layer, "full_on_off");
        layer.addChild(g.fullTileSprite);
        g.scoreUI = std::make_shared<tw::ScoreCounter>();
        g.addChild(g.scoreUI);
        g.scoreTimeUI = std::make_shared<tw::ScoreTimeCounter>();
        g.addChild(g.scoreTimeUI);
        g.addHearthCounter();
        g.debugHitTestContainerSprite = std::make_shared<flash::display::Sprite>();
        g.addChild(g.debugHitTestContainerSprite);
        g.addEventListener(flash::events::Event::ENTER_FRAME, [&g](flash::events::Event& e) { g.update(&e); });
        rt().stage().addEventListener(flash::events::MouseEvent::MOUSE_DOWN,
                                      [&g](flash::events::Event& e) { g.onDown(&e); });
        g.resetPipes();
        g.EFFECT_01 = std::make_shared<tw::CustomParticleSystem>();
        g.addChild(g.EFFECT_01);
    }
};

}  // namespace skitter_test
