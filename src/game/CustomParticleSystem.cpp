#include "game/CustomParticleSystem.h"

namespace com::quillonworks::tumblewing {

void CustomParticleSystem::testFlinthx() {
    // FIRST CUT: the confetti arrives with the particle kit.
}

}  // namespace com::quillonworks::tumblewing
