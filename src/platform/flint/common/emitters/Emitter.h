#pragma once
// The heart of the particle kit: an emitter owns its particles and, once
// started, steps itself on every frame of the runtime. Each step its counter
// says how many particles are born, each newborn goes through the
// initializers, and then every action works on every live particle; the dead
// are dropped at the end of the step. Times are seconds.
//
// Initializers and actions are kept in order of the priority each reports
// (higher first; a newcomer goes after those of equal priority), in untyped
// arrays of references, so the order in which effects add them only matters
// between equals.

#include <memory>
#include <vector>

#include "platform/flash/events/EventDispatcher.h"
#include "platform/haxe/Dynamic.h"

namespace flash::display {
class Stage;
}

namespace org::flintparticles::common {

namespace particles {
class Particle;
}
namespace counters {
class Counter;
}
namespace initializers {
class Initializer;
}
namespace actions {
class Action;
}

namespace emitters {

class Emitter : public std::enable_shared_from_this<Emitter> {
public:
    // A stall longer than this (a debugger, a suspended machine) counts as
    // this long, so an emitter never bursts out thousands of particles.
    static constexpr double MAX_STEP_SECONDS = 0.5;

    Emitter();
    virtual ~Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    const std::shared_ptr<counters::Counter>& get_counter() const { return counter_; }
    // A null counter means no births at all.
    void set_counter(std::shared_ptr<counters::Counter> counter);

    void addInitializer(const std::shared_ptr<initializers::Initializer>& initializer);
    void removeInitializer(const std::shared_ptr<initializers::Initializer>& initializer);
    bool hasInitializer(const std::shared_ptr<initializers::Initializer>& initializer) const;
    // The ordered list: an array of references to Initializer.
    const haxe::Dynamic& get_initializers() const { return initializers_; }

    void addAction(const std::shared_ptr<actions::Action>& action);
    void removeAction(const std::shared_ptr<actions::Action>& action);
    bool hasAction(const std::shared_ptr<actions::Action>& action) const;
    // The ordered list: an array of references to Action.
    const haxe::Dynamic& get_actions() const { return actions_; }

    // Live particles, oldest first (unless sorted).
    std::vector<std::shared_ptr<particles::Particle>> particles;
    // Asks for the particle list to be sorted (sortParticles) before the
    // actions of every step.
    bool spaceSort = false;

    // Lets the counter emit its opening burst and from then on steps the
    // emitter once per frame by the time elapsed on the runtime's clock. The
    // emitter must be owned by a std::shared_ptr: the frame hook keeps it
    // alive while it runs. Starting again after the runtime was reset moves
    // the hook to the new stage.
    void start();
    // No more steps; the particles stay as they are.
    void stop();
    bool get_running() const { return running_; }

    // One step of the given length: births, actions, removal of the dead.
    void update(double seconds);
    // One particle born now: made, placed by initParticle, set up by every
    // initializer in order and added to the list.
    std::shared_ptr<particles::Particle> createParticle();
    void killAllParticles();

    virtual void sortParticles() {}
    // Puts a newborn particle at the emitter, before the initializers run.
    virtual void initParticle(particles::Particle& particle) { (void)particle; }

protected:
    // A blank particle of this emitter's kind.
    virtual std::shared_ptr<particles::Particle> newParticle();

private:
    void attachToFrames();
    void detachFromFrames();
    void onFrame();

    std::shared_ptr<counters::Counter> counter_;
    haxe::Dynamic initializers_ = haxe::Dynamic::array();
    haxe::Dynamic actions_ = haxe::Dynamic::array();
    bool running_ = false;
    std::weak_ptr<flash::display::Stage> stage_;
    flash::events::ListenerId listener_ = 0;
    double lastMs_ = 0;
    // Typed copies of the lists, rebuilt when they change: a step does not
    // unwrap the untyped references.
    std::vector<std::shared_ptr<initializers::Initializer>> initializerCache_;
    std::vector<std::shared_ptr<actions::Action>> actionCache_;
    void refreshCaches();
};

}  // namespace emitters
}  // namespace org::flintparticles::common
