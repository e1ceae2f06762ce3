#pragma once
// Actions change every live particle on every step, in the emitter's
// priority order. The ones here work in any space; motion on the plane is in
// twod/actions.
//
// Priorities used across the kit: Age 10 (the energy is fresh for everything
// after it), most actions 0, SpeedLimit -5 (after every change of velocity),
// Move and Rotate -10 (with this step's velocity), CollisionZone and
// DeathZone -20 (on the moved position).

#include <memory>

#include "platform/motion/easing/IEasing.h"

namespace org::flintparticles::common {

namespace emitters {
class Emitter;
}
namespace particles {
class Particle;
}

namespace actions {

class Action {
public:
    virtual ~Action() = default;
    virtual int get_priority() const { return 0; }
    virtual void addedToEmitter(emitters::Emitter& emitter) { (void)emitter; }
    virtual void removedFromEmitter(emitters::Emitter& emitter) { (void)emitter; }
    virtual void update(emitters::Emitter& emitter, particles::Particle& particle, double time) = 0;
};

// Ages particles: energy runs from 1 at birth to 0 at the end of the
// lifetime (along the easing curve, straight by default) and the particle
// dies then. Particles without a lifetime only grow older.
class Age : public Action {
public:
    explicit Age(std::shared_ptr<motion::easing::IEasing> easing = nullptr) : easing(std::move(easing)) {}
    std::shared_ptr<motion::easing::IEasing> easing;
    int get_priority() const override { return 10; }
    void update(emitters::Emitter& emitter, particles::Particle& particle, double time) override;
};

// Scale follows the energy: startScale at birth, endScale at the end.
class ScaleImage : public Action {
public:
    ScaleImage(double startScale = 1, double endScale = 1) : startScale(startScale), endScale(endScale) {}
    double startScale;
    double endScale;
    void update(emitters::Emitter& emitter, particles::Particle& particle, double time) override;
};

// Alpha follows the energy: startAlpha at birth, endAlpha at the end.
class Fade : public Action {
public:
    Fade(double startAlpha = 1, double endAlpha = 0) : startAlpha(startAlpha), endAlpha(endAlpha) {}
    double startAlpha;
    double endAlpha;
    void update(emitters::Emitter& emitter, particles::Particle& particle, double time) override;
};

}  // namespace actions
}  // namespace org::flintparticles::common
