/*
 * Runs a particle system on the stage's frame clock: the counter sets how many particles are born,
 * initializers set each one up, and actions change every live one each step, with both lists in
 * priority order. The lists are Dynamic arrays mirrored in typed caches, and each add and remove
 * refreshes the caches before the item's hook runs. start hooks ENTER_FRAME with a listener that
 * holds the emitter, so the emitter must be owned by a std::shared_ptr; each frame becomes a
 * capped step for update.
 */
#include "platform/flint/common/emitters/Emitter.h"

#include <algorithm>
#include <stdexcept>

#include "platform/flash/display/Stage.h"
#include "platform/flash/events/Event.h"
#include "platform/flint/common/actions/Actions.h"
#include "platform/flint/common/counters/Counters.h"
#include "platform/flint/common/initializers/Initializers.h"
#include "platform/flint/common/particles/Particle.h"
#include "platform/runtime/Runtime.h"
#include "tarn/utils/ArrayUtils.h"

namespace org::flintparticles::common::emitters {

namespace {

// The list with the item after every entry of its priority or above, through
// the helper package's insertion, which hands back the new array.
template <class T>
haxe::Dynamic insertByPriority(const haxe::Dynamic& list, const std::shared_ptr<T>& item) {
    const int priority = item->get_priority();
    // Equal priorities keep their insertion order: with priorities 10, 0, 0 a new 0 lands at index
    // 3 and a new 5 at index 1.
    int index = 0;
    const int n = static_cast<int>(list.length());
    while (index < n && list[index].template asRef<T>()->get_priority() >= priority) ++index;
    return tarn::utils::ArrayUtils::insertIntoVector(haxe::Dynamic::array({index, haxe::Dynamic::ref(item), list}));
}

template <class T>
bool removeRef(const haxe::Dynamic& list, const std::shared_ptr<T>& item) {
    // Erases from the array the list holds, and only the first match; an item added twice needs
    // two removals.
    auto& items = list.arr();
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const haxe::Dynamic& d) { return d.template asRef<T>() == item; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

template <class T>
bool hasRef(const haxe::Dynamic& list, const std::shared_ptr<T>& item) {
    for (const auto& d : list.arr()) {
        if (d.template asRef<T>() == item) return true;
    }
    return false;
}

}  // namespace

Emitter::Emitter() : counter_(std::make_shared<counters::ZeroCounter>()) {}

Emitter::~Emitter() = default;

void Emitter::set_counter(std::shared_ptr<counters::Counter> counter) {
    counter_ = counter ? std::move(counter) : std::make_shared<counters::ZeroCounter>();
    // A running emitter gives the new counter its start burst now; a stopped one gets the burst
    // from start.
    if (running_) {
        const int n = counter_->startEmitter(*this);
        for (int i = 0; i < n; ++i) createParticle();
    }
}

void Emitter::addInitializer(const std::shared_ptr<initializers::Initializer>& initializer) {
    if (!initializer) return;
    // The caches are refreshed before the hook, so addedToEmitter already sees the item in place.
    initializers_ = insertByPriority(initializers_, initializer);
    refreshCaches();
    initializer->addedToEmitter(*this);
}

void Emitter::removeInitializer(const std::shared_ptr<initializers::Initializer>& initializer) {
    // An item that is not held is ignored: there is no refresh and no removedFromEmitter call.
    if (!removeRef(initializers_, initializer)) return;
    refreshCaches();
    initializer->removedFromEmitter(*this);
}

bool Emitter::hasInitializer(const std::shared_ptr<initializers::Initializer>& initializer) const {
    return hasRef(initializers_, initializer);
}

void Emitter::addAction(const std::shared_ptr<actions::Action>& action) {
    if (!action) return;
    actions_ = insertByPriority(actions_, action);
    refreshCaches();
    action->addedToEmitter(*this);
}

void Emitter::removeAction(const std::shared_ptr<actions::Action>& action) {
    if (!removeRef(actions_, action)) return;
    refreshCaches();
    action->removedFromEmitter(*this);
}

bool Emitter::hasAction(const std::shared_ptr<actions::Action>& action) const { return hasRef(actions_, action); }

// update and createParticle read only these caches, so every change to the two lists must be
// followed by this.
void Emitter::refreshCaches() {
    initializerCache_.clear();
    for (const auto& d : initializers_.arr()) initializerCache_.push_back(d.asRef<initializers::Initializer>());
    actionCache_.clear();
    for (const auto& d : actions_.arr()) actionCache_.push_back(d.asRef<actions::Action>());
}

void Emitter::start() {
    attachToFrames();
    // The hook is checked even on a running emitter, so start re-hooks after a stage change; the
    // start burst comes only when going from stopped to running.
    if (running_) return;
    running_ = true;
    const int n = counter_->startEmitter(*this);
    for (int i = 0; i < n; ++i) createParticle();
}

void Emitter::stop() {
    running_ = false;
    detachFromFrames();
}

void Emitter::attachToFrames() {
    auto& runtime = platform::Runtime::get();
    const double now = runtime.now();  // makes a world when there is none yet
    auto stage = runtime.stagePtr();
    if (listener_ && stage_.lock() == stage) return;
    detachFromFrames();
    std::shared_ptr<Emitter> self = weak_from_this().lock();
    if (!self) throw std::logic_error("An emitter runs on the frame clock only when a std::shared_ptr owns it");
    // The hook owns the emitter: a started emitter lives as long as it runs.
    listener_ = stage->addEventListener(flash::events::Event::ENTER_FRAME, [self](flash::events::Event&) {
        self->onFrame();
    });
    stage_ = stage;
    // The first frame's step then counts from the attachment, not from an earlier time.
    lastMs_ = now;
}

void Emitter::detachFromFrames() {
    // The hook may own the last reference to this emitter: keep it alive
    // until this call has returned.
    auto keep = weak_from_this().lock();
    if (auto stage = stage_.lock(); stage && listener_) {
        stage->removeEventListener(flash::events::Event::ENTER_FRAME, listener_);
    }
    stage_.reset();
    listener_ = 0;
}

void Emitter::onFrame() {
    const double now = platform::Runtime::get().now();
    // With now at 1050 and lastMs_ at 1000 the step is 0.05 s; a long pause is cut to
    // MAX_STEP_SECONDS, and a zero or negative gap skips the update while lastMs_ still moves on.
    const double seconds = (now - lastMs_) / 1000.0;
    lastMs_ = now;
    if (seconds > 0) update(std::min(seconds, MAX_STEP_SECONDS));
}

std::shared_ptr<particles::Particle> Emitter::newParticle() { return std::make_shared<particles::Particle>(); }

std::shared_ptr<particles::Particle> Emitter::createParticle() {
    auto particle = newParticle();
    initParticle(*particle);
    // A copy of the list: an initializer may remove itself.
    const auto initializers = initializerCache_;
    for (const auto& initializer : initializers) initializer->initialize(*this, *particle);
    // The particle joins the list only after its initializers, and births come before the actions
    // in update, so a new particle gets every action in the step it is born.
    particles.push_back(particle);
    return particle;
}

void Emitter::update(double seconds) {
    const int born = counter_->updateEmitter(*this, seconds);
    for (int i = 0; i < born; ++i) createParticle();
    if (spaceSort) sortParticles();
    const auto actions = actionCache_;
    // Each action runs over all particles before the next action starts; a particle marked dead
    // mid-step still gets the later actions and is removed only at the end.
    for (const auto& action : actions) {
        for (const auto& particle : particles) action->update(*this, *particle, seconds);
    }
    std::erase_if(particles, [](const std::shared_ptr<particles::Particle>& p) { return p->isDead; });
}

void Emitter::killAllParticles() { particles.clear(); }

}  // namespace org::flintparticles::common::emitters
