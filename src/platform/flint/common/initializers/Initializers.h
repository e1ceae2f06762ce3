#pragma once
// Initializers set up each newborn particle, in the emitter's priority order.
// The ones here work in any space; those that place and launch particles on
// the plane are in twod/initializers.

#include <memory>
#include <vector>

#include "platform/flash/display/DisplayObject.h"

namespace org::flintparticles::common {

namespace emitters {
class Emitter;
}
namespace particles {
class Particle;
}

namespace initializers {

class Initializer {
public:
    virtual ~Initializer() = default;
    // Higher runs first; most initializers do not depend on one another and
    // report 0.
    virtual int get_priority() const { return 0; }
    virtual void addedToEmitter(emitters::Emitter& emitter) { (void)emitter; }
    virtual void removedFromEmitter(emitters::Emitter& emitter) { (void)emitter; }
    virtual void initialize(emitters::Emitter& emitter, particles::Particle& particle) = 0;
};

// Lifetime in seconds, uniform from min to max (just min when max is absent).
class Lifetime : public Initializer {
public:
    Lifetime(double minLifetime, double maxLifetime);
    explicit Lifetime(double lifetime) : Lifetime(lifetime, lifetime) {}
    double minLifetime;
    double maxLifetime;
    void initialize(emitters::Emitter& emitter, particles::Particle& particle) override;
};

// Starting alpha, uniform from min to max (just min when max is absent).
class AlphaInit : public Initializer {
public:
    AlphaInit(double minAlpha, double maxAlpha);
    explicit AlphaInit(double alpha) : AlphaInit(alpha, alpha) {}
    double minAlpha;
    double maxAlpha;
    void initialize(emitters::Emitter& emitter, particles::Particle& particle) override;
};

// Every particle shows the same display object.
class SharedImage : public Initializer {
public:
    explicit SharedImage(std::shared_ptr<flash::display::DisplayObject> image) : image(std::move(image)) {}
    std::shared_ptr<flash::display::DisplayObject> image;
    void initialize(emitters::Emitter& emitter, particles::Particle& particle) override;
};

// Each particle shows one of several display objects, drawn by weight (all
// equally likely when no weights are given). A weight list of another length
// than the images is an error.
class SharedImages : public Initializer {
public:
    explicit SharedImages(std::vector<std::shared_ptr<flash::display::DisplayObject>> images,
                          std::vector<double> weights = {});
    const std::vector<std::shared_ptr<flash::display::DisplayObject>>& get_images() const { return images_; }
    void initialize(emitters::Emitter& emitter, particles::Particle& particle) override;

private:
    std::vector<std::shared_ptr<flash::display::DisplayObject>> images_;
    std::vector<double> cumulative_;  // running totals of the weights; empty for equal chances
};

}  // namespace initializers
}  // namespace org::flintparticles::common
