// The frame loop and the bird's flight. Movement is counted per frame, not
// per elapsed time: the window's 63 frames per second set the real speed.
#include <algorithm>
#include <string>

#include "game/CustomParticleSystem.h"
#include "game/Game.h"
#include "game/Player.h"
#include "game/ScoreCounter.h"
#include "game/ScoreTimeCounter.h"
#include "game/SoundManager.h"

namespace com::quillonworks::tumblewing {

namespace {

// A hit or a bounce is fatal once no spare life is left. A missing count
// (never the case: it is stored at every start and reset) is not "no life".
bool noLivesLeft() {
    auto lives = Player::loadCountHearth();
    return lives && *lives <= 0;
}

double width(const TileSprite& t) { return t.get_width(); }
double height(const TileSprite& t) { return t.get_height(); }

}  // namespace

void Game::onDown(flash::events::Event*) {
    if (DEAD) return;
    // The press on the first mode button is also the run's first flap: silent.
    if (CURREN_GAME != "firststart") SoundManager::playSound("flap");
    birdYspeed = birdYspeedBase;
    acceleration = accelerationToUp;
    birdRotationStep = birdRotationStepUP;
}

void Game::update(flash::events::Event*) {
    if (globalPause) return;

    dx = speedXRun;
    debugHitTestContainerSprite->graphics.clear();

    // Degrees in the controller, radians on the tiles.
    auto angleOf = [this](const TileSprite& t) { return t.get_rotation() / TORAD; };
    auto setAngle = [this](TileSprite& t, double degrees) { t.set_rotation(degrees * TORAD); };
    auto clampAngles = [&] {
        if (angleOf(*bird) >= 90) {
            setAngle(*bird, 90);
            setAngle(*birdCape, 90);
        }
        if (angleOf(*bird) <= -20) {
            setAngle(*bird, -20);
            setAngle(*birdCape, -20);
            birdRotationStep = birdRotationStepBase;
        }
    };

    // A hit from the previous frame: a life is taken, or the death fall goes on.
    if (CRASHED) {
        auto lives = Player::loadCountHearth();
        if (lives && *lives <= 0) {
            BIRD_BLINK = false;
            bird->visible = true;
            DEAD = true;
            acceleration -= 0.5;
            double m = birdYspeed - acceleration;
            bird->y += m;
            birdCape->y += m;
            // The fall tumbles twice as fast as the flight turns.
            setAngle(*bird, angleOf(*bird) + 2 * birdRotationStep);
            setAngle(*birdCape, angleOf(*birdCape) + 2 * birdRotationStep);
            clampAngles();
            if (bird->y >= height(*plane1) - height(*bird) / 2 - height(*plane31)) {
                CRASHED = false;
                PAUSE = false;
                // A tick may have fired earlier in this frame: store the time
                // the run ended with now, so the panel, the flush and a saved
                // row all show the same score.
                storeScores();
                resetPipes();
            }
        } else {
            SoundManager::playSound("ouch");
            CRASHED = false;
            PAUSE = false;
            int left = lives.value_or(0) - 1;
            Player::saveCountHearth(left);
            countLabelHearthTextTF->set_text(std::to_string(left) + "  x");
            BIRD_BLINK = true;
            haxe::Timer::delay([this] { BIRD_BLINK = false; }, 1000);
        }
    }

    if (!PAUSE && !CRASHED) {
        acceleration -= accelerationStep;
        double m = birdYspeed - acceleration;
        bird->y += m;
        birdCape->y += m;

        setAngle(*bird, angleOf(*bird) + birdRotationStep);
        setAngle(*birdCape, angleOf(*birdCape) + birdRotationStep);
        clampAngles();

        // Ground: a hit unless the cape is on; either way the bird bounces up.
        if (height(*plane1) - height(*bird) / 2 - height(*plane31) <= bird->y) {
            if (!runningBonusCape) {
                CRASHED = true;
            } else {
                SoundManager::playSound("ouch");
            }
            if (noLivesLeft()) SoundManager::playSound("crash");
            bird->y -= height(*bird) / 2;
            birdCape->y = bird->y;
            birdYspeed = birdYspeedBase;
            acceleration = accelerationToUp * 0.5;
            birdRotationStep = birdRotationStepUP;
        }

        // Ceiling: the same, pushing the bird down; the turn goes on as it was.
        if (bird->y <= height(*bird) / 2) {
            if (!runningBonusCape) {
                CRASHED = true;
            } else {
                SoundManager::playSound("ouch");
            }
            if (noLivesLeft()) SoundManager::playSound("crash");
            bird->y += height(*bird) / 2;
            birdCape->y = bird->y;
            birdYspeed = birdYspeedBase;
            acceleration = accelerationToUp * -0.05;
        }

        // The ground strip tiles every 512 units: jump back once past one tile.
        plane31->x -= dx;
        if (plane31->x < basePlane31 - 512) plane31->x += 512;

        for (auto& pair : pipes) {
            pair[0]->x -= dx;
            pair[1]->x = pair[0]->x;
        }

        // A pair stays in this two-step window for two frames; the counter's
        // own one-second lockout makes it one point.
        for (auto& pair : pipes) {
            double x = pair[0]->x;
            if (bird->x - 2 * dx < x && x < bird->x) {
                scoreUI->updateCounter();
                break;
            }
        }

        // The leftmost pair, once off screen, comes back behind the last one.
        if (!pipes.empty() && pipes[0][0]->x < -width(*pipes[0][0])) {
            auto lower = pipes[0][0];
            auto upper = pipes[0][1];
            randomPipe(lower, upper);
            lower->x = pipes.back()[0]->x + (width(*lower) + width(*plane1)) * 0.5;
            upper->x = lower->x;
            std::sort(pipes.begin(), pipes.end(),
                      [](const PipePair& a, const PipePair& b) { return comparePipes(a, b) < 0; });
        }

        bonusHearth->x -= dx;
        if (bonusHearth->x < -width(*bonusHearth)) setHearthPosition();
        bonusFlower->x -= dx;
        if (bonusFlower->x < -2 * width(*pipe1)) setFlowerPosition();
        bonusCape->x -= dx;
        if (bonusCape->x < -width(*bonusCape)) {
            setCapePosition();
            setDeltaFromCapeYposition();
        }

        setYpositionFlower();
        setYpositionHearth();
        setYpositionCape();

        // The overlap is tested in both modes; only advanced mode grants bonuses.
        const bool advanced = CURREN_GAME == "advanced";
        if (testIntersectsBonus(bird.get(), *bonusHearth) && !runningBonusHearch && advanced) {
            SoundManager::playSound("cheer");
            runBonusHearch();
        }
        if (testIntersectsBonus(bird.get(), *bonusFlower) && !runningBonusFlower && advanced) {
            SoundManager::playSound("cheer");
            runBonusFlower();
        }
        if (testIntersectsBonus(bird.get(), *bonusCape) && !runningBonusCape && advanced) {
            SoundManager::playSound("cheer");
            runBonusCape();
        }

        // A pipe the bird stays in contact with costs one life, not one per frame.
        if (testIntersects() && currentCollidetPipe != oldCollidetPipe) {
            if (noLivesLeft()) SoundManager::playSound("crash");
            currentCollidetPipe->set_currentFrame(1);
            CRASHED = true;
        }

        bird->visible = BIRD_BLINK ? !bird->visible : true;

        // 1 % faster every 10 s of counted time; the count sits on a multiple
        // of 10000 for several frames, so a 2 s latch lets it count once.
        int counted = scoreTimeUI->count;
        if (!speedXRunChecked && counted != 0 && counted % 10000 == 0 && CURREN_GAME == "advanced") {
            speedXRunChecked = true;
            speedXRun += baseSpeedXRun * 0.01;
            haxe::Timer::delay([this] { speedXRunChecked = false; }, 2000);
        }
    }

    storeScores();
    gameLayersSpr->render(0);
    EFFECT_01->update();
    // The stored display state wins over the button clip's own toggling.
    int displayState = Player::loadDisplayState();
    if (displayState == 0) {
        fullTileSprite->set_currentFrame(0);
    } else if (displayState == 1) {
        fullTileSprite->set_currentFrame(1);
    }
}

void Game::storeScores() {
    pipesCounter = scoreUI->count;
    timesCounter = scoreTimeUI->count + scoreTimeUI->randomMilliseconds;
    Player::saveClassicScore(pipesCounter);
    Player::saveAdvancedScore(timesCounter);
}

}  // namespace com::quillonworks::tumblewing
