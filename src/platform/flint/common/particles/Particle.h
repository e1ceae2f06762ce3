#pragma once
// One particle of the particle kit: what every effect needs whatever its
// space (appearance, age, life). Particle2D adds position and motion.

#include <memory>

#include "platform/flash/display/DisplayObject.h"
#include "tarn/utils/Dictionary.h"

namespace org::flintparticles::common::particles {

class Particle {
public:
    Particle() = default;
    // A copy shares the image; per-particle data is not carried over (a copy
    // that had a dictionary gets an empty one of its own).
    Particle(const Particle& other);
    Particle& operator=(const Particle& other);
    virtual ~Particle() = default;

    unsigned colour = 0xFFFFFF;  // RGB tint of the image
    double scale = 1;
    double alpha = 1;
    double mass = 1;
    double age = 0;       // seconds
    double lifetime = 0;  // seconds; 0 means "lives until something kills it"
    double energy = 1;    // 1 at birth, 0 at the end of the lifetime
    bool isDead = false;
    std::shared_ptr<flash::display::DisplayObject> image;
    int sortID = -1;

    // Free-form data of this particle, made the first time it is asked for.
    const std::shared_ptr<tarn::utils::Dictionary>& get_dictionary();
    bool hasDictionary() const { return dictionary_ != nullptr; }

    virtual std::shared_ptr<Particle> clone() const { return std::make_shared<Particle>(*this); }

private:
    std::shared_ptr<tarn::utils::Dictionary> dictionary_;
};

}  // namespace org::flintparticles::common::particles
