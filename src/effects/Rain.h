#pragma once
// A thousand drops a second falling from a line above the top edge, bouncing
// off a round obstacle and dying once they leave the rain's rectangle.

#include "platform/flint/twod/emitters/Emitter2D.h"

namespace effects {

class Rain : public org::flintparticles::twod::emitters::Emitter2D {
public:
    static constexpr const char* CLASS_PATH = "com.effects.Rain";

    Rain();
};

}  // namespace effects
