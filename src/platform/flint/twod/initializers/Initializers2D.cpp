/*
 * Zone points become a particle's offset from the emitter or its velocity, both turned by the
 * emitter's rotation. Spin is drawn uniformly from a range.
 */
#include "platform/flint/twod/initializers/Initializers2D.h"

#include <cmath>

#include "platform/flint/twod/emitters/Emitter2D.h"
#include "platform/flint/twod/particles/Particle2D.h"
#include "platform/haxe/Math.h"

namespace org::flintparticles::twod::initializers {

using particles::Particle2D;

namespace {

// A zone point turned by the emitter's rotation.
flash::geom::Point turned(common::emitters::Emitter& emitter, flash::geom::Point p) {
    const double rot = static_cast<emitters::Emitter2D&>(emitter).get_rotRadians();
    // With no rotation the point is returned untouched and the trigonometry is skipped.
    if (rot == 0) return p;
    const double cs = std::cos(rot), sn = std::sin(rot);
    // A plain rotation: at 90 degrees, (1, 0) becomes about (0, 1).
    return {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
}

}  // namespace

void Position::initialize(common::emitters::Emitter& emitter, common::particles::Particle& particle) {
    auto& p = static_cast<Particle2D&>(particle);
    const auto at = turned(emitter, zone->getLocation());
    // Added, not set: initParticle has already put the particle at the emitter, so the zone point
    // acts as an offset.
    p.x += at.x;
    p.y += at.y;
    // Born here: the particle has not moved yet.
    p.previousX = p.x;
    p.previousY = p.y;
}

void Velocity::initialize(common::emitters::Emitter& emitter, common::particles::Particle& particle) {
    auto& p = static_cast<Particle2D&>(particle);
    const auto v = turned(emitter, zone->getLocation());
    // Set outright, replacing any earlier velocity.
    p.velX = v.x;
    p.velY = v.y;
}

void RotateVelocity::initialize(common::emitters::Emitter&, common::particles::Particle& particle) {
    static_cast<Particle2D&>(particle).angVelocity =
        minAngVelocity + (maxAngVelocity - minAngVelocity) * haxe::Math::random();
}

}  // namespace org::flintparticles::twod::initializers
