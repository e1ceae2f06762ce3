#pragma once
// Actions that move particles on the plane. Velocities are units per second,
// accelerations units per second squared. They run on the particles of 2-D
// emitters only.

#include <memory>

#include "platform/flint/common/actions/Actions.h"
#include "platform/flint/twod/zones/Zones2D.h"

namespace org::flintparticles::twod::actions {

using common::actions::Action;
using common::emitters::Emitter;
using common::particles::Particle;

// Position follows velocity; the position before the move is kept.
class Move : public Action {
public:
    int get_priority() const override { return -10; }
    void update(Emitter& emitter, Particle& particle, double time) override;
};

// Rotation follows the spin.
class Rotate : public Action {
public:
    int get_priority() const override { return -10; }
    void update(Emitter& emitter, Particle& particle, double time) override;
};

// Velocity shrinks by drag x time / mass each second (never reversing).
class LinearDrag : public Action {
public:
    explicit LinearDrag(double drag = 0) : drag(drag) {}
    double drag;
    void update(Emitter& emitter, Particle& particle, double time) override;
};

// A random push each step, up to driftX and driftY units per second per
// second either way.
class RandomDrift : public Action {
public:
    RandomDrift(double driftX = 0, double driftY = 0) : driftX(driftX), driftY(driftY) {}
    double driftX;
    double driftY;
    void update(Emitter& emitter, Particle& particle, double time) override;
};

// A constant acceleration.
class Accelerate : public Action {
public:
    Accelerate(double x = 0, double y = 0) : x(x), y(y) {}
    double x;
    double y;
    void update(Emitter& emitter, Particle& particle, double time) override;
};

// Caps the speed (or, with isMinimum, keeps it up to at least the limit;
// a particle at rest has no direction and stays at rest).
class SpeedLimit : public Action {
public:
    explicit SpeedLimit(double limit = 0, bool isMinimum = false) : limit(limit), isMinimum(isMinimum) {}
    double limit;
    bool isMinimum;
    int get_priority() const override { return -5; }
    void update(Emitter& emitter, Particle& particle, double time) override;
};

// Particles bounce off the zone's edge (see Zone2D::collideParticle).
class CollisionZone : public Action {
public:
    CollisionZone(std::shared_ptr<zones::Zone2D> zone, double bounce = 0) : zone(std::move(zone)), bounce(bounce) {}
    std::shared_ptr<zones::Zone2D> zone;
    double bounce;
    int get_priority() const override { return -20; }
    void update(Emitter& emitter, Particle& particle, double time) override;
};

// Kills particles inside the zone, or, when the zone is safe, outside it.
class DeathZone : public Action {
public:
    explicit DeathZone(std::shared_ptr<zones::Zone2D> zone, bool zoneIsSafe = false)
        : zone(std::move(zone)), zoneIsSafe(zoneIsSafe) {}
    std::shared_ptr<zones::Zone2D> zone;
    bool zoneIsSafe;
    int get_priority() const override { return -20; }
    void update(Emitter& emitter, Particle& particle, double time) override;
};

}  // namespace org::flintparticles::twod::actions
