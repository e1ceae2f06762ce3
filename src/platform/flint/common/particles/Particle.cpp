/*
 * Copying a particle copies every field and shares the image, but never the per-particle
 * dictionary: a copy whose source had one starts with a new, empty one.
 */
#include "platform/flint/common/particles/Particle.h"

namespace org::flintparticles::common::particles {

// Built through assignment, so both copy paths copy the same fields.
Particle::Particle(const Particle& other) { *this = other; }

Particle& Particle::operator=(const Particle& other) {
    if (this == &other) return *this;
    colour = other.colour;
    scale = other.scale;
    alpha = other.alpha;
    mass = other.mass;
    age = other.age;
    lifetime = other.lifetime;
    energy = other.energy;
    isDead = other.isDead;
    image = other.image;
    sortID = other.sortID;
    dictionary_ = other.dictionary_ ? std::make_shared<tarn::utils::Dictionary>() : nullptr;
    return *this;
}

const std::shared_ptr<tarn::utils::Dictionary>& Particle::get_dictionary() {
    if (!dictionary_) dictionary_ = std::make_shared<tarn::utils::Dictionary>();
    return dictionary_;
}

}  // namespace org::flintparticles::common::particles
