#pragma once
// Initializers that place and launch particles on the plane. Points drawn
// from a zone are turned by the emitter's rotation.

#include <memory>

#include "platform/flint/common/initializers/Initializers.h"
#include "platform/flint/twod/zones/Zones2D.h"

namespace org::flintparticles::twod::initializers {

// The starting position: a point of the zone, relative to the emitter.
class Position : public common::initializers::Initializer {
public:
    explicit Position(std::shared_ptr<zones::Zone2D> zone) : zone(std::move(zone)) {}
    std::shared_ptr<zones::Zone2D> zone;
    void initialize(common::emitters::Emitter& emitter, common::particles::Particle& particle) override;
};

// The starting velocity in units per second: a point of the zone taken as a vector.
class Velocity : public common::initializers::Initializer {
public:
    explicit Velocity(std::shared_ptr<zones::Zone2D> zone) : zone(std::move(zone)) {}
    std::shared_ptr<zones::Zone2D> zone;
    void initialize(common::emitters::Emitter& emitter, common::particles::Particle& particle) override;
};

// The spin in radians per second, uniform from min to max.
class RotateVelocity : public common::initializers::Initializer {
public:
    RotateVelocity(double minAngVelocity, double maxAngVelocity)
        : minAngVelocity(minAngVelocity), maxAngVelocity(maxAngVelocity) {}
    double minAngVelocity;
    double maxAngVelocity;
    void initialize(common::emitters::Emitter& emitter, common::particles::Particle& particle) override;
};

}  // namespace org::flintparticles::twod::initializers
