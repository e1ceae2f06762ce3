// The batched particle sprite and its particle record: the bounce margins,
// the tile-data layouts and one draw of 60 tiles per update.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <variant>
#include <vector>

#include "effects/BitmapDumpBitsNative.h"
#include "effects/Particle.h"
#include "platform/haxe/Math.h"

namespace skitter_test {
namespace {

// Builds a particle with the given size, place and velocity, and zeroes da and daspect so that a
// move() changes only place and velocity. Colour, aspect and angle keep whatever the constructor
// gave them.
effects::Particle still(double size, double x, double y, double dx, double dy) {
    effects::Particle p;
    p.size = size;
    p.x = x;
    p.y = y;
    p.dx = dx;
    p.dy = dy;
    p.da = 0;
    p.daspect = 0;
    return p;
}

// With seed 99, each of 500 fresh particles starts at (0, 0) with angle 0. Each drawn field lies
// in a half-open range [lo, hi): for example, dx is 10·r − 1 with r in [0, 1), so it falls in [−1,
// 9).
TEST(EffectsParticle, StartsAtTheOriginWithItsDrawsInRange) {
    haxe::Math::reseed(99);
    for (int i = 0; i < 500; ++i) {
        effects::Particle p;
        ASSERT_EQ(p.x, 0);
        ASSERT_EQ(p.y, 0);
        ASSERT_EQ(p.angle, 0);
        // Each tuple copies a field together with its bounds. Green and blue are left out here;
        // the next test pins them to the seventh and eighth draws.
        for (auto [v, lo, hi] : {std::tuple{p.dx, -1.0, 9.0}, std::tuple{p.dy, -1.0, 9.0},
                                 std::tuple{p.da, -0.1, 0.1}, std::tuple{p.daspect, 0.0, 0.1},
                                 std::tuple{p.aspect, 0.25, 1.25}, std::tuple{p.red, 0.0, 1.0},
                                 std::tuple{p.alpha, 0.0, 1.0}, std::tuple{p.size, 0.1, 2.0}}) {
            ASSERT_GE(v, lo);
            ASSERT_LT(v, hi);
        }
    }
}

TEST(EffectsParticle, DrawsComeInTheirOrder) {
    // Same seed, same draws: dx takes the first, size the tenth.
    haxe::Math::reseed(4242);
    // These are the first ten raw draws after reseeding. The same seed then replays them inside
    // the Particle constructor.
    std::vector<double> r;
    for (int i = 0; i < 10; ++i) r.push_back(haxe::Math::random());
    haxe::Math::reseed(4242);
    effects::Particle p;
    // For example, r[0] = 0.5 gives dx = 4, and r[9] = 0 gives the smallest size, 0.1.
    EXPECT_DOUBLE_EQ(p.dx, 10 * r[0] - 1);
    EXPECT_DOUBLE_EQ(p.dy, 10 * r[1] - 1);
    EXPECT_DOUBLE_EQ(p.da, 0.2 * r[2] - 0.1);
    EXPECT_DOUBLE_EQ(p.daspect, 0.1 * r[3]);
    EXPECT_DOUBLE_EQ(p.aspect, r[4] + 0.25);
    EXPECT_DOUBLE_EQ(p.red, r[5]);
    EXPECT_DOUBLE_EQ(p.green, r[6]);
    EXPECT_DOUBLE_EQ(p.blue, r[7]);
    EXPECT_DOUBLE_EQ(p.alpha, r[8]);
    EXPECT_DOUBLE_EQ(p.size, 1.9 * r[9] + 0.1);
}

// The margin is 30 × size. Size 2 puts the walls at 60 on the left and top, 964 on the right and
// 708 at the bottom. A step past a wall snaps the particle onto it and flips that velocity: x 960
// + 7 = 967 > 964 becomes 964 with dx −7.
TEST(EffectsParticle, BouncesOffMarginsOfThirtyTimesItsSize) {
    struct Case {
        const char* name;
        double size, x, y, dx, dy;
        double wantX, wantY, wantDx, wantDy;
    };
    for (const Case& c : {
             // Size 2: a margin of 60 on every side.
             Case{"pushed back to the left margin", 2, 55, 300, -5, 0, 60, 300, 5, 0},
             Case{"exactly on the margin goes on", 2, 65, 300, -5, 0, 60, 300, -5, 0},
             Case{"right margin", 2, 960, 300, 7, 0, 964, 300, -7, 0},
             Case{"top margin", 2, 300, 61, 0, -3, 300, 60, 0, 3},
             Case{"bottom margin", 2, 300, 705, 0, 4, 300, 708, 0, -4},
             Case{"inside: a plain step", 1, 100, 100, 3, -2, 103, 98, 3, -2},
         }) {
        // Each case starts from a known particle and takes exactly one step.
        auto p = still(c.size, c.x, c.y, c.dx, c.dy);
        p.move();
        EXPECT_DOUBLE_EQ(p.x, c.wantX) << c.name;
        EXPECT_DOUBLE_EQ(p.y, c.wantY) << c.name;
        EXPECT_DOUBLE_EQ(p.dx, c.wantDx) << c.name;
        EXPECT_DOUBLE_EQ(p.dy, c.wantDy) << c.name;
    }
}

// Size 1 gives a margin of 30. Step one: 0 + 5 = 5 < 30, so x snaps to 30 and dx becomes −5. Step
// two: 30 − 5 = 25 < 30, so x snaps back to 30 and dx becomes +5. Step three: 35 is inside, so the
// particle moves freely.
TEST(EffectsParticle, FromTheOriginItSettlesOnTheMarginThenMovesOn) {
    auto p = still(1, 0, 0, 5, 5);
    std::vector<std::pair<double, double>> steps;
    for (int i = 0; i < 3; ++i) {
        p.move();
        steps.emplace_back(p.x, p.dx);
    }
    EXPECT_EQ(steps, (std::vector<std::pair<double, double>>{{30, -5}, {30, 5}, {35, 5}}));
}

// The four layouts are addSimple (x, y, 0: 3 values), addColoured (+ rgba: 7), add (+ size and
// angle before the colour: 9) and addTrans (a 2×2 matrix in place of size and angle: 11).
TEST(EffectsParticle, AppendsEachTileLayout) {
    auto p = still(1, 12, 34, 0, 0);
    p.angle = 0;
    p.red = 0.1;
    p.green = 0.2;
    p.blue = 0.3;
    p.alpha = 0.4;
    std::vector<double> data = {-1};  // appends, never replaces
    p.addSimple(data);
    EXPECT_EQ(data, (std::vector<double>{-1, 12, 34, 0}));
    data.clear();
    p.addColoured(data);
    EXPECT_EQ(data, (std::vector<double>{12, 34, 0, 0.1, 0.2, 0.3, 0.4}));
    data.clear();
    p.add(data);
    EXPECT_EQ(data, (std::vector<double>{12, 34, 0, 1, 0, 0.1, 0.2, 0.3, 0.4}));
    data.clear();
    p.addTrans(data);
    // At angle 0 and size 1 the matrix is cos·s, sin·s, −sin·s, cos·s, which gives 1, 0, −0, 1.
    // The −0 comes from negating sin 0.
    EXPECT_EQ(data, (std::vector<double>{12, 34, 0, 1, 0, -0.0, 1, 0.1, 0.2, 0.3, 0.4}));
    EXPECT_TRUE(std::signbit(data[5])) << "the matrix's third value is minus zero";

    // Turned a quarter and doubled: the matrix is the turn times the size.
    p.angle = std::numbers::pi / 2;
    // At angle π/2 and size 2 the matrix becomes 0, 2, −2, 0. The checks use NEAR because cos(π/2)
    // is not exactly 0 in a double.
    p.size = 2;
    data.clear();
    p.addTrans(data);
    EXPECT_NEAR(data[3], 0, 1e-12);
    EXPECT_NEAR(data[4], 2, 1e-12);
    EXPECT_NEAR(data[5], -2, 1e-12);
    EXPECT_NEAR(data[6], 0, 1e-12);
}

// The constructor alone makes 60 particles and a sheet with one 32×32 tile centred at (16, 16) on
// a 512×512 image. The flags stay 0 until the first update.
TEST(BitmapDumpBitsNative, BuildsItsSheetFromTheDrawnCircle) {
    effects::BitmapDumpBitsNative sprite;
    EXPECT_EQ(sprite.particles.size(), 60u);
    EXPECT_EQ(sprite.flags, 0);
    EXPECT_TRUE(sprite.graphics.empty()) << "nothing drawn before the first update";
    EXPECT_FALSE(sprite.mouseEnabled);
    EXPECT_FALSE(sprite.mouseChildren);
    ASSERT_TRUE(sprite.tilesheet);
    ASSERT_EQ(sprite.tilesheet->tiles.size(), 1u);
    const auto& tile = sprite.tilesheet->tiles[0];
    EXPECT_EQ(tile.rect.width, 32);
    EXPECT_EQ(tile.rect.height, 32);
    EXPECT_EQ(tile.centre.x, 16);
    EXPECT_EQ(tile.centre.y, 16);
    const auto& image = *sprite.tilesheet->image;
    EXPECT_EQ(image.width(), 512);
    EXPECT_EQ(image.height(), 512);
    EXPECT_EQ(image.getPixel32(16, 16), 0xFFFFFFFFu) << "white in the circle";
    // The pixel at (16, 1) is 15 from the centre, so its alpha byte must be 0.
    EXPECT_EQ(image.getPixel32(16, 1) >> 24, 0u) << "clear outside radius 14";
    EXPECT_EQ(image.getPixel32(100, 100), 0u);
}

// The expected data comes from copies, so building it leaves the sprite's particles untouched.
// Each copy moves once and appends 11 values, giving 60 × 11 = 660 per frame. Three frames check
// that the same thing holds frame after frame.
TEST(BitmapDumpBitsNative, EachUpdateMovesAllAndDrawsThemInOneTileCall) {
    haxe::Math::reseed(1);
    effects::BitmapDumpBitsNative sprite;
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<double> expected;
        for (const auto& p : sprite.particles) {
            effects::Particle copy = *p;
            copy.move();
            copy.addTrans(expected);
        }
        sprite.update();
        EXPECT_EQ(sprite.flags, 0x1001C);
        ASSERT_EQ(sprite.data.size(), 660u);
        EXPECT_EQ(sprite.data, expected) << "11 values per particle, in particle order";
        // Every particle's third value is 0, wherever it is and however it is turned.
        for (std::size_t i = 2; i < sprite.data.size(); i += 11) ASSERT_EQ(sprite.data[i], 0);

        const auto& commands = sprite.graphics.commands();
        // A single DrawTiles command each frame shows that update clears the previous frame's
        // drawing before drawing again.
        ASSERT_EQ(commands.size(), 1u) << "the last frame's drawing is replaced";
        const auto* tiles = std::get_if<flash::display::gfx::DrawTiles>(&commands[0]);
        ASSERT_TRUE(tiles);
        EXPECT_EQ(tiles->sheet, sprite.tilesheet);
        EXPECT_EQ(tiles->data, sprite.data);
        EXPECT_TRUE(tiles->smooth);
        EXPECT_EQ(tiles->flags, 0x1001C);
    }
}

// After an update, resize builds a new sheet on a new image with the same pixels. The tile data
// and every particle stay as they were.
TEST(BitmapDumpBitsNative, ResizeMakesANewSheetAndLeavesTheParticlesAlone) {
    effects::BitmapDumpBitsNative sprite;
    sprite.update();
    std::vector<effects::Particle> before;
    for (const auto& p : sprite.particles) before.push_back(*p);
    const auto oldSheet = sprite.tilesheet;
    const auto data = sprite.data;

    sprite.resize();
    ASSERT_NE(sprite.tilesheet, oldSheet);
    ASSERT_NE(sprite.tilesheet->image, oldSheet->image);
    EXPECT_EQ(sprite.tilesheet->image->pixels(), oldSheet->image->pixels());
    ASSERT_EQ(sprite.tilesheet->tiles.size(), 1u);
    EXPECT_EQ(sprite.data, data);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto& a = before[i];
        const auto& b = *sprite.particles[i];
        // Aspect and daspect are left out of this field-by-field comparison.
        EXPECT_EQ(std::vector<double>({a.x, a.y, a.dx, a.dy, a.angle, a.da, a.red, a.green, a.blue, a.alpha, a.size}),
                  std::vector<double>({b.x, b.y, b.dx, b.dy, b.angle, b.da, b.red, b.green, b.blue, b.alpha, b.size}));
    }
}

}  // namespace
}  // namespace skitter_test
