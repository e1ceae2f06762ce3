/*
 * Age turns age into energy; ScaleImage and Fade map that energy onto scale and alpha, reading
 * what Age wrote earlier in the same step.
 */
#include "platform/flint/common/actions/Actions.h"

#include "platform/flint/common/particles/Particle.h"

namespace org::flintparticles::common::actions {

void Age::update(emitters::Emitter&, particles::Particle& particle, double time) {
    particle.age += time;
    // With no lifetime the age still grows and the energy keeps its last value.
    if (particle.lifetime <= 0) return;
    if (particle.age >= particle.lifetime) {
        particle.energy = 0;
        particle.isDead = true;
        return;
    }
    // Without easing, an age of 1 s in a 4 s lifetime gives k 0.25 and an energy of 0.75.
    const double k = particle.age / particle.lifetime;
    particle.energy = 1 - (easing ? easing->calculate(k) : k);
}

void ScaleImage::update(emitters::Emitter&, particles::Particle& particle, double) {
    particle.scale = endScale + (startScale - endScale) * particle.energy;
}

void Fade::update(emitters::Emitter&, particles::Particle& particle, double) {
    particle.alpha = endAlpha + (startAlpha - endAlpha) * particle.energy;
}

}  // namespace org::flintparticles::common::actions
