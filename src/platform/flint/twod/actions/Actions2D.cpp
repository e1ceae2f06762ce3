/*
 * Each action changes one particle per call, scaled by the step length in seconds; every one casts
 * the particle to Particle2D, so it needs particles from a 2-D emitter.
 */
#include "platform/flint/twod/actions/Actions2D.h"

#include <cmath>

#include "platform/flint/twod/particles/Particle2D.h"
#include "platform/haxe/Math.h"

namespace org::flintparticles::twod::actions {

using particles::Particle2D;

namespace {
Particle2D& on(Particle& particle) { return static_cast<Particle2D&>(particle); }
}  // namespace

void Move::update(Emitter&, Particle& particle, double time) {
    auto& p = on(particle);
    p.previousX = p.x;
    p.previousY = p.y;
    p.x += p.velX * time;
    p.y += p.velY * time;
}

void Rotate::update(Emitter&, Particle& particle, double time) {
    auto& p = on(particle);
    p.rotation += p.angVelocity * time;
}

void LinearDrag::update(Emitter&, Particle& particle, double time) {
    auto& p = on(particle);
    // With drag 2, a 0.1 s step and mass 1, keep is 0.8; a mass of 0 or less counts as 1, and keep
    // is floored at 0.
    double keep = 1 - drag * time / (p.mass > 0 ? p.mass : 1);
    if (keep < 0) keep = 0;
    p.velX *= keep;
    p.velY *= keep;
}

void RandomDrift::update(Emitter&, Particle& particle, double time) {
    auto& p = on(particle);
    // random() - 0.5, doubled, spans -1 to 1 before the drift and the step scale it.
    p.velX += (haxe::Math::random() - 0.5) * 2 * driftX * time;
    p.velY += (haxe::Math::random() - 0.5) * 2 * driftY * time;
}

void Accelerate::update(Emitter&, Particle& particle, double time) {
    auto& p = on(particle);
    p.velX += x * time;
    p.velY += y * time;
}

void SpeedLimit::update(Emitter&, Particle& particle, double) {
    auto& p = on(particle);
    // Squared speeds avoid a root unless scaling is needed: velocity (6, 8) with limit 5 gives k
    // 0.5 and (3, 4).
    const double speed2 = p.velX * p.velX + p.velY * p.velY;
    const double limit2 = limit * limit;
    if (speed2 == 0) return;
    if (isMinimum ? speed2 < limit2 : speed2 > limit2) {
        const double k = limit / std::sqrt(speed2);
        p.velX *= k;
        p.velY *= k;
    }
}

void CollisionZone::update(Emitter&, Particle& particle, double) { zone->collideParticle(on(particle), bounce); }

void DeathZone::update(Emitter&, Particle& particle, double) {
    auto& p = on(particle);
    // Dead when inside an unsafe zone or outside a safe one.
    if (zone->contains(p.x, p.y) != zoneIsSafe) p.isDead = true;
}

}  // namespace org::flintparticles::twod::actions
