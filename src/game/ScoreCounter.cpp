#include "game/ScoreCounter.h"

#include <string>

#include "game/CounterField.h"
#include "game/Game.h"
#include "game/SoundManager.h"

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

void ScoreCounter::addTextField() { scoresTextTF = addCounterField(*this, size, wd, hd, count); }

}  // namespace com::quillonworks::tumblewing
