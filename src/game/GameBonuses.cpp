// Pick-ups, bonuses and lives. The pick-ups are placed ahead of the last
// pipe pair and follow the pipe gaps; their bonuses run on real-time delayed
// calls that outlive the run that started them.
#include <cmath>
#include <string>

#include "game/Game.h"
#include "game/Player.h"
#include "platform/motion/Actuate.h"
#include "platform/motion/easing/Quad.h"
#include "screens/LabelRecipe.h"
#include "utils/MathUtils.h"

namespace com::quillonworks::tumblewing {

namespace {

double width(const TileSprite& t) { return t.get_width(); }
double height(const TileSprite& t) { return t.get_height(); }

// The middle of a 200-unit gap above this lower pipe.
double gapCentre(const Game& g, const TileClip& lower) { return lower.y - height(lower) / 2 - g.doorValueMin / 2.0; }

// Within two pipe widths before the lower pipe's centre, up to that centre.
bool inColumn(const TileClip& lower, double x) { return lower.x - 2 * width(lower) <= x && x <= lower.x; }

// The rightmost pair's lower pipe and the spacing of the pairs.
struct Ahead {
    double lastX;
    double spacing;
};

Ahead ahead(const Game& g) {
    double last = g.pipes[g.pipes.size() - 1][0]->x;
    double secondLast = g.pipes[g.pipes.size() - 2][0]->x;
    return {last, last - secondLast};
}

std::string livesText() { return std::to_string(Player::loadCountHearth().value_or(0)) + "  x"; }

}  // namespace

void Game::setHearthPosition() {
    auto [last, d] = ahead(*this);
    bonusHearth->x = last + d * 0.5 * 15 + d / 6;
    bonusHearth->y = plane1->y;
}

void Game::setFlowerPosition() {
    auto [last, d] = ahead(*this);
    int k = static_cast<int>(width(*pipes[0][0]) * 0.5 - width(*bonusFlower) * 0.5);
    bonusFlower->x = last + 3 * d + utils::MathUtils::randRange(-k, k);
}

void Game::setCapePosition() {
    auto [last, d] = ahead(*this);
    bonusCape->x = last + d * 0.5 * 37 + d / 5;
    int h = static_cast<int>(height(*plane1) / 10);
    bonusCape->y = plane1->y + utils::MathUtils::randRange(-h, h);
}

void Game::setDeltaFromCapeYposition() {
    int s = utils::MathUtils::randRange(1, 100);
    int r = utils::MathUtils::randRange(0, doorValueMin / 3);
    double m = r + doorValueMin * 0.5 + height(*bonusCape) * 0.5;
    // Just outside the gap band: above it with 49 chances in 100.
    deltaFromCapeYposition = s < 50 ? -m : m;
}

void Game::setYpositionFlower() {
    for (auto& pair : pipes) {
        const TileClip& lower = *pair[0];
        if (lower.x - width(lower) / 2 <= bonusFlower->x && bonusFlower->x <= lower.x + width(lower) / 2) {
            // Standing on the pipe's top, sunk a little into it.
            bonusFlower->y = lower.y - height(lower) / 2 - height(*bonusFlower) / 2 + 3;
            return;
        }
    }
}

void Game::setYpositionHearth() {
    for (auto& pair : pipes) {
        if (inColumn(*pair[0], bonusHearth->x)) {
            bonusHearth->y = gapCentre(*this, *pair[0]);
            return;
        }
    }
}

void Game::setYpositionCape() {
    for (auto& pair : pipes) {
        if (!inColumn(*pair[0], bonusCape->x)) continue;
        double c = gapCentre(*this, *pair[0]);
        double d = deltaFromCapeYposition;
        bonusCape->y = c + d;
        // Too near the top or the ground: the other side of the gap instead.
        if (bonusCape->y < height(*bonusCape)) {
            bonusCape->y = c + std::fabs(d);
        } else if (bonusCape->y > height(*plane1) - height(*plane31) - height(*bonusCape)) {
            bonusCape->y = c - std::fabs(d);
        }
        return;
    }
}

void Game::runBonusHearch() {
    Player::saveCountHearth(Player::loadCountHearth().value_or(0) + 1);
    countLabelHearthTextTF->set_text(livesText());
    bonusHearth->visible = false;
    runningBonusHearch = true;
    haxe::Timer::delay(
        [this] {
            bonusHearth->visible = true;
            runningBonusHearch = false;
        },
        3000);
}

void Game::runBonusFlower() {
    motion::Actuate::tween(bird, 0.3, {{"scaleX", 0.5}, {"scaleY", 0.5}}, true)
        ->ease(motion::easing::Quad::get_easeIn());
    bonusFlower->visible = false;
    // The flower ends a running cape at once.
    runningBonusFlower = true;
    runningBonusCape = false;
    birdCape->visible = false;
    bird->visible = true;
    notCollisionToPipesEnabled = false;
    if (bonusCapeClose) bonusCapeClose->stop();
    BIRD_BLINK = false;
    haxe::Timer::delay(
        [this] {
            motion::Actuate::tween(bird, 0.3, {{"scaleX", 1}, {"scaleY", 1}}, true)
                ->ease(motion::easing::Quad::get_easeOut());
            bonusFlower->visible = true;
            runningBonusFlower = false;
        },
        5000);
}

void Game::runBonusCape() {
    runningBonusCape = true;
    bonusCape->visible = false;
    birdCape->visible = true;
    bird->visible = false;
    bird->set_scaleY(1);
    bird->set_scaleX(1);
    runningBonusFlower = false;
    // Ticks once: its tick stops the timer the field holds.
    bonusCapeClose = haxe::Timer::create(5000);
    bonusCapeClose->run = [this] {
        BIRD_BLINK = true;
        bonusCapeClose->stop();
    };
    haxe::Timer::delay(
        [this] {
            runningBonusCape = false;
            bonusCape->visible = true;
            birdCape->visible = false;
            bird->visible = true;
            notCollisionToPipesEnabled = true;
        },
        5000);
    // One harmless, blinking second after the cape.
    haxe::Timer::delay(
        [this] {
            notCollisionToPipesEnabled = false;
            BIRD_BLINK = false;
        },
        6000);
}

void Game::addHearthCounter() {
    hearthIconTileSprite = std::make_shared<TileSprite>(*gameLayersSpr, "hearth");
    auto& icon = *hearthIconTileSprite;
    icon.x = 1024 - width(icon);
    icon.y = height(icon);
    gameLayersSpr->addChild(hearthIconTileSprite);

    LabelSpec label;
    label.parent = gameLayersSpr->view->parent();
    label.addTo = LabelSpec::AddTo::Last;
    label.size = 52;
    label.align = flash::text::TextFormatAlign::RIGHT;
    label.color = 0xFFB366;
    label.bold = true;
    label.width = 200;
    label.height = height(icon) + 8;
    label.place = LabelSpec::Place::AfterGlow;
    label.x = [&icon](const flash::text::TextField& tf) { return icon.x - tf.get_width() - width(icon) / 1.5; };
    label.y = [&icon](const flash::text::TextField&) { return icon.y - height(icon) / 2; };
    label.text = "3  x";
    label.glowColor = 0x000000;
    label.glowAlpha = 0.7;
    label.glowSize = 4;
    countLabelHearthTextTF = makeLabel(label);
}

void Game::showHeartCounter() {
    if (CURREN_GAME != "advanced") return;
    hearthIconTileSprite->visible = true;
    countLabelHearthTextTF->visible = true;
    bird->visible = true;
    birdCape->visible = false;
}

void Game::hideHeartCounter() {
    hearthIconTileSprite->visible = false;
    countLabelHearthTextTF->visible = false;
    bird->visible = false;
    birdCape->visible = false;
}

}  // namespace com::quillonworks::tumblewing
