// Pipes, collision and new runs.
#include "game/Game.h"
#include "game/Player.h"
#include "game/ScoreCounter.h"
#include "game/ScoreTimeCounter.h"
#include "game/SoundManager.h"
#include "platform/flash/geom/Geom.h"
#include "screens/GameOverUI.h"
#include "utils/MathUtils.h"
#include "utils/SliceDrawUtil.h"

namespace com::quillonworks::tumblewing {

using flash::geom::Rectangle;

namespace {

double width(const TileSprite& t) { return t.get_width(); }
double height(const TileSprite& t) { return t.get_height(); }

// Touching edges count as an overlap.
bool overlaps(const Rectangle& a, const Rectangle& b) {
    return b.right() >= a.left() && b.left() <= a.right() && b.top() <= a.bottom() && b.bottom() >= a.top();
}

// A pipe clip only ever shows a still frame: 0 until it is hit or smashed.
void rearm(TileClip& pipe) {
    pipe.set_currentFrame(0);
    pipe.loop = false;
    pipe.animated = false;
    pipe.stop();
}

// The bird's hit box: fixed insets, so it shrinks more than the bird at half scale.
Rectangle birdHitBox(const Game& g) {
    const TileClip& b = *g.bird;
    return Rectangle(b.x - width(b) / 2 + g.birdCropRectangleLeft, b.y - height(b) / 2 + g.birdCropRectangleUp,
                     width(b) - (g.birdCropRectangleLeft + g.birdCropRectangleRight),
                     height(b) - (g.birdCropRectangleUp + g.birdCropRectangleDown));
}

// The height rule of a pair's lower pipe: the larger the draw R, the lower the gap.
double lowerPipeY(const Game& g, const TileClip& lower, int gap, int draw) {
    double groundTop = g.plane31->y - height(*g.plane31) / 2;
    return groundTop - height(lower) / 2 + 35 + 1.5 * gap + draw;
}

}  // namespace

void Game::randomPipe(const std::shared_ptr<TileClip>& lower, const std::shared_ptr<TileClip>& upper) {
    rearm(*lower);
    rearm(*upper);
    doorValue = doorValueMin;
    int r = static_cast<int>(height(*lower) - 2 * doorValue);
    lower->y = lowerPipeY(*this, *lower, doorValue, utils::MathUtils::randRange(0, r));
    upper->y = lower->y - height(*lower) - doorValue;
}

int Game::comparePipes(const PipePair& a, const PipePair& b) {
    double ax = a[0]->x;
    double bx = b[0]->x;
    if (ax < bx) return -1;
    if (ax > bx) return 1;
    return 0;
}

void Game::resetPipes() {
    oldCollidetPipe = nullptr;
    currentCollidetPipe = nullptr;
    // This flush is how every finished run's scores reach the disk.
    Player::saveCountHearth(3);
    Player::flush();
    PAUSE = true;
    scoreUI->visible = false;
    scoreTimeUI->visible = false;
    hideHeartCounter();
    speedXRun = baseSpeedXRun;
    scoreTimeUI->pauseCounter();
    gameOverStone->show();
    debugHitTestContainerSprite->graphics.clear();
    doorValue = doorValueBase;

    bird->y = birdCape->y = height(*plane1) / 2 - height(*plane31) / 2;
    bird->set_rotation(0);
    birdCape->set_rotation(0);
    runningBonusCape = false;
    bird->set_scaleY(1);
    bird->set_scaleX(1);
    birdCape->set_scaleY(1);
    birdCape->set_scaleX(1);
    runningBonusFlower = false;

    const int r = static_cast<int>(height(*pipe1) - 2 * doorValue);
    pipe1->x = (width(*pipe1) + width(*plane1)) * 1.5;
    pipe1->y = lowerPipeY(*this, *pipe1, doorValue, utils::MathUtils::randRange(0, r));
    pipe2->x = pipe1->x;
    pipe2->y = pipe1->y - height(*pipe1) - doorValue;
    pipe3->x = (width(*pipe3) + width(*plane1)) * 2;
    pipe3->y = lowerPipeY(*this, *pipe3, doorValue, utils::MathUtils::randRange(0, r));
    pipe4->x = pipe3->x;
    pipe4->y = pipe3->y - height(*pipe3) - doorValue;
    pipe5->x = (width(*pipe5) + width(*plane1)) * 2.5;
    pipe5->y = lowerPipeY(*this, *pipe5, doorValue, utils::MathUtils::randRange(0, r));
    pipe6->x = pipe5->x;
    // The third pair's upper pipe hangs with the recycled gap, as it always has.
    pipe6->y = pipe5->y - height(*pipe5) - doorValueMin;

    pipes = {{pipe1, pipe2}, {pipe3, pipe4}, {pipe5, pipe6}};
    for (auto& pair : pipes) {
        rearm(*pair[0]);
        rearm(*pair[1]);
    }

    setHearthPosition();
    setFlowerPosition();
    setCapePosition();

    // The second background shows in about one run of four.
    if (utils::MathUtils::randRange(1, 100) > 75) {
        plane2->visible = true;
        plane1->visible = false;
    } else {
        plane2->visible = false;
        plane1->visible = true;
    }
}

bool Game::testIntersects() {
    auto& debug = debugHitTestContainerSprite->graphics;
    auto drawBox = [&](const Rectangle& box) {
        if (cheatShowCollisionEnabled) {
            utils::SliceDrawUtil::drawRectangle(debug, box.x, box.y, box.width, box.height, 0, 0x333333, 0.2,
                                                0x666666, 0.2);
        }
    };

    const Rectangle a = birdHitBox(*this);
    drawBox(a);
    for (auto& pair : pipes) {
        for (auto& pipe : pair) {
            Rectangle b(pipe->x - width(*pipe) / 2, pipe->y - height(*pipe) / 2, width(*pipe), height(*pipe));
            drawBox(b);
            if (!overlaps(a, b)) continue;
            // Harmless overlaps move the memory too: a pipe hurts once until another is touched.
            oldCollidetPipe = currentCollidetPipe;
            currentCollidetPipe = pipe;
            if (!notCollisionToPipesEnabled && !runningBonusCape) return true;
            if (runningBonusCape) {
                if (pipe->get_currentFrame() == 0) SoundManager::playSound("smash");
                pipe->set_currentFrame(1);
            }
            return false;
        }
    }
    return false;
}

bool Game::testIntersectsBonus(const TileSprite*, const TileSprite& b) {
    const Rectangle a = birdHitBox(*this);
    double h = b.get_height();
    double y = b.y;
    double w = b.get_width();
    double x = b.x;
    return overlaps(a, Rectangle(x - w / 2, y - h / 2, w, h));
}

}  // namespace com::quillonworks::tumblewing
