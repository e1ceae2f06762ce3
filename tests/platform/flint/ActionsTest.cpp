// What each action does to a particle in one step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/flint/common/actions/Actions.h"
#include "platform/flint/twod/actions/Actions2D.h"
#include "platform/flint/twod/emitters/Emitter2D.h"
#include "platform/flint/twod/particles/Particle2D.h"
#include "platform/haxe/Math.h"
#include "platform/motion/easing/Quad.h"

namespace skitter_test {
namespace {

namespace common = org::flintparticles::common;
namespace twod = org::flintparticles::twod;
using twod::particles::Particle2D;

// Describes one check: before sets up a fresh particle, the action runs once with time in seconds,
// and check looks at the result.
struct StepCase {
    std::string name;
    std::shared_ptr<common::actions::Action> action;
    std::function<void(Particle2D&)> before;
    double time;
    std::function<void(const Particle2D&)> check;
};

TEST(Actions, OneStepEach) {
    // Builds a setup that sets position and velocity.
    auto at = [](double x, double y, double vx, double vy) {
        return [=](Particle2D& p) {
            p.x = x;
            p.y = y;
            p.velX = vx;
            p.velY = vy;
        };
    };
    // Builds a setup that sets age and lifetime, the inputs Age reads.
    auto withEnergy = [](double age, double lifetime) {
        return [=](Particle2D& p) {
            p.age = age;
            p.lifetime = lifetime;
        };
    };
    // The last cases work as follows. Fade(0.8, 0.1) at energy 0.5 gives 0.1 + (0.8 - 0.1) x 0.5 =
    // 0.45. ScaleImage(0.1, 0.5) at energy 0.25 gives 0.5 + (0.1 - 0.5) x 0.25 = 0.4. Both go from
    // the second value toward the first as energy rises. In the death zones, true marks the 0..10
    // rectangle as safe, so (5, 11) lies outside it and dies.
    const std::vector<StepCase> cases = {
        {"move keeps where it was", std::make_shared<twod::actions::Move>(), at(10, 20, 30, -40), 0.5,
         [](const Particle2D& p) {
             // 10 + 30 x 0.5 = 25 and 20 - 40 x 0.5 = 0; the previous position keeps the values
             // from before the step.
             EXPECT_DOUBLE_EQ(p.x, 25);
             EXPECT_DOUBLE_EQ(p.y, 0);
             EXPECT_DOUBLE_EQ(p.previousX, 10);
             EXPECT_DOUBLE_EQ(p.previousY, 20);
         }},
        {"accelerate", std::make_shared<twod::actions::Accelerate>(0, 500), at(0, 0, 3, 0), 0.1,
         [](const Particle2D& p) {
             EXPECT_DOUBLE_EQ(p.velX, 3);
             // 0 + 500 x 0.1 = 50; the x speed is untouched.
             EXPECT_DOUBLE_EQ(p.velY, 50);
         }},
        {"drag slows", std::make_shared<twod::actions::LinearDrag>(0.5), at(0, 0, 100, -50), 0.2,
         [](const Particle2D& p) {
             // The velocity is scaled by 1 - 0.5 x 0.2 = 0.9.
             EXPECT_DOUBLE_EQ(p.velX, 90);
             EXPECT_DOUBLE_EQ(p.velY, -45);
         }},
        {"drag never reverses", std::make_shared<twod::actions::LinearDrag>(20), at(0, 0, 100, -50), 0.5,
         [](const Particle2D& p) {
             // 1 - 20 x 0.5 = -9 would flip the direction, so the velocity stops at zero instead.
             EXPECT_EQ(p.velX, 0);
             EXPECT_EQ(p.velY, 0);
         }},
        {"speed limit caps, keeping the direction", std::make_shared<twod::actions::SpeedLimit>(500),
         at(0, 0, 600, 800), 0.1,
         [](const Particle2D& p) {
             // The speed of (600, 800) is 1000, and scaling it by 500 / 1000 gives (300, 400). In
             // the minimum-speed cases, a speed of 10 is raised to 50 along its direction, while a
             // particle at rest has no direction and stays still. Rotate adds -20 x 0.05 = -1.
             EXPECT_NEAR(p.velX, 300, 1e-9);
             EXPECT_NEAR(p.velY, 400, 1e-9);
         }},
        {"speed limit leaves slower ones", std::make_shared<twod::actions::SpeedLimit>(500), at(0, 0, 300, 0), 0.1,
         [](const Particle2D& p) { EXPECT_EQ(p.velX, 300); }},
        {"minimum speed lifts slower ones", std::make_shared<twod::actions::SpeedLimit>(50, true), at(0, 0, 0, -10),
         0.1, [](const Particle2D& p) { EXPECT_NEAR(p.velY, -50, 1e-9); }},
        {"minimum speed leaves one at rest", std::make_shared<twod::actions::SpeedLimit>(50, true), at(0, 0, 0, 0),
         0.1, [](const Particle2D& p) { EXPECT_EQ(p.velY, 0); }},
        {"rotate", std::make_shared<twod::actions::Rotate>(), [](Particle2D& p) { p.angVelocity = -20; }, 0.05,
         [](const Particle2D& p) { EXPECT_DOUBLE_EQ(p.rotation, -1); }},
        {"age: energy falls straight", std::make_shared<common::actions::Age>(), withEnergy(0.5, 2), 0.5,
         [](const Particle2D& p) {
             // Age 0.5 + 0.5 = 1 out of a lifetime of 2 leaves energy 1 - 0.5. The eased case gets
             // 1 - 0.5², which is 0.75.
             EXPECT_DOUBLE_EQ(p.energy, 0.5);
             EXPECT_FALSE(p.isDead);
         }},
        {"age: eased", std::make_shared<common::actions::Age>(motion::easing::Quad::get_easeIn()),
         withEnergy(0.5, 2), 0.5, [](const Particle2D& p) { EXPECT_NEAR(p.energy, 0.75, 1e-12); }},
        {"age: dead at the end", std::make_shared<common::actions::Age>(), withEnergy(1.9, 2), 0.1,
         [](const Particle2D& p) {
             // 1.9 + 0.1 reaches the lifetime of 2, so the particle dies with energy 0.
             EXPECT_TRUE(p.isDead);
             EXPECT_EQ(p.energy, 0);
         }},
        {"fade by energy", std::make_shared<common::actions::Fade>(0.8, 0.1),
         [](Particle2D& p) { p.energy = 0.5; }, 0.1, [](const Particle2D& p) { EXPECT_NEAR(p.alpha, 0.45, 1e-12); }},
        {"scale by energy", std::make_shared<common::actions::ScaleImage>(0.1, 0.5),
         [](Particle2D& p) { p.energy = 0.25; }, 0.1, [](const Particle2D& p) { EXPECT_NEAR(p.scale, 0.4, 1e-12); }},
        {"death zone: safe zone keeps those inside",
         std::make_shared<twod::actions::DeathZone>(std::make_shared<twod::zones::RectangleZone>(0, 0, 10, 10), true),
         at(5, 5, 0, 0), 0.1, [](const Particle2D& p) { EXPECT_FALSE(p.isDead); }},
        {"death zone: safe zone kills those outside",
         std::make_shared<twod::actions::DeathZone>(std::make_shared<twod::zones::RectangleZone>(0, 0, 10, 10), true),
         at(5, 11, 0, 0), 0.1, [](const Particle2D& p) { EXPECT_TRUE(p.isDead); }},
        {"death zone: deadly zone kills those inside",
         std::make_shared<twod::actions::DeathZone>(std::make_shared<twod::zones::RectangleZone>(0, 0, 10, 10)),
         at(5, 5, 0, 0), 0.1, [](const Particle2D& p) { EXPECT_TRUE(p.isDead); }},
    };
    twod::emitters::Emitter2D emitter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Particle2D p;
        c.before(p);
        // Every case gets a new default particle, so no case sees another's state; the emitter is
        // shared but unused by these checks.
        c.action->update(emitter, p, c.time);
        c.check(p);
    }
}

TEST(Actions, RandomDriftStaysWithinItsBoundsAndAveragesOut) {
    // A fixed seed makes the 4000 draws repeatable, so the bounds and the mean give the same
    // result on every run.
    haxe::Math::reseed(3);
    twod::emitters::Emitter2D emitter;
    twod::actions::RandomDrift drift(15, 15);
    double sumX = 0;
    for (int i = 0; i < 4000; ++i) {
        Particle2D p;
        drift.update(emitter, p, 0.5);
        // A drift of 15 over 0.5 s moves each velocity part by at most 7.5 from rest. ASSERT stops
        // at the first breach instead of reporting thousands of failures.
        ASSERT_LE(std::abs(p.velX), 7.5);
        ASSERT_LE(std::abs(p.velY), 7.5);
        sumX += p.velX;
    }
    EXPECT_NEAR(sumX / 4000, 0, 0.3);
}

}  // namespace
}  // namespace skitter_test
