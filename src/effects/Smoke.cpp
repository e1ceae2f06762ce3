/*
 * Sets up a 2D emitter of ten smoke puffs a second, each living 11 to 12 seconds and sharing one
 * bitmap. Each puff starts moving upward, then ages, moves, and slows under linear drag. It also
 * grows in scale from 0.1 to 0.5, fades from 0.8 to 0.1 alpha, and drifts at random.
 */
#include "effects/Smoke.h"

#include <memory>
#include <numbers>

#include "platform/flash/display/Bitmap.h"
#include "platform/flint/common/actions/Actions.h"
#include "platform/flint/common/counters/Counters.h"
#include "platform/flint/common/initializers/Initializers.h"
#include "platform/flint/twod/actions/Actions2D.h"
#include "platform/flint/twod/initializers/Initializers2D.h"
#include "platform/flint/twod/zones/Zones2D.h"
#include "platform/openfl/Assets.h"

namespace effects {

namespace common = org::flintparticles::common;
namespace twod = org::flintparticles::twod;

Smoke::Smoke() {
    constexpr double PI = std::numbers::pi;
    set_counter(std::make_shared<common::counters::Steady>(10));

    addInitializer(std::make_shared<common::initializers::Lifetime>(11, 12));
    // 30 to 40 units a second, within pi/14 of straight up.
    addInitializer(std::make_shared<twod::initializers::Velocity>(
        std::make_shared<twod::zones::DiscSectorZone>(flash::geom::Point{0, 0}, 40, 30, -4 * PI / 7, -3 * PI / 7)));
    addInitializer(std::make_shared<common::initializers::SharedImage>(
        std::make_shared<flash::display::Bitmap>(openfl::Assets::getBitmapData("img/particles/rs1.png"))));

    addAction(std::make_shared<common::actions::Age>());
    addAction(std::make_shared<twod::actions::Move>());
    addAction(std::make_shared<twod::actions::LinearDrag>(0.01));
    // ScaleImage and Fade both follow each puff's age from their start values to their end values,
    // so they depend on Age running before them.
    addAction(std::make_shared<common::actions::ScaleImage>(0.1, 0.5));
    addAction(std::make_shared<common::actions::Fade>(0.8, 0.1));
    // The drift reaches up to 15 on each axis.
    addAction(std::make_shared<twod::actions::RandomDrift>(15, 15));
}

}  // namespace effects
