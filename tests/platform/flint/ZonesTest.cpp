// Zones: uniform random points inside, and bounces off their edges that
// always leave a particle on the side it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/flint/twod/particles/Particle2D.h"
#include "platform/flint/twod/zones/Zones2D.h"
#include "platform/haxe/Math.h"

namespace skitter_test {
namespace {

namespace zones = org::flintparticles::twod::zones;
using org::flintparticles::twod::particles::Particle2D;
constexpr double PI = std::numbers::pi;

struct ZoneCase {
    std::string name;
    std::shared_ptr<zones::Zone2D> zone;
    // True for the half of the zone's area (or length) below some split.
    std::function<bool(double, double)> lowerHalf;
};

std::vector<ZoneCase> zoneCases() {
    return {
        {"disc", std::make_shared<zones::DiscZone>(flash::geom::Point{100, 50}, 40),
         [](double x, double y) { return std::hypot(x - 100, y - 50) < 40 / std::sqrt(2.0); }},
        {"ring", std::make_shared<zones::DiscZone>(flash::geom::Point{0, 0}, 50, 30),
         [](double x, double y) { return x * x + y * y < (30.0 * 30 + 50.0 * 50) / 2; }},
        {"sector", std::make_shared<zones::DiscSectorZone>(flash::geom::Point{0, 0}, 40, 30, -4 * PI / 7, -3 * PI / 7),
         [](double x, double y) { return std::atan2(y, x) < -PI / 2; }},
        {"line", std::make_shared<zones::LineZone>(flash::geom::Point{-55, -5}, flash::geom::Point{605, -5}),
         [](double x, double) { return x < 275; }},
        {"rectangle", std::make_shared<zones::RectangleZone>(-60, -10, 610, 410),
         [](double x, double) { return x < 275; }},
    };
}

TEST(Zones, RandomPointsLieInsideAndSpreadEvenly) {
    haxe::Math::reseed(7);
    for (const auto& c : zoneCases()) {
        int lower = 0;
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            auto p = c.zone->getLocation();
            ASSERT_TRUE(c.zone->contains(p.x, p.y)) << c.name << " gave (" << p.x << ", " << p.y << ")";
            lower += c.lowerHalf(p.x, p.y) ? 1 : 0;
        }
        EXPECT_NEAR(lower / double(n), 0.5, 0.04) << c.name;
    }
}

TEST(Zones, ContainsTellsTheEdgesApart) {
    zones::DiscZone ring({0, 0}, 50, 30);
    zones::DiscSectorZone sector({0, 0}, 40, 30, -4 * PI / 7, -3 * PI / 7);
    zones::RectangleZone rect(-60, -10, 610, 410);
    zones::LineZone line({0, 0}, {10, 0});
    struct Case {
        const zones::Zone2D* zone;
        double x, y;
        bool inside;
    };
    for (const Case& c : {Case{&ring, 40, 0, true}, Case{&ring, 10, 0, false}, Case{&ring, 0, 51, false},
                          Case{&sector, 0, -35, true}, Case{&sector, 0, 35, false}, Case{&sector, 35, 0, false},
                          Case{&sector, 0, -25, false}, Case{&rect, 610, 410, true}, Case{&rect, 611, 0, false},
                          Case{&line, 5, 0, true}, Case{&line, 5, 0.01, false}, Case{&line, 11, 0, false}}) {
        EXPECT_EQ(c.zone->contains(c.x, c.y), c.inside) << "(" << c.x << ", " << c.y << ")";
    }
    EXPECT_NEAR(ring.getArea(), PI * (2500 - 900), 1e-9);
    EXPECT_NEAR(sector.getArea(), PI / 14 * (1600 - 900), 1e-9);
}

Particle2D moving(double x0, double y0, double x1, double y1, double vx, double vy) {
    Particle2D p;
    p.previousX = x0;
    p.previousY = y0;
    p.x = x1;
    p.y = y1;
    p.velX = vx;
    p.velY = vy;
    return p;
}

TEST(ZoneCollisions, ReflectTheNormalPartScaledByTheBounce) {
    zones::DiscZone disc({0, 0}, 10);
    // Falling straight onto the top of the disc.
    auto drop = moving(0, -12, 0, -8, 0, 100);
    ASSERT_TRUE(disc.collideParticle(drop, 0.3));
    EXPECT_NEAR(drop.velX, 0, 1e-9);
    EXPECT_NEAR(drop.velY, -30, 1e-9);
    EXPECT_NEAR(drop.y, -10.6, 1e-5) << "the 2 units past the edge come back as 0.6";

    // Into the left edge of a box at 45 degrees: only x turns.
    zones::RectangleZone box(0, 0, 100, 100);
    auto side = moving(-5, 40, 5, 50, 100, 100);
    ASSERT_TRUE(box.collideParticle(side, 1));
    EXPECT_NEAR(side.velX, -100, 1e-9);
    EXPECT_NEAR(side.velY, 100, 1e-9);
    EXPECT_NEAR(side.x, -5, 1e-5);
    EXPECT_NEAR(side.y, 50, 1e-9);

    // Fast enough to jump over a small disc in one step: it still hits it.
    zones::DiscZone small({0, 0}, 5);
    auto fast = moving(-20, 0, 20, 0, 2400, 0);
    ASSERT_TRUE(small.collideParticle(fast, 1));
    EXPECT_LT(fast.x, -5);
    EXPECT_NEAR(fast.velX, -2400, 1e-9);

    // A move that crosses no edge is left alone.
    auto clear = moving(-20, -20, -15, -20, 300, 0);
    EXPECT_FALSE(disc.collideParticle(clear, 1));
    EXPECT_EQ(clear.x, -15);
    EXPECT_EQ(clear.velX, 300);
}

// Random moves of every length near every kind of zone: a move that crosses
// the edge always ends on the side it started from (never wedged in a disc,
// never through a line or out of a box it was in).
TEST(ZoneCollisions, NoMoveEndsOnTheOtherSide) {
    haxe::Math::reseed(11);
    auto r = [](double a, double b) { return a + (b - a) * haxe::Math::random(); };
    for (const auto& c : zoneCases()) {
        for (double bounce : {0.0, 0.3, 1.0}) {
            for (int i = 0; i < 5000; ++i) {
                const double x0 = r(-150, 650), y0 = r(-150, 450);
                const double len = r(0, 1) < 0.5 ? r(0, 5) : r(0, 400), a = r(-PI, PI);
                auto p = moving(x0, y0, x0 + len * std::cos(a), y0 + len * std::sin(a), 60 * len * std::cos(a),
                                60 * len * std::sin(a));
                const bool wasInside = c.zone->contains(x0, y0);
                const bool crossed = c.zone->firstCrossing(x0, y0, p.x, p.y).has_value();
                EXPECT_EQ(c.zone->collideParticle(p, bounce), crossed);
                if (!crossed) continue;
                ASSERT_TRUE(c.zone->sameSide(x0, y0, p.x, p.y))
                    << c.name << " from (" << x0 << ", " << y0 << ") ended at (" << p.x << ", " << p.y << ")";
                if (c.name != "line") {
                    ASSERT_EQ(c.zone->contains(p.x, p.y), wasInside) << c.name;
                }
                // The bounce can only slow the particle down (or keep its speed at bounce 1).
                EXPECT_LE(std::hypot(p.velX, p.velY), 60 * len * (1 + 1e-9)) << c.name;
            }
        }
    }
}

}  // namespace
}  // namespace skitter_test
