#include "game/ScoreCounter.h"

#include <string>

#include "game/Game.h"
#include "game/SoundManager.h"
#include "screens/LabelRecipe.h"
#include "utils/SliceDrawUtil.h"

namespace com::quillonworks::tumblewing {

ScoreCounter::ScoreCounter() { addTextField(); }

ScoreCounter::~ScoreCounter() {
    if (enableCall_) enableCall_->stop();
}

void ScoreCounter::resetCounter() {
    count = 0;
    scoresTextTF->set_text(std::to_string(count));
}

void ScoreCounter::setEnabled() { ENABLED = true; }

void ScoreCounter::updateCounter() {
    // A pair stays in the scoring window for two frames: the lockout makes it
    // one point. A point refused here is lost, not deferred.
    if (!ENABLED) return;
    if (Game::CURREN_GAME == "classic") SoundManager::playSound("success");
    ENABLED = false;
    enableCall_ = haxe::Timer::delay([this] { setEnabled(); }, 1000);
    ++count;
    scoresTextTF->set_text(std::to_string(count));
}

void ScoreCounter::addTextField() {
    // A near-invisible box first, so the counter has its full size even
    // before any digit is drawn.
    utils::SliceDrawUtil::drawRectangle(graphics, 0, 0, wd, hd, 0, 0x333333, 0.01, 0x666666, 0.01);
    LabelSpec spec;
    spec.parent = this;
    spec.place = LabelSpec::Place::Nowhere;  // the controller places the counter itself
    spec.size = size;
    spec.color = 0xFFFF00;
    spec.width = wd;
    spec.height = hd;
    spec.text = std::to_string(count);
    spec.glowColor = 0x008040;
    spec.glowSize = 4;
    scoresTextTF = makeLabel(spec);
}

}  // namespace com::quillonworks::tumblewing
