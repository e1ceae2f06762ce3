// The particle kit's emitter: lists ordered by priority, births by the
// counter, stepping itself on the frame clock, particle copies.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "platform/flint/common/actions/Actions.h"
#include "platform/flint/common/counters/Counters.h"
#include "platform/flint/common/initializers/Initializers.h"
#include "platform/flint/twod/emitters/Emitter2D.h"
#include "platform/flint/twod/particles/Particle2D.h"
#include "platform/flint/FrameClock.h"

namespace skitter_test {
namespace {

namespace common = org::flintparticles::common;
namespace twod = org::flintparticles::twod;
using twod::emitters::Emitter2D;
using twod::particles::Particle2D;

// Does nothing but carry a name and priority, so only the emitter's ordering can be observed.
struct NamedInitializer : common::initializers::Initializer {
    NamedInitializer(std::string name, int priority) : name(std::move(name)), priority(priority) {}
    std::string name;
    int priority;
    int get_priority() const override { return priority; }
    void initialize(common::emitters::Emitter&, common::particles::Particle&) override {}
};

// Does nothing but carry a name and priority, so only the emitter's ordering can be observed.
struct NamedAction : common::actions::Action {
    NamedAction(std::string name, int priority) : name(std::move(name)), priority(priority) {}
    std::string name;
    int priority;
    int get_priority() const override { return priority; }
    void update(common::emitters::Emitter&, common::particles::Particle&, double) override {}
};

// Adds up the time of every step it is given (once per step, whatever the
// number of particles).
struct StepLog : common::actions::Action {
    std::vector<double> steps;
    void update(common::emitters::Emitter& e, common::particles::Particle& p, double time) override {
        // Comparing with the first particle's address records each step once; it needs at least
        // one particle, which OneAtStart or createParticle supplies.
        if (&p == e.particles.front().get()) steps.push_back(time);
    }
    double total() const {
        double t = 0;
        for (double s : steps) t += s;
        return t;
    }
};

// One particle at once, none after: the emitter always has a particle for StepLog.
struct OneAtStart : common::counters::Counter {
    // Asks for one particle when the emitter starts and none on later steps.
    int startEmitter(common::emitters::Emitter&) override { return 1; }
    int updateEmitter(common::emitters::Emitter&, double) override { return 0; }
};

TEST(EmitterLists, HigherPriorityFirstAndNewcomersAfterTheirEquals) {
    Emitter2D emitter;
    for (auto [name, priority] : std::vector<std::pair<std::string, int>>{
             {"a0", 0}, {"b5", 5}, {"c0", 0}, {"d-3", -3}, {"e5", 5}, {"f0", 0}}) {
        emitter.addInitializer(std::make_shared<NamedInitializer>(name, priority));
        emitter.addAction(std::make_shared<NamedAction>(name, priority));
    }
    // Higher priority comes first, and equal priorities keep the order in which they were added:
    // b5 and e5, then a0, c0 and f0, then d-3.
    const std::vector<std::string> expected = {"b5", "e5", "a0", "c0", "f0", "d-3"};
    std::vector<std::string> inits, actions;
    for (const auto& d : emitter.get_initializers().arr()) {
        // The list holds wrapped values: asRef recovers the base pointer, and a static cast back
        // to the named type reads its name.
        inits.push_back(std::static_pointer_cast<NamedInitializer>(d.asRef<common::initializers::Initializer>())->name);
    }
    for (const auto& d : emitter.get_actions().arr()) {
        actions.push_back(std::static_pointer_cast<NamedAction>(d.asRef<common::actions::Action>())->name);
    }
    EXPECT_EQ(inits, expected);
    EXPECT_EQ(actions, expected);
}

TEST(EmitterLists, RemovedEntriesNoLongerRun) {
    Emitter2D emitter;
    auto log = std::make_shared<StepLog>();
    auto other = std::make_shared<NamedAction>("x", 0);
    emitter.set_counter(std::make_shared<OneAtStart>());
    emitter.addAction(log);
    emitter.addAction(other);
    // The emitter is never started, so the counter births nothing; this particle gives StepLog
    // something to step.
    emitter.createParticle();
    emitter.update(0.1);
    emitter.removeAction(log);
    emitter.update(0.1);
    // Only the update before the removal was logged.
    EXPECT_EQ(log->steps.size(), 1u);
    EXPECT_FALSE(emitter.hasAction(log));
    EXPECT_TRUE(emitter.hasAction(other));
    EXPECT_EQ(emitter.get_actions().length(), 1u);
}

TEST(SteadyCounter, CarriesFractionsSoTheRateHolds) {
    struct Case {
        double rate, step, seconds;
        int expected;
    };
    // Each pair is rate and step, worked out: 10/s in 189 steps of 1/63 s adds 0.159 each and
    // carries the fractions to 30; 2.5/s in 40 steps of 0.1 s gives 10; and 10/s in 4 steps of
    // 0.25 s gives 2.5 a step, so some steps yield 2 and others 3. The tolerance of 1 allows for
    // rounding in the carried fraction.
    for (const Case& c : {Case{10, 1.0 / 63, 3, 30}, Case{1000, 1.0 / 63, 2, 2000}, Case{2.5, 0.1, 4, 10},
                          Case{10, 0.25, 1, 10}, Case{0, 1.0 / 63, 5, 0}}) {
        common::counters::Steady steady(c.rate);
        Emitter2D emitter;
        int born = steady.startEmitter(emitter);
        // Adding 0.5 before truncating keeps a quotient such as 188.9999 from dropping to 188
        // steps.
        const int steps = static_cast<int>(c.seconds / c.step + 0.5);
        for (int i = 0; i < steps; ++i) born += steady.updateEmitter(emitter, c.step);
        EXPECT_NEAR(born, c.expected, 1) << "rate " << c.rate << " step " << c.step;
    }
}

TEST(SteadyCounter, StopsAndResumesBirths) {
    common::counters::Steady steady(10);
    Emitter2D emitter;
    steady.stop();
    // While stopped, a full second yields nothing; after resume, the same second yields 10 at 10
    // per second.
    EXPECT_EQ(steady.updateEmitter(emitter, 1), 0);
    steady.resume();
    EXPECT_EQ(steady.updateEmitter(emitter, 1), 10);
}

class EmitterFrames : public FrameClockFixture {};

TEST_F(EmitterFrames, AStartedEmitterStepsByTheTimeOnTheClock) {
    auto emitter = std::make_shared<Emitter2D>();
    auto log = std::make_shared<StepLog>();
    emitter->set_counter(std::make_shared<OneAtStart>());
    emitter->addAction(log);
    // These frames come before start, so they are not logged.
    frame(3);
    emitter->start();
    EXPECT_EQ(emitter->particles.size(), 1u) << "the counter's opening burst";
    frame(63);
    EXPECT_EQ(log->steps.size(), 63u);
    // 63 logged steps summing to 1.0 s make each frame step 1/63 s.
    EXPECT_NEAR(log->total(), 1.0, 1e-9);

    // A long stall counts as a short one.
    clock->advance(10000);
    platform::Runtime::get().frame();
    // The 10 s gap is cut down to MAX_STEP_SECONDS for that one step.
    EXPECT_DOUBLE_EQ(log->steps.back(), Emitter2D::MAX_STEP_SECONDS);

    emitter->stop();
    frame(10);
    // 63 frame steps plus the stall step make 64; after stop, no more steps are added.
    EXPECT_EQ(log->steps.size(), 64u);
    EXPECT_FALSE(emitter->get_running());
}

TEST_F(EmitterFrames, TheFrameHookKeepsAStartedEmitterAliveUntilItStops) {
    std::weak_ptr<Emitter2D> weak;
    {
        // The only shared_ptr goes out of scope here, yet the started emitter goes on, held by the
        // frame hook until stop releases it.
        auto emitter = std::make_shared<Emitter2D>();
        emitter->set_counter(std::make_shared<common::counters::Steady>(63));
        emitter->start();
        weak = emitter;
    }
    frame(10);
    ASSERT_FALSE(weak.expired());
    // 63 a second over 10 frames of 1/63 s gives about 10 particles.
    EXPECT_NEAR(static_cast<double>(weak.lock()->particles.size()), 10, 1);
    weak.lock()->stop();
    EXPECT_TRUE(weak.expired());
}

TEST_F(EmitterFrames, StartingAgainAfterARuntimeResetRunsOnTheNewStage) {
    auto emitter = std::make_shared<Emitter2D>();
    auto log = std::make_shared<StepLog>();
    emitter->set_counter(std::make_shared<OneAtStart>());
    emitter->addAction(log);
    emitter->start();
    frame(5);
    // The reset drops the frame hooks of the old stage, so the next five frames add no steps.
    platform::Runtime::get().reset(1024, 768, FPS, clock);
    frame(5);
    EXPECT_EQ(log->steps.size(), 5u) << "the old stage no longer runs";
    emitter->start();
    frame(5);
    EXPECT_EQ(log->steps.size(), 10u);
    EXPECT_EQ(emitter->particles.size(), 1u) << "a second start is no second burst";
    // The first step on the new stage is one frame long, not the time since the emitter last ran.
    EXPECT_NEAR(log->steps.back(), 1 / FPS, 1e-9);
}

TEST(EmitterFramesNeedsOwner, StartingAnUnownedEmitterIsAnError) {
    Emitter2D emitter;
    // Only an emitter owned by a shared_ptr can be started; one on the stack throws logic_error.
    EXPECT_THROW(emitter.start(), std::logic_error);
}

TEST(EmitterSteps, DeadParticlesAreDroppedAtTheEndOfTheStep) {
    Emitter2D emitter;
    emitter.addAction(std::make_shared<common::actions::Age>());
    // After 1 s, the particle with lifetime 0.5 dies and is removed, 1.5 is left with energy 1 - 1
    // / 1.5, and lifetime 0 puts no end to it. The survivors keep their order.
    for (double lifetime : {0.5, 1.5, 0.0}) {
        auto p = emitter.createParticle();
        p->lifetime = lifetime;
    }
    emitter.update(1.0);
    ASSERT_EQ(emitter.particles.size(), 2u);
    EXPECT_DOUBLE_EQ(emitter.particles[0]->lifetime, 1.5);
    EXPECT_NEAR(emitter.particles[0]->energy, 1 - 1.0 / 1.5, 1e-12);
    EXPECT_DOUBLE_EQ(emitter.particles[1]->age, 1.0) << "no lifetime: it only grows older";
    EXPECT_FALSE(emitter.particles[1]->isDead);
}

TEST(EmitterSteps, NewbornsStartAtTheEmitterWithItsRotation) {
    Emitter2D emitter;
    emitter.x = 12;
    emitter.y = -7;
    emitter.rotation = 90;
    auto p = std::static_pointer_cast<Particle2D>(emitter.createParticle());
    EXPECT_EQ(p->x, 12);
    EXPECT_EQ(p->previousX, 12);
    EXPECT_EQ(p->y, -7);
    EXPECT_EQ(p->previousY, -7);
    // The emitter's rotation of 90 is given in degrees; the newborn gets pi / 2 radians.
    EXPECT_NEAR(p->rotation, std::numbers::pi / 2, 1e-12);
}

TEST(EmitterSteps, SpaceSortOrdersOnXOnlyWhenAsked) {
    Emitter2D emitter;
    for (double x : {5.0, -2.0, 9.0}) std::static_pointer_cast<Particle2D>(emitter.createParticle())->x = x;
    emitter.sortParticles();
    // With spaceSort off, sortParticles leaves the order as created, so x 5 stays first.
    EXPECT_EQ(std::static_pointer_cast<Particle2D>(emitter.particles[0])->x, 5.0);
    emitter.spaceSort = true;
    emitter.update(0);
    std::vector<double> xs;
    for (const auto& p : emitter.particles) xs.push_back(std::static_pointer_cast<Particle2D>(p)->x);
    EXPECT_EQ(xs, (std::vector<double>{-2, 5, 9}));
    // With spaceSort on, update sorts by ascending x and sets each sortID to the particle's new
    // index.
    EXPECT_EQ(emitter.particles[2]->sortID, 2);
}

TEST(ParticleRecord, DictionaryIsMadeOnFirstReadAndACopyGetsItsOwn) {
    Particle2D p;
    // The dictionary does not exist until get_dictionary first reads it.
    EXPECT_FALSE(p.hasDictionary());
    auto& dict = p.get_dictionary();
    ASSERT_TRUE(dict);
    EXPECT_EQ(p.get_dictionary(), dict) << "the same one on later reads";
    dict->set("hits", 3);

    p.x = 4;
    auto copy = std::static_pointer_cast<Particle2D>(p.clone());
    EXPECT_EQ(copy->x, 4);
    ASSERT_TRUE(copy->hasDictionary());
    EXPECT_NE(copy->get_dictionary(), dict);
    // The copy takes over the plain fields but gets a new, empty dictionary of its own, and only
    // when the source had one.
    EXPECT_FALSE(copy->get_dictionary()->exists("hits"));

    Particle2D plain;
    EXPECT_FALSE(plain.clone()->hasDictionary());
}

}  // namespace
}  // namespace skitter_test
