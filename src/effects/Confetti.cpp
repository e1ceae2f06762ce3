/*
 * Sets up a flint 2D emitter that releases ten scraps a second along the top edge. Each scrap gets
 * a one-to-two-second life, one of fifty scaled copies of the image, zero starting velocity and a
 * random spin rate. The actions then age, move, rotate, pull down, cap the speed of and fade each
 * scrap. initParticle puts each new scrap at the emitter's position and rotation. When spaceSort
 * is on, sortParticles orders scraps by age.
 */
#include "effects/Confetti.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/flash/display/Bitmap.h"
#include "platform/flash/display/Sprite.h"
#include "platform/flint/common/actions/Actions.h"
#include "platform/flint/common/counters/Counters.h"
#include "platform/flint/common/initializers/Initializers.h"
#include "platform/flint/twod/actions/Actions2D.h"
#include "platform/flint/twod/initializers/Initializers2D.h"
#include "platform/flint/twod/particles/Particle2D.h"
#include "platform/flint/twod/zones/Zones2D.h"
#include "platform/openfl/Assets.h"
#include "utils/MathUtils.h"

namespace effects {

namespace common = org::flintparticles::common;
namespace twod = org::flintparticles::twod;

Confetti::Confetti(const std::string& imageId) {
    set_counter(std::make_shared<common::counters::Steady>(10));
    addInitializer(std::make_shared<common::initializers::Lifetime>(1, 2));

    // Fifty pictures, each scaled by one of 0.5 .. 1.0 and centred on its
    // sprite's origin, where the particle is.
    std::vector<std::shared_ptr<flash::display::DisplayObject>> images;
    for (int i = 0; i < IMAGE_COUNT; ++i) {
        auto sprite = std::make_shared<flash::display::Sprite>();
        auto bitmap = std::make_shared<flash::display::Bitmap>(openfl::Assets::getBitmapData(imageId),
                                                               flash::display::PixelSnapping::NEVER, true);
        // An integer draw such as 7 gives a scale of 0.7.
        const double k = utils::MathUtils::randRange(5, 10) / 10.0;
        bitmap->scaleY = k;
        bitmap->scaleX = k;
        // The scale is set before the width is read, so the offset uses the scaled size. A 40-wide
        // picture at 0.7 is 28 wide, which puts x at -14 and centres it.
        bitmap->x = -0.5 * bitmap->get_width();
        bitmap->y = -0.5 * bitmap->get_height();
        sprite->addChild(bitmap);
        images.push_back(sprite);
    }
    addInitializer(std::make_shared<common::initializers::SharedImages>(std::move(images)));

    addInitializer(std::make_shared<twod::initializers::Position>(
        std::make_shared<twod::zones::LineZone>(flash::geom::Point{0, 0}, flash::geom::Point{1024, 0})));
    // Both radii 0: every scrap starts at rest.
    addInitializer(std::make_shared<twod::initializers::Velocity>(
        std::make_shared<twod::zones::DiscZone>(flash::geom::Point{0, 0})));
    addInitializer(std::make_shared<twod::initializers::RotateVelocity>(-20, 20));

    addAction(std::make_shared<common::actions::Age>());
    addAction(std::make_shared<twod::actions::Move>());
    addAction(std::make_shared<twod::actions::Rotate>());
    // Downward pull of 500 a second squared, and the next line caps the speed at 500.
    addAction(std::make_shared<twod::actions::Accelerate>(0, 500));
    addAction(std::make_shared<twod::actions::SpeedLimit>(500));
    // Alpha runs from 1 to 0 as Age advances each scrap through its life.
    addAction(std::make_shared<common::actions::Fade>(1, 0));
}

void Confetti::sortParticles() {
    if (!spaceSort) return;
    // Youngest first, then each sortID is set to its new index, so the ids are always 0 to n-1
    // after a sort.
    std::sort(particles.begin(), particles.end(), [](const auto& a, const auto& b) { return a->age < b->age; });
    for (std::size_t i = 0; i < particles.size(); ++i) particles[i]->sortID = static_cast<int>(i);
}

void Confetti::initParticle(org::flintparticles::common::particles::Particle& particle) {
    auto& p = static_cast<twod::particles::Particle2D&>(particle);
    // The previous position is set along with the current one, so the scrap starts with no
    // recorded displacement.
    p.x = p.previousX = x;
    p.y = p.previousY = y;
    // The emitter's rotation, in radians.
    p.rotation = get_rotRadians();
}

}  // namespace effects
