/*
 * Steady adds rate times seconds to what it owes and hands out only the whole part.
 */
#include "platform/flint/common/counters/Counters.h"

#include <cmath>

namespace org::flintparticles::common::counters {

int Steady::startEmitter(emitters::Emitter&) {
    owed_ = 0;
    return 0;
}

int Steady::updateEmitter(emitters::Emitter&, double time) {
    if (!running_ || rate_ <= 0 || time <= 0) return 0;
    // With rate 10 and a 0.25 s step, owed_ becomes 2.5, so this returns 2 and keeps 0.5.
    owed_ += rate_ * time;
    const double whole = std::floor(owed_);
    owed_ -= whole;
    return static_cast<int>(whole);
}

}  // namespace org::flintparticles::common::counters
