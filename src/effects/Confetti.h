#pragma once
// Confetti falling from the top edge of the design area: ten scraps a
// second, each one of fifty differently scaled copies of one picture,
// spinning and fading out within one to two seconds.

#include <string>

#include "platform/flint/twod/emitters/Emitter2D.h"

namespace effects {

class Confetti : public org::flintparticles::twod::emitters::Emitter2D {
public:
    static constexpr const char* CLASS_PATH = "com.effects.Confetti";
    static constexpr int IMAGE_COUNT = 50;

    // imageId: the asset id of the confetti picture.
    explicit Confetti(const std::string& imageId);

    // With spaceSort on: youngest first, each sortID its index.
    void sortParticles() override;
    void initParticle(org::flintparticles::common::particles::Particle& particle) override;
};

}  // namespace effects
