/*
 * Runs one tween. The constructor records each property's current value as its start, update maps
 * elapsed time to progress and writes every channel, and release drops channels that a newer tween
 * takes over. Finishing empties the channel list, which is what the engine reads as idle.
 */
#include "platform/motion/actuators/GenericActuator.h"

#include <algorithm>
#include <stdexcept>

namespace motion::actuators {

GenericActuator::GenericActuator(std::shared_ptr<TweenTarget> target, double durationMs, double startMs,
                                 const Properties& properties, std::shared_ptr<easing::IEasing> easing)
    : target_(std::move(target)), durationMs_(durationMs), startMs_(startMs), easing_(std::move(easing)) {
    for (const auto& [name, to] : properties) {
        const TweenProperty* property = target_->find(name);
        // Throwing partway leaves no actuator behind; properties already read are not written.
        if (!property) throw std::invalid_argument("motion: the target has no tweenable property \"" + name + "\"");
        channels_.push_back({name, property, property->get(), to});
    }
}

std::shared_ptr<IGenericActuator> GenericActuator::ease(std::shared_ptr<easing::IEasing> easing) {
    // A null easing is ignored and the previous curve stays.
    if (easing) easing_ = std::move(easing);
    return shared_from_this();
}

std::shared_ptr<IGenericActuator> GenericActuator::onComplete(std::function<void()> handler) {
    complete_ = std::move(handler);
    return shared_from_this();
}

bool GenericActuator::update(double nowMs) {
    // For example, start 1000, duration 300 and now 1150 give k = 0.5; a duration of zero or less
    // counts as finished at once.
    double k = durationMs_ > 0 ? (nowMs - startMs_) / durationMs_ : 1;
    bool done = k >= 1;
    // A clock reading before the start clamps to k = 0, so the properties hold their start values.
    k = std::clamp(k, 0.0, 1.0);
    double e = done ? 1 : easing_->calculate(k);
    for (const auto& c : channels_) {
        // The last step writes the end value itself, free of rounding.
        c.property->set(done ? c.to : c.from + (c.to - c.from) * e);
    }
    if (done) {
        channels_.clear();
        // Channels are cleared first, so the handler sees this tween idle and can start a new
        // tween on the same properties.
        if (complete_) complete_();
    }
    return done;
}

void GenericActuator::release(const Properties& properties) {
    // Matching is by name only; a channel whose name is absent from the list keeps running.
    std::erase_if(channels_, [&](const Channel& c) {
        return std::any_of(properties.begin(), properties.end(), [&](const auto& p) { return p.first == c.name; });
    });
}

}  // namespace motion::actuators
