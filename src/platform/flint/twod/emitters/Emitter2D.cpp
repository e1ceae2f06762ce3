/*
 * Places each newborn at the emitter and, when asked, orders the particles by x. It makes
 * Particle2D objects, which the casts in the 2-D actions, initializers and renderer rely on.
 */
#include "platform/flint/twod/emitters/Emitter2D.h"

#include <algorithm>
#include <numbers>

#include "platform/flint/twod/particles/Particle2D.h"

namespace org::flintparticles::twod::emitters {

using particles::Particle2D;

// Degrees to radians: 90 gives about 1.571.
double Emitter2D::get_rotRadians() const { return rotation * std::numbers::pi / 180.0; }

void Emitter2D::sortParticles() {
    if (!spaceSort) return;
    // A stable sort, so particles with equal x keep their birth order.
    std::stable_sort(particles.begin(), particles.end(), [](const auto& a, const auto& b) {
        return static_cast<const Particle2D&>(*a).x < static_cast<const Particle2D&>(*b).x;
    });
    for (std::size_t i = 0; i < particles.size(); ++i) particles[i]->sortID = static_cast<int>(i);
}

void Emitter2D::initParticle(common::particles::Particle& particle) {
    auto& p = static_cast<Particle2D&>(particle);
    p.x = p.previousX = x;
    p.y = p.previousY = y;
    p.rotation = get_rotRadians();
}

std::shared_ptr<common::particles::Particle> Emitter2D::newParticle() { return std::make_shared<Particle2D>(); }

}  // namespace org::flintparticles::twod::emitters
