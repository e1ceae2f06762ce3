#include "game/ScoreTimeCounter.h"

#include "screens/LabelRecipe.h"
#include "utils/MathUtils.h"
#include "utils/SliceDrawUtil.h"

namespace com::quillonworks::tumblewing {

ScoreTimeCounter::ScoreTimeCounter() { addTextField(); }

ScoreTimeCounter::~ScoreTimeCounter() {
    // The scheduler would otherwise call into a counter that is gone.
    if (scoreTimer) scoreTimer->stop();
}

void ScoreTimeCounter::pauseCounter() {
    if (!scoreTimer) return;
    scoreTimer->stop();
    scoreTimer = nullptr;
}

void ScoreTimeCounter::startCounter() {
    // A running counter keeps its timer, so a second start neither doubles
    // the ticks nor shifts them.
    if (!scoreTimer) scoreTimer = haxe::Timer::create(delta);
    scoreTimer->run = [this] { updateCounter(); };
}

void ScoreTimeCounter::resetCounter() { count = 0; }

void ScoreTimeCounter::updateCounter() {
    randomMilliseconds = utils::MathUtils::randRange(10, 99);
    // count itself stays on the 100 ms grid (the speed-up reads it); only the
    // shown and stored time carries the random part.
    count += delta;
    scoresTextTF->set_text(toTimeCode(count + randomMilliseconds));
}

void ScoreTimeCounter::addTextField() {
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

std::string ScoreTimeCounter::toTimeCode(int ms) {
    if (ms < 0) ms = 0;
    const int minutes = ms / 60000;
    const int seconds = (ms / 1000) % 60;
    const int hundredths = (ms % 1000) / 10;
    auto twoDigits = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return twoDigits(minutes) + ":" + twoDigits(seconds) + ":" + twoDigits(hundredths);
}

}  // namespace com::quillonworks::tumblewing
