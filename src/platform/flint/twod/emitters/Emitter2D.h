#pragma once
// An emitter on the plane: it has a position and a rotation (degrees, like
// display objects), and its particles are Particle2D.

#include "platform/flint/common/emitters/Emitter.h"

namespace org::flintparticles::twod::emitters {

class Emitter2D : public common::emitters::Emitter {
public:
    double x = 0;
    double y = 0;
    double rotation = 0;  // degrees

    double get_rotRadians() const;

    // With spaceSort on: the particles in ascending x, each sortID its index.
    void sortParticles() override;
    // A newborn starts at the emitter (position and previous position) with
    // the emitter's rotation.
    void initParticle(common::particles::Particle& particle) override;

protected:
    std::shared_ptr<common::particles::Particle> newParticle() override;
};

}  // namespace org::flintparticles::twod::emitters
