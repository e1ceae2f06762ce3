#pragma once
// The handle a new tween hands back, for setting it up in a chain:
// Actuate::tween(bird, 0.3, {{"scaleX", 0.5}})->ease(Quad::get_easeIn());

#include <functional>
#include <memory>

#include "platform/motion/easing/IEasing.h"

namespace motion::actuators {

class IGenericActuator : public std::enable_shared_from_this<IGenericActuator> {
public:
    virtual ~IGenericActuator() = default;
    virtual std::shared_ptr<IGenericActuator> ease(std::shared_ptr<easing::IEasing> easing) = 0;
    // Runs once the end values are set (not when the tween is overwritten;
    // a tween of no duration has finished before a handler can be given).
    virtual std::shared_ptr<IGenericActuator> onComplete(std::function<void()> handler) = 0;
};

}  // namespace motion::actuators
