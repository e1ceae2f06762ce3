/*
 * Keeps every running tween in one engine, which hangs a single enterFrame listener on the
 * runtime's current stage and updates each tween once per frame on the runtime clock. tween builds
 * an actuator that reads each property's start value at once. When overwriting, it makes the same
 * target's older tweens let go of those names, then either finishes the new one at once or hands
 * it to the engine. The two adapter overloads wrap their object in a TweenTarget and forward.
 */
#include "platform/motion/Actuate.h"

#include <vector>

#include "platform/aze/display/TileLayer.h"
#include "platform/flash/display/Stage.h"
#include "platform/flash/events/Event.h"
#include "platform/motion/actuators/GenericActuator.h"
#include "platform/motion/easing/Linear.h"
#include "platform/runtime/Runtime.h"

namespace motion {

namespace {

using actuators::GenericActuator;

// The running tweens of the current runtime world, stepped by one listener
// on its stage. A runtime reset makes a new stage: tweens of the old world
// are dropped, and the first tween of the new one attaches there.
class TweenEngine {
public:
    // The stage listener captures this engine by pointer, which holds because the static engine
    // lives for the whole process.
    static TweenEngine& get() {
        static TweenEngine engine;
        return engine;
    }

    void add(const std::shared_ptr<GenericActuator>& actuator) {
        attach();
        actuators_.push_back(actuator);
    }

    // Targets match by owner address. A tween whose every channel is released turns idle and is
    // dropped here without its completion handler ever running.
    void release(const void* identity, const Properties& properties) {
        for (auto& a : actuators_) {
            if (a->identity() == identity) a->release(properties);
        }
        std::erase_if(actuators_, [](const auto& a) { return a->idle(); });
    }

private:
    void attach() {
        auto& rt = platform::Runtime::get();
        rt.now();  // makes the runtime's world if nothing has yet
        auto stage = rt.stagePtr();
        // The stage is held weakly, so the engine does not keep an old world's stage alive; an
        // unchanged stage needs no new listener.
        if (stage == stage_.lock()) return;
        // A new stage means a new world: tweens of the old one are discarded rather than stepped.
        actuators_.clear();
        stage_ = stage;
        stage->addEventListener(flash::events::Event::ENTER_FRAME, [this](flash::events::Event&) { step(); });
    }

    void step() {
        double now = platform::Runtime::get().now();
        // A completion handler may start new tweens; they step from the next frame.
        auto running = actuators_;
        for (auto& a : running) {
            // The idle check skips tweens that an earlier tween's completion handler released
            // during this same frame.
            if (!a->idle()) a->update(now);
        }
        std::erase_if(actuators_, [](const auto& a) { return a->idle(); });
    }

    std::weak_ptr<flash::display::Stage> stage_;
    std::vector<std::shared_ptr<GenericActuator>> actuators_;
};

}  // namespace

std::shared_ptr<actuators::IGenericActuator> Actuate::tween(std::shared_ptr<TweenTarget> target,
                                                            double durationSeconds, const Properties& properties,
                                                            bool overwrite) {
    auto& engine = TweenEngine::get();
    double now = platform::Runtime::get().now();
    // Seconds become milliseconds (0.3 gives 300). The constructor reads the start values now, and
    // it throws here, before any older tween is released, if a property name is unknown.
    auto actuator = std::make_shared<GenericActuator>(target, durationSeconds * 1000, now, properties, defaultEase());
    if (overwrite) engine.release(target->identity(), properties);
    // A zero or negative duration sets the end values and runs completion at once; the engine
    // never holds it, so a handler chained on afterwards never runs.
    if (durationSeconds <= 0) {
        actuator->update(now);
    } else {
        engine.add(actuator);
    }
    return actuator;
}

std::shared_ptr<actuators::IGenericActuator> Actuate::tween(std::shared_ptr<aze::display::TileSprite> target,
                                                            double durationSeconds, const Properties& properties,
                                                            bool overwrite) {
    return tween(TweenTarget::of(std::move(target)), durationSeconds, properties, overwrite);
}

std::shared_ptr<actuators::IGenericActuator> Actuate::tween(std::shared_ptr<flash::display::DisplayObject> target,
                                                            double durationSeconds, const Properties& properties,
                                                            bool overwrite) {
    return tween(TweenTarget::of(std::move(target)), durationSeconds, properties, overwrite);
}

std::shared_ptr<easing::IEasing> Actuate::defaultEase() { return easing::Linear::get_easeNone(); }

}  // namespace motion
