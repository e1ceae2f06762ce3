#include "game/ScoreTimeCounter.h"

#include <initializer_list>

#include "game/CounterField.h"
#include "utils/MathUtils.h"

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

void ScoreTimeCounter::addTextField() { scoresTextTF = addCounterField(*this, size, wd, hd, count); }

std::string ScoreTimeCounter::toTimeCode(int ms) {
    if (ms < 0) ms = 0;
    const int minutes = ms / 60000;
    const int seconds = (ms / 1000) % 60;
    const int hundredths = (ms % 1000) / 10;
    // Appended part by part: each has two digits at least, minutes past 99 keep all theirs.
    std::string code;
    for (int part : {minutes, seconds, hundredths}) {
        if (!code.empty()) code += ':';
        if (part < 10) code += '0';
        code += std::to_string(part);
    }
    return code;
}

}  // namespace com::quillonworks::tumblewing
