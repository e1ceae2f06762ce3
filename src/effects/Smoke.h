#pragma once
// A slow column of smoke rising from the emitter: ten puffs a second that
// grow, fade and drift for eleven to twelve seconds.

#include "platform/flint/twod/emitters/Emitter2D.h"

namespace effects {

class Smoke : public org::flintparticles::twod::emitters::Emitter2D {
public:
    static constexpr const char* CLASS_PATH = "com.effects.Smoke";

    Smoke();
};

}  // namespace effects
