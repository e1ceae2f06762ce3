// The three preset emitters: how each is put together, and that running it
// on the frame clock gives particles that keep to its rate, zones, lifetime
// and bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/Confetti.h"
#include "effects/Rain.h"
#include "effects/Smoke.h"
#include "platform/flash/display/Bitmap.h"
#include "platform/flint/FrameClock.h"
#include "platform/flint/common/actions/Actions.h"
#include "platform/flint/common/counters/Counters.h"
#include "platform/flint/common/initializers/Initializers.h"
#include "platform/flint/twod/actions/Actions2D.h"
#include "platform/flint/twod/initializers/Initializers2D.h"
#include "platform/flint/twod/particles/Particle2D.h"
#include "platform/openfl/Assets.h"

namespace skitter_test {
namespace {

namespace common = org::flintparticles::common;
namespace twod = org::flintparticles::twod;
namespace ci = common::initializers;
namespace ca = common::actions;
namespace ti = twod::initializers;
namespace ta = twod::actions;
using twod::emitters::Emitter2D;
using twod::particles::Particle2D;
// π as a plain constant, used for the smoke's sector bounds.
constexpr double PI = std::numbers::pi;

// Every particle these emitters make is taken as a Particle2D. The cast is unchecked.
Particle2D& p2(const std::shared_ptr<common::particles::Particle>& p) { return static_cast<Particle2D&>(*p); }

// Counts births; added last, it sees each particle after the preset's own initializers.
struct BirthCount : ci::Initializer {
    // Counts only the particles that pass through initialization while this initializer is
    // attached.
    int born = 0;
    int get_priority() const override { return -1000; }
    void initialize(common::emitters::Emitter&, common::particles::Particle&) override { ++born; }
};

// One preset's expected Steady rate and its initializer and action class names, in the order the
// emitter holds them.
struct PresetCase {
    std::string name;
    std::function<std::shared_ptr<Emitter2D>()> make;
    double rate;
    std::vector<std::string> initializers;
    std::vector<std::string> actions;
};

// typeid on a reference to a polymorphic object names its dynamic type, so each entry is the
// concrete class, not T.
template <class T>
std::vector<std::string> typeNames(const haxe::Dynamic& list) {
    std::vector<std::string> out;
    for (const auto& d : list.arr()) {
        const T& item = *d.asRef<T>();
        out.push_back(typeid(item).name());
    }
    return out;
}

// These are static type names in pack order, in the same form as typeNames, so the two vectors
// compare directly.
template <class... T>
std::vector<std::string> names() {
    return {typeid(T).name()...};
}

TEST(PresetEmitters, BuiltButNotStarted) {
    const std::vector<PresetCase> cases = {
        {"smoke", [] { return std::make_shared<effects::Smoke>(); }, 10,
         names<ci::Lifetime, ti::Velocity, ci::SharedImage>(),
         // Age first (energy is fresh), Move last (with this step's velocity).
         names<ca::Age, ta::LinearDrag, ca::ScaleImage, ca::Fade, ta::RandomDrift, ta::Move>()},
        {"rain", [] { return std::make_shared<effects::Rain>(); }, 1000,
         names<ti::Position, ti::Velocity, ci::AlphaInit>(),
         names<ta::Accelerate, ta::SpeedLimit, ta::Move, ta::CollisionZone, ta::DeathZone>()},
        {"confetti", [] { return std::make_shared<effects::Confetti>("img/particles/rs2.png"); }, 10,
         names<ci::Lifetime, ci::SharedImages, ti::Position, ti::Velocity, ti::RotateVelocity>(),
         names<ca::Age, ta::Accelerate, ca::Fade, ta::SpeedLimit, ta::Move, ta::Rotate>()},
    };
    // For each preset: a Steady counter at the expected rate, the exact ordered initializers and
    // actions, no particles, and not running until start().
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto emitter = c.make();
        auto steady = std::dynamic_pointer_cast<common::counters::Steady>(emitter->get_counter());
        ASSERT_TRUE(steady);
        EXPECT_EQ(steady->get_rate(), c.rate);
        EXPECT_EQ(typeNames<ci::Initializer>(emitter->get_initializers()), c.initializers);
        EXPECT_EQ(typeNames<ca::Action>(emitter->get_actions()), c.actions);
        EXPECT_TRUE(emitter->particles.empty());
        EXPECT_FALSE(emitter->get_running());
    }
}

class PresetRuns : public FrameClockFixture {
protected:
    // Starts the emitter with a birth counter added.
    std::shared_ptr<BirthCount> startCounting(const std::shared_ptr<Emitter2D>& emitter) {
        // births is attached after construction, so it is appended after the preset's own
        // initializers.
        auto births = std::make_shared<BirthCount>();
        emitter->addInitializer(births);
        emitter->start();
        return births;
    }
};

TEST_F(PresetRuns, SmokeRisesInItsSectorAndLivesElevenToTwelveSeconds) {
    auto smoke = std::make_shared<effects::Smoke>();
    auto image = openfl::Assets::getBitmapData("img/particles/rs1.png");
    // The 200 direct createParticle calls run only the initializers. No action changes these
    // values.
    for (int i = 0; i < 200; ++i) {
        auto& p = p2(smoke->createParticle());
        const double speed = std::hypot(p.velX, p.velY), angle = std::atan2(p.velY, p.velX);
        ASSERT_GE(speed, 30 - 1e-9);
        ASSERT_LE(speed, 40 + 1e-9);
        // Angles are measured with y pointing down. The range −4π/7 to −3π/7 is a sector π/7 wide
        // centred on −π/2, which is straight up.
        ASSERT_GE(angle, -4 * PI / 7 - 1e-9);
        ASSERT_LE(angle, -3 * PI / 7 + 1e-9);
        ASSERT_GE(p.lifetime, 11);
        ASSERT_LE(p.lifetime, 12);
        auto bitmap = std::dynamic_pointer_cast<flash::display::Bitmap>(p.image);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->bitmapData, image);
    }
    // Clearing the sampled particles lets the count start from zero.
    smoke->killAllParticles();

    auto births = startCounting(smoke);
    // At 10 per second, ten seconds give about 100 births. Since lifetime is at least 11, none has
    // died yet.
    runFor(10);
    EXPECT_NEAR(births->born, 100, 1);
    EXPECT_EQ(smoke->particles.size(), static_cast<std::size_t>(births->born)) << "none is 11 seconds old yet";
    // Twenty more seconds bring births to about 300. During that time, every live particle must
    // stay within its age, scale and alpha bounds.
    runFor(20, [&](int) {
        for (const auto& p : smoke->particles) {
            ASSERT_LE(p->age, 12.0);
            ASSERT_GE(p->scale, 0.1 - 1e-9);
            ASSERT_LE(p->scale, 0.5 + 1e-9);
            ASSERT_GE(p->alpha, 0.1 - 1e-9);
            ASSERT_LE(p->alpha, 0.8 + 1e-9);
        }
    });
    EXPECT_NEAR(births->born, 300, 1);
    // In the steady state about 11.5 seconds' worth are alive.
    EXPECT_NEAR(static_cast<double>(smoke->particles.size()), 115, 8);
    // Still rising after twenty seconds of drag and drift.
    double meanVelY = 0;
    for (const auto& p : smoke->particles) meanVelY += p2(p).velY;
    // A negative mean velY means the smoke is still moving up the screen.
    EXPECT_LT(meanVelY / smoke->particles.size(), -20);
}

TEST_F(PresetRuns, RainStartsOnItsLineBouncesOffTheDiscAndDiesOutsideItsRectangle) {
    auto rain = std::make_shared<effects::Rain>();
    for (int i = 0; i < 300; ++i) {
        // Each drop is born at y = −5, at some x in [−55, 605], with a velocity within 20 of (60,
        // 400).
        auto& p = p2(rain->createParticle());
        ASSERT_EQ(p.y, -5);
        ASSERT_GE(p.x, -55);
        ASSERT_LE(p.x, 605);
        ASSERT_LE(std::hypot(p.velX - 60, p.velY - 400), 20 + 1e-9);
        ASSERT_EQ(p.alpha, 0.5);
        ASSERT_EQ(p.image, nullptr);
    }
    rain->killAllParticles();

    auto births = startCounting(rain);
    int bounced = 0;
    // For three seconds, every drop stays inside its rectangle and outside the disc of radius 150
    // centred at (245, 275). bounced counts particle-frames with upward velocity, not distinct
    // drops.
    runFor(3, [&](int) {
        for (const auto& particle : rain->particles) {
            const auto& p = p2(particle);
            ASSERT_TRUE(p.x >= -60 && p.x <= 610 && p.y >= -10 && p.y <= 410)
                << "a drop at (" << p.x << ", " << p.y << ") outlived the rectangle";
            ASSERT_GT(std::hypot(p.x - 245, p.y - 275), 150) << "a drop wedged in the disc";
            ASSERT_LE(std::hypot(p.velX, p.velY), 500 + 1e-9);
            if (p.velY < 0) ++bounced;
        }
    });
    // 1000 per second × 3 s gives 3000 births.
    EXPECT_NEAR(births->born, 3000, 2);
    EXPECT_GT(bounced, 100) << "drops do hit the disc";
    // Drops leave the rectangle within a second or so: nothing piles up.
    const auto alive = rain->particles.size();
    EXPECT_GT(alive, 300u);
    EXPECT_LT(alive, 1500u);
    // Three seconds later the count is within 150 of before, so births and deaths balance.
    runFor(3);
    EXPECT_NEAR(static_cast<double>(rain->particles.size()), static_cast<double>(alive), 150);
}

TEST_F(PresetRuns, ConfettiFallsStraightDownSpinsAndFadesWithinOneToTwoSeconds) {
    auto confetti = std::make_shared<effects::Confetti>("img/particles/rs3.png");
    auto births = startCounting(confetti);
    // Over six seconds, each confetti keeps its birth x and has no sideways velocity. Its alpha
    // falls linearly with age, and its rotation equals a constant spin times its age.
    runFor(6, [&](int) {
        for (const auto& particle : confetti->particles) {
            auto& p = p2(particle);
            // Where it was born, kept with the particle.
            auto& born = *p.get_dictionary();
            // On the first frame a particle is seen, its previousX is stored as its birth x. Later
            // frames compare the current x against that stored value.
            if (!born.exists("x")) born.set("x", p.previousX);
            ASSERT_EQ(p.x, born.get("x").asFloat()) << "confetti never moves sideways";
            ASSERT_EQ(p.velX, 0);
            ASSERT_GE(p.x, 0);
            ASSERT_LE(p.x, 1024);
            ASSERT_GE(p.lifetime, 1);
            ASSERT_LE(p.lifetime, 2);
            ASSERT_LT(p.age, p.lifetime);
            ASSERT_NEAR(p.alpha, 1 - p.age / p.lifetime, 1e-9);
            ASSERT_GE(p.angVelocity, -20);
            ASSERT_LE(p.angVelocity, 20);
            ASSERT_NEAR(p.rotation, p.angVelocity * p.age, 1e-9);
            ASSERT_LE(p.velY, 500 + 1e-9);
            ASSERT_GE(p.y, 0);
        }
    });
    // 10 per second × 6 s gives about 60 births.
    EXPECT_NEAR(births->born, 60, 1);
    // 1.5 seconds' worth alive on average; never more than two seconds' worth.
    EXPECT_LE(confetti->particles.size(), 21u);
    EXPECT_GE(confetti->particles.size(), 5u);
}

// Returns the images of the first SharedImages initializer it finds, or an empty list when there
// is none.
std::vector<std::shared_ptr<flash::display::DisplayObject>> imagesOf(const Emitter2D& emitter) {
    for (const auto& d : emitter.get_initializers().arr()) {
        if (auto shared = std::dynamic_pointer_cast<ci::SharedImages>(d.asRef<ci::Initializer>())) {
            return shared->get_images();
        }
    }
    return {};
}

// seen is shared by both emitters, so any image object shared between them fails the insert. Each
// bitmap is shifted back by half its scaled size, so it is centred on the sprite's origin. For
// example, scale 0.7 on a 20-pixel-wide picture puts x at −7.
TEST(ConfettiImages, FiftyCentredCopiesOfItsOwnPictureAtHalfToFullSize) {
    haxe::Math::reseed(5);
    effects::Confetti pink("img/particles/rs2.png"), other("img/particles/rs3.png");
    std::set<flash::display::DisplayObject*> seen;
    for (auto [emitter, id] : {std::pair{&pink, "img/particles/rs2.png"}, std::pair{&other, "img/particles/rs3.png"}}) {
        SCOPED_TRACE(id);
        const auto picture = openfl::Assets::getBitmapData(id);
        ASSERT_TRUE(picture);
        const auto images = imagesOf(*emitter);
        ASSERT_EQ(images.size(), 50u);
        std::set<double> scales;
        for (const auto& image : images) {
            EXPECT_TRUE(seen.insert(image.get()).second) << "each emitter has images of its own";
            auto sprite = std::dynamic_pointer_cast<flash::display::Sprite>(image);
            ASSERT_TRUE(sprite);
            ASSERT_EQ(sprite->numChildren(), 1);
            auto bitmap = std::dynamic_pointer_cast<flash::display::Bitmap>(sprite->getChildAt(0));
            ASSERT_TRUE(bitmap);
            EXPECT_EQ(bitmap->bitmapData, picture);
            EXPECT_TRUE(bitmap->smoothing);
            EXPECT_EQ(bitmap->pixelSnapping, flash::display::PixelSnapping::NEVER);
            EXPECT_EQ(bitmap->scaleX, bitmap->scaleY);
            EXPECT_NEAR(bitmap->x, -0.5 * picture->width() * bitmap->scaleX, 1e-9);
            EXPECT_NEAR(bitmap->y, -0.5 * picture->height() * bitmap->scaleY, 1e-9);
            // Scales are multiples of 0.1 between 0.5 and 1.0, so there are six possible sizes.
            scales.insert(std::round(bitmap->scaleX * 10) / 10);
            EXPECT_NEAR(bitmap->scaleX * 10, std::round(bitmap->scaleX * 10), 1e-9);
        }
        EXPECT_GE(*scales.begin(), 0.5);
        EXPECT_LE(*scales.rbegin(), 1.0);
        EXPECT_GE(scales.size(), 4u) << "fifty draws of six sizes";
    }
}

TEST(ConfettiOverrides, SortsByAgeOnlyWithSpaceSortAndStartsAtTheEmitter) {
    effects::Confetti confetti("img/particles/rs2.png");
    confetti.x = 30;
    confetti.y = 40;
    // Four particles are created with their ages out of order, so a sort by age shows clearly.
    for (double age : {0.7, 0.2, 1.1, 0.4}) confetti.createParticle()->age = age;
    auto ages = [&] {
        std::vector<double> out;
        for (const auto& p : confetti.particles) out.push_back(p->age);
        return out;
    };
    confetti.sortParticles();
    // Without spaceSort, sortParticles leaves the particles in creation order.
    EXPECT_EQ(ages(), (std::vector<double>{0.7, 0.2, 1.1, 0.4}));
    confetti.spaceSort = true;
    confetti.sortParticles();
    EXPECT_EQ(ages(), (std::vector<double>{0.2, 0.4, 0.7, 1.1}));
    // After the sort, each sortID equals the particle's index.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(confetti.particles[i]->sortID, i);

    // The emitter's place plus a point of the top edge line.
    for (const auto& particle : confetti.particles) {
        const auto& p = p2(particle);
        EXPECT_EQ(p.y, 40);
        EXPECT_GE(p.x, 30);
        EXPECT_LE(p.x, 1054);
        EXPECT_EQ(p.rotation, 0);
    }
}

}  // namespace
}  // namespace skitter_test
