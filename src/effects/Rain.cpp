/*
 * Sets up a 2D emitter that releases a thousand drops a second on a line at y = -5, from x = -55
 * to 605. Each drop starts at half alpha, with a velocity drawn from a disc of radius 20 centred
 * on (60, 400). Each drop moves, bounces off a round obstacle, dies outside its rectangle, and
 * falls with capped speed.
 */
#include "effects/Rain.h"

#include <memory>

#include "platform/flint/common/counters/Counters.h"
#include "platform/flint/common/initializers/Initializers.h"
#include "platform/flint/twod/actions/Actions2D.h"
#include "platform/flint/twod/initializers/Initializers2D.h"
#include "platform/flint/twod/zones/Zones2D.h"

namespace effects {

namespace common = org::flintparticles::common;
namespace twod = org::flintparticles::twod;

Rain::Rain() {
    set_counter(std::make_shared<common::counters::Steady>(1000));

    addInitializer(std::make_shared<twod::initializers::Position>(
        std::make_shared<twod::zones::LineZone>(flash::geom::Point{-55, -5}, flash::geom::Point{605, -5})));
    addInitializer(std::make_shared<twod::initializers::Velocity>(
        std::make_shared<twod::zones::DiscZone>(flash::geom::Point{60, 400}, 20)));
    addInitializer(std::make_shared<common::initializers::AlphaInit>(0.5));

    addAction(std::make_shared<twod::actions::Move>());
    // The obstacle is a disc of radius 150 at (245, 275), with 0.3 as the bounce factor.
    addAction(std::make_shared<twod::actions::CollisionZone>(
        std::make_shared<twod::zones::DiscZone>(flash::geom::Point{245, 275}, 150), 0.3));
    // true removes drops outside the rectangle from (-60, -10) to (610, 410). The spawn line at y
    // = -5 lies inside it.
    addAction(std::make_shared<twod::actions::DeathZone>(std::make_shared<twod::zones::RectangleZone>(-60, -10, 610, 410),
                                                         true));
    addAction(std::make_shared<twod::actions::Accelerate>(0, 500));
    addAction(std::make_shared<twod::actions::SpeedLimit>(500));
}

}  // namespace effects
