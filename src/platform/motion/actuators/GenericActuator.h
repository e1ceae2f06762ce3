#pragma once
// One running tween: each property moves from its value at the start to its
// end value along the easing curve, from + (to - from) * e(t / duration),
// and lands exactly on the end value when the time is up.

#include <memory>
#include <string>
#include <vector>

#include "platform/motion/TweenTarget.h"
#include "platform/motion/actuators/IGenericActuator.h"

namespace motion::actuators {

class GenericActuator : public IGenericActuator {
public:
    // Throws std::invalid_argument when the target lacks one of the properties.
    GenericActuator(std::shared_ptr<TweenTarget> target, double durationMs, double startMs,
                    const Properties& properties, std::shared_ptr<easing::IEasing> easing);

    std::shared_ptr<IGenericActuator> ease(std::shared_ptr<easing::IEasing> easing) override;
    std::shared_ptr<IGenericActuator> onComplete(std::function<void()> handler) override;

    // Sets the properties to their values at this time; true once finished.
    bool update(double nowMs);
    // Lets go of these properties (a newer tween of the same target takes them).
    void release(const Properties& properties);
    bool idle() const { return channels_.empty(); }
    const void* identity() const { return target_->identity(); }

private:
    struct Channel {
        std::string name;
        const TweenProperty* property;
        double from;
        double to;
    };
    std::shared_ptr<TweenTarget> target_;
    double durationMs_;
    double startMs_;
    std::shared_ptr<easing::IEasing> easing_;
    std::function<void()> complete_;
    std::vector<Channel> channels_;
};

}  // namespace motion::actuators
