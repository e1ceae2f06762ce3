// Vector drawing, bitmaps and drawTiles on screen, and the triangle cache.
#include <cmath>
#include <numbers>

#include "platform/backend/GraphicsMesh.h"
#include "platform/openfl/display/Tilesheet.h"
#include "platform/render/RenderFixture.h"
#include "utils/SliceDrawUtil.h"

namespace skitter_test {
namespace {

using flash::display::Graphics;
using flash::display::Sprite;

// Each test sprite hangs off the runtime's root, so render() draws it with the rest of the stage.
class GraphicsRenderTest : public RenderFixture {
protected:
    std::shared_ptr<Sprite> sprite() {
        auto s = std::make_shared<Sprite>();
        root()->addChild(s);
        return s;
    }
};

// Adds up the absolute area of every triangle in every batch, as half the cross product of two
// edges. For example, (0,0), (10,0), (0,10) gives |10·10 − 0·0| / 2 = 50. Winding never changes
// the sign, so overlapping triangles raise the total and gaps lower it. Trailing indices that fall
// short of a full triangle are skipped.
double meshArea(const platform::backend::GraphicsMesh& mesh) {
    double area = 0;
    for (const auto& b : mesh.batches) {
        for (std::size_t i = 0; i + 2 < b.indices.size(); i += 3) {
            const auto &p = b.vertices[b.indices[i]], &q = b.vertices[b.indices[i + 1]], &r = b.vertices[b.indices[i + 2]];
            area += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
        }
    }
    return area;
}

TEST(GraphicsMeshTest, FilledPathsCoverExactlyTheirArea) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        double area;
    };
    // The comb is a 50 × 10 base with three teeth, each 10 wide and rising 20 from it: 500 + 600 =
    // 1100. Each L is 60 × 20 plus a 20 × 40 leg: 1200 + 800 = 2000.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"L clockwise", {{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}}, 2000},
        {"L anticlockwise", {{0, 60}, {20, 60}, {20, 20}, {60, 20}, {60, 0}, {0, 0}}, 2000},
        {"comb", {{0, 0}, {50, 0}, {50, 30}, {40, 30}, {40, 10}, {30, 10}, {30, 30}, {20, 30}, {20, 10}, {10, 10},
                  {10, 30}, {0, 30}},
         50 * 10 + 3 * 10 * 20},
        {"collinear points", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        g.beginFill(0xFF0000);
        g.moveTo(c.points[0].first, c.points[0].second);
        for (std::size_t i = 1; i < c.points.size(); ++i) g.lineTo(c.points[i].first, c.points[i].second);
        g.endFill();
        EXPECT_NEAR(meshArea(platform::backend::tessellate(g.commands())), c.area, 1e-6);
    }
}

TEST(GraphicsMeshTest, NoOutlineAfterLineStyleWithoutArguments) {
    Graphics g;
    g.lineStyle(3, 0xFF0000);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    // Drops the outline for the moves that follow. The expected 300 is exactly 100 × 3, so the
    // first stroke also gains nothing past its ends.
    g.lineStyle();
    g.lineTo(100, 100);
    // Only the first segment: 100 long, 3 thick.
    EXPECT_NEAR(meshArea(platform::backend::tessellate(g.commands())), 300, 1e-6);
}

TEST_F(GraphicsRenderTest, RectanglesOutlinesCirclesAndConcavePaths) {
    stage().color = 0x101010;
    auto s = sprite();
    Graphics& g = s->graphics;
    g.lineStyle(4, 0xFF0000);
    g.beginFill(0x00FF00);
    g.drawRect(20, 20, 60, 40);
    g.endFill();
    g.lineStyle();
    g.moveTo(100, 20);
    g.lineTo(200, 20);  // no outline any more: nothing shows
    g.beginFill(0x0000FF);
    g.drawCircle(150, 150, 30);
    g.endFill();
    g.beginFill(0xFFFFFF);  // an L: the notch stays empty
    g.moveTo(220, 20);
    g.lineTo(280, 20);
    g.lineTo(280, 40);
    g.lineTo(240, 40);
    g.lineTo(240, 80);
    g.lineTo(220, 80);
    g.endFill();
    utils::SliceDrawUtil::drawWedge(g, 320, 200, 0, 90, 40, 40, 0, 0, 0xFFFF00);  // curves, up and right
    render();
    snapshot("shapes");

    // The 4-wide outline is centred on the rectangle's edge, 2 each side, so x 20 and 80 are red.
    // x 16 lies 4 outside and shows the 0x101010 stage colour.
    EXPECT_TRUE(pixelIs(50, 40, 0x00FF00));
    EXPECT_TRUE(pixelIs(20, 40, 0xFF0000));
    EXPECT_TRUE(pixelIs(80, 40, 0xFF0000));
    EXPECT_TRUE(pixelIs(21, 21, 0xFF0000));  // the corner is joined
    EXPECT_TRUE(pixelIs(16, 40, 0x101010));
    EXPECT_TRUE(pixelIs(150, 20, 0x101010));

    // The circle's radius is 30. Point 177 is 27 from the centre and 183 is 33. Point (173, 173)
    // is 23·√2 ≈ 32.5 away, just outside.
    EXPECT_TRUE(pixelIs(150, 150, 0x0000FF));
    EXPECT_TRUE(pixelIs(177, 150, 0x0000FF));
    EXPECT_TRUE(pixelIs(183, 150, 0x101010));
    EXPECT_TRUE(pixelIs(173, 173, 0x101010));

    // (260, 60) lies in the L's notch, right of its 20-wide leg and below its 20-high top, so it
    // must stay unfilled.
    EXPECT_TRUE(pixelIs(230, 60, 0xFFFFFF));
    EXPECT_TRUE(pixelIs(260, 60, 0x101010));
    EXPECT_TRUE(pixelIs(270, 30, 0xFFFFFF));

    // The wedge is centred on (320, 200) with radius 40 and fills only the up-right quarter. (305,
    // 185) is up-left and (335, 215) is down-right, so both stay background.
    EXPECT_TRUE(pixelIs(335, 185, 0xFFFF00));
    EXPECT_TRUE(pixelIs(320 + 26, 200 - 26, 0xFFFF00));  // inside the arc (radius 36.8)
    EXPECT_TRUE(pixelIs(320 + 30, 200 - 30, 0x101010));  // beyond it (radius 42.4)
    EXPECT_TRUE(pixelIs(305, 185, 0x101010));
    EXPECT_TRUE(pixelIs(335, 215, 0x101010));
}

TEST_F(GraphicsRenderTest, ObjectAlphaTimesFillAlpha) {
    auto s = sprite();
    s->alpha = 0.5;
    s->graphics.beginFill(0xFFFFFF, 0.5);
    s->graphics.drawRect(0, 0, 50, 50);
    s->graphics.endFill();
    auto inner = std::make_shared<Sprite>();
    inner->alpha = 0.5;
    inner->x = 100;
    inner->graphics.beginFill(0xFFFFFF, 1);
    inner->graphics.drawRect(0, 0, 50, 50);
    s->addChild(inner);
    render();
    // The sprite's 0.5 alpha times the fill's 0.5 gives white at 0.25. The inner sprite's 0.5
    // times its parent's 0.5 gives the same. 0x40 is 255 × 0.25 rounded, which holds only where
    // the background adds nothing.
    EXPECT_TRUE(pixelIs(25, 25, 0x404040));
    EXPECT_TRUE(pixelIs(125, 25, 0x404040));
}

TEST_F(GraphicsRenderTest, TrianglesAreMadeOnceUntilTheDrawingChanges) {
    auto s = sprite();
    s->graphics.beginFill(0xFF0000);
    s->graphics.drawRect(0, 0, 10, 10);
    render();
    void* first = s->graphics.renderCache.get();
    ASSERT_NE(first, nullptr);
    // Moving the sprite changes only its transform, so the same cached triangles must be reused.
    s->x = 30;
    render();
    EXPECT_EQ(s->graphics.renderCache.get(), first);
    EXPECT_TRUE(pixelIs(35, 5, 0xFF0000));

    // clear() and a new fill must drop the cache. The checks expect a fresh pointer and the new
    // colour at the moved spot.
    s->graphics.clear();
    s->graphics.beginFill(0x00FF00);
    s->graphics.drawRect(0, 0, 10, 10);
    render();
    EXPECT_NE(s->graphics.renderCache.get(), first);
    EXPECT_TRUE(pixelIs(35, 5, 0x00FF00));
}

TEST_F(GraphicsRenderTest, BitmapsUploadOnceAndAgainAfterAChange) {
    auto data = std::make_shared<flash::display::BitmapData>(4, 4, true, 0xFFFF0000);
    auto bitmap = std::make_shared<flash::display::Bitmap>(data);
    bitmap->x = 10;
    bitmap->y = 10;
    bitmap->scaleX = bitmap->scaleY = 10;  // no smoothing: hard texel edges
    root()->addChild(bitmap);
    render();
    // render() resets the counters, so each count is for that frame alone: one upload first, none
    // when nothing changed.
    EXPECT_EQ(ctx->textureUploads(), 1);
    EXPECT_TRUE(pixelIs(15, 15, 0xFF0000));
    EXPECT_TRUE(pixelIs(45, 45, 0xFF0000));
    render();
    EXPECT_EQ(ctx->textureUploads(), 0);

    // Changing one pixel must bring a fresh upload. At scale 10, texel (0, 0) covers 10..20 on
    // screen, so (15, 15) turns blue while (25, 15), in texel (1, 0), stays red.
    data->setPixel32(0, 0, 0xFF0000FF);
    render();
    EXPECT_EQ(ctx->textureUploads(), 1);
    EXPECT_TRUE(pixelIs(15, 15, 0x0000FF));
    EXPECT_TRUE(pixelIs(25, 15, 0xFF0000));
}

TEST_F(GraphicsRenderTest, DrawTilesHonoursMatrixColourAlphaAndAdditiveBlend) {
    auto white = std::make_shared<flash::display::BitmapData>(16, 16, true, 0xFFFFFFFF);
    auto sheet = std::make_shared<openfl::display::Tilesheet>(white);
    sheet->addTileRect({0, 0, 16, 16}, flash::geom::Point{8, 8});
    const int flags = openfl::display::Tilesheet::TILE_TRANS_2x2 | openfl::display::Tilesheet::TILE_RGB | openfl::display::Tilesheet::TILE_ALPHA | openfl::display::Tilesheet::TILE_BLEND_ADD;
    // With these flags each tile takes 11 numbers: x, y, tile id, the 2 × 2 matrix a, b, c, d,
    // then red, green, blue and alpha. The tile's centre point (8, 8) puts its middle on x, y.
    std::vector<double> data = {
        50, 50, 0, 1, 0, 0, 1, 1, 0, 0, 1,    // red, 16 x 16 at (42..58)
        62, 50, 0, 1, 0, 0, 1, 0, 0, 1, 1,    // blue overlapping it: (54..70)
        150, 50, 0, 2, 0, 0, 2, 0, 1, 0, 0.5  // half green, twice the size: (134..166)
    };
    auto s = sprite();
    s->graphics.drawTiles(sheet, data, true, flags);
    render();
    snapshot("drawtiles");

    // All three tiles go out in one geometry call. Additive blend sums colours: red plus blue
    // makes magenta where they overlap, and green at alpha 0.5 adds 0x80.
    EXPECT_EQ(ctx->geometryCalls(), 1);
    EXPECT_TRUE(pixelIs(46, 50, 0xFF0000));
    EXPECT_TRUE(pixelIs(56, 50, 0xFF00FF));  // added, not painted over
    EXPECT_TRUE(pixelIs(66, 50, 0x0000FF));
    EXPECT_TRUE(pixelIs(150, 50, 0x008000));
    EXPECT_TRUE(pixelIs(164, 50, 0x008000));
    // (169, 50) is past the big tile's right edge at 166, so nothing is added there.
    EXPECT_TRUE(pixelIs(169, 50, 0x000000));
}

}  // namespace
}  // namespace skitter_test
