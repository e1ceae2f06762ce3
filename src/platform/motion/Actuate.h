#pragma once
// Tweens: numeric properties moved over time along an easing curve. Tweens
// step once per frame on the runtime's clock (the stage's "enterFrame"), so
// a test with a manual clock sees exactly the values of its frames.
//
//   motion::Actuate::tween(bird, 0.3, {{"scaleX", 0.5}, {"scaleY", 0.5}})
//       ->ease(motion::easing::Quad::get_easeIn());

#include <memory>

#include "platform/motion/TweenTarget.h"
#include "platform/motion/actuators/IGenericActuator.h"
#include "platform/motion/easing/IEasing.h"

namespace aze::display {
class TileSprite;
}
namespace flash::display {
class DisplayObject;
}

namespace motion {

class Actuate {
public:
    // Starts moving the target's properties from their values now to the
    // given ones over `durationSeconds`. With `overwrite` the target's earlier
    // tweens let go of these properties. A duration of 0 or less sets the end
    // values at once. Throws std::invalid_argument for an unknown property.
    static std::shared_ptr<actuators::IGenericActuator> tween(std::shared_ptr<TweenTarget> target,
                                                              double durationSeconds, const Properties& properties,
                                                              bool overwrite = true);
    static std::shared_ptr<actuators::IGenericActuator> tween(std::shared_ptr<aze::display::TileSprite> target,
                                                              double durationSeconds, const Properties& properties,
                                                              bool overwrite = true);
    static std::shared_ptr<actuators::IGenericActuator> tween(std::shared_ptr<flash::display::DisplayObject> target,
                                                              double durationSeconds, const Properties& properties,
                                                              bool overwrite = true);

    // The curve of tweens that are not given one: linear.
    static std::shared_ptr<easing::IEasing> defaultEase();
};

}  // namespace motion
