#pragma once
// A particle on the plane: position (and where it was before the last move),
// velocity in units per second, rotation in radians and its speed.

#include <memory>

#include "platform/flint/common/particles/Particle.h"

namespace org::flintparticles::twod::particles {

class Particle2D : public common::particles::Particle {
public:
    double x = 0;
    double y = 0;
    double previousX = 0;
    double previousY = 0;
    double velX = 0;
    double velY = 0;
    double rotation = 0;     // radians
    double angVelocity = 0;  // radians per second

    std::shared_ptr<common::particles::Particle> clone() const override {
        return std::make_shared<Particle2D>(*this);
    }
};

}  // namespace org::flintparticles::twod::particles
