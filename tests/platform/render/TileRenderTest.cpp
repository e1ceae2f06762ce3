// The tile layer on screen: centre anchoring, rotation, scale, alpha, the
// view's own matrix, additive blending, and one draw call for all tiles.
#include <numbers>

#include "platform/render/RenderFixture.h"

namespace skitter_test {
namespace {

using aze::display::TileClip;
using aze::display::TileLayer;
using aze::display::TileSprite;

// Fixture with one helper that puts atlas tiles into a layer; every test builds its own layer from
// the test atlas.
class TileRenderTest : public RenderFixture {
protected:
    // Creates a tile on the named frame, sets its position (the frame's centre, as the pixel
    // checks below show), appends it to the layer and returns it, so a test can then change
    // rotation, scale, alpha or visibility.
    std::shared_ptr<TileSprite> add(TileLayer& layer, const std::string& frame, double x, double y) {
        auto t = std::make_shared<TileSprite>(layer, frame);
        t->x = x;
        t->y = y;
        layer.addChild(t);
        return t;
    }
};

TEST_F(TileRenderTest, TilesAreCentredRotatedScaledAndFaded) {
    TileLayer layer(TestAtlas::load());
    root()->addChild(layer.view);

    add(layer, "box", 60, 50);  // 40 x 20: x 40..80, y 40..60
    auto turned = add(layer, "box", 160, 60);
    turned->set_rotation(std::numbers::pi / 2);  // clockwise: the red half goes up
    auto stretched = add(layer, "btn", 60, 150);
    stretched->_scaleX = 2;  // 120 x 15: x 0..120, y 142.5..157.5
    stretched->_scaleY = 0.5;
    add(layer, "white", 200, 150)->alpha = 0.5;
    add(layer, "white", 260, 150)->visible = false;
    // The layer's own pass runs before the frame is drawn, in this order in every test here that
    // checks pixels.
    layer.render(1);
    render();
    snapshot("tiles");

    // Unturned box spans x 40..80: red on its left half (x 50), blue on its right (x 70); x 37 and
    // 83 lie 3 pixels outside.
    EXPECT_TRUE(pixelIs(50, 50, 0xFF0000));
    EXPECT_TRUE(pixelIs(70, 50, 0x0000FF));
    EXPECT_TRUE(pixelIs(37, 50, 0x000000));
    EXPECT_TRUE(pixelIs(83, 50, 0x000000));

    // A quarter turn makes the box 20 wide and 40 tall around (160, 60): y 40..80 and x 150..170,
    // so y 48 is red, y 72 blue, and x 146 and 174 fall outside.
    EXPECT_TRUE(pixelIs(160, 48, 0xFF0000));
    EXPECT_TRUE(pixelIs(160, 72, 0x0000FF));
    EXPECT_TRUE(pixelIs(146, 60, 0x000000));
    EXPECT_TRUE(pixelIs(174, 60, 0x000000));

    // The stretched button covers x 0..120 and y 142.5..157.5; y 140 and 160 lie just above and
    // below it, and x 123 lies past its right end.
    EXPECT_TRUE(pixelIs(3, 150, 0x00C000));
    EXPECT_TRUE(pixelIs(116, 150, 0x00C000));
    EXPECT_TRUE(pixelIs(60, 140, 0x000000));
    EXPECT_TRUE(pixelIs(60, 160, 0x000000));
    EXPECT_TRUE(pixelIs(123, 150, 0x000000));

    // White at alpha 0.5 over black gives 0x808080; the hidden tile leaves the background.
    EXPECT_TRUE(pixelIs(200, 150, 0x808080));
    EXPECT_TRUE(pixelIs(260, 150, 0x000000));
}

TEST_F(TileRenderTest, AllTilesGoOutInOneGeometryCall) {
    TileLayer layer(TestAtlas::load());
    root()->addChild(layer.view);
    for (int i = 0; i < 40; ++i) add(layer, i % 2 ? "box" : "white", 10 + i * 9, 20 + (i % 7) * 30);
    for (int i = 0; i < 5; ++i) add(layer, "btn", 100, 100)->visible = false;
    auto clip = std::make_shared<TileClip>(layer, "clip");
    layer.addChild(clip);
    layer.render(1);
    // 41 entries: the 40 visible tiles plus the clip; the five hidden buttons are left out.
    EXPECT_EQ(layer.drawList().size(), 41u);

    render();
    // The counter is per frame: the second frame reports 1 again, not 2.
    EXPECT_EQ(ctx->geometryCalls(), 1);
    render();
    EXPECT_EQ(ctx->geometryCalls(), 1);
}

TEST_F(TileRenderTest, AdditiveLayerAddsToWhatIsBelowThroughTheViewMatrix) {
    stage().color = 0x204060;
    // The pixel checks below show this layer adds its colours to what lies beneath.
    TileLayer layer(TestAtlas::load(), true, true);
    auto holder = std::make_shared<flash::display::Sprite>();
    holder->x = 100;
    holder->scaleX = holder->scaleY = 2;
    root()->addChild(holder);
    holder->addChild(layer.view);

    add(layer, "white", 20, 20)->alpha = 0.25;  // on screen: centre (140, 40), 40 x 40
    add(layer, "box", 60, 80);                  // on screen: centre (220, 160), 80 x 40
    layer.render(1);
    render();
    snapshot("additive");

    // The white tile at alpha 0.25 adds 0x40 to each channel: 0x20+0x40, 0x40+0x40 and 0x60+0x40
    // give 0x6080A0. x 117 lies left of its edge at 140 - 20 = 120.
    EXPECT_TRUE(pixelIs(125, 40, 0x6080A0));
    EXPECT_TRUE(pixelIs(155, 40, 0x6080A0));
    EXPECT_TRUE(pixelIs(117, 40, 0x204060));
    EXPECT_TRUE(pixelIs(200, 160, 0xFF4060));  // red + background, clamped
    EXPECT_TRUE(pixelIs(240, 160, 0x2040FF));  // blue + background
}

// Bounds come without any render pass: the union of the two shown tiles is 0..120 by 0..60, and
// the hidden one at 500 adds nothing.
TEST_F(TileRenderTest, ViewBoundsAreTheShownTilesSoTheHolderHasASize) {
    TileLayer layer(TestAtlas::load());
    auto holder = std::make_shared<flash::display::Sprite>();
    holder->addChild(layer.view);
    add(layer, "btn", 30, 15);                   // 0..60 x 0..30
    add(layer, "white", 110, 50);                // 100..120 x 40..60
    add(layer, "btn", 500, 500)->visible = false;
    EXPECT_DOUBLE_EQ(holder->get_width(), 120);
    EXPECT_DOUBLE_EQ(holder->get_height(), 60);

    // Setting the width scales the holder: 240 / 120 gives scaleX 2.
    holder->set_width(240);
    EXPECT_DOUBLE_EQ(holder->scaleX, 2);
}

// A tile under the point still leaves the stage as the hit target, so the view receives no mouse
// events.
TEST_F(TileRenderTest, ViewTakesNoMouse) {
    TileLayer layer(TestAtlas::load());
    root()->addChild(layer.view);
    add(layer, "btn", 100, 100);
    layer.render(1);
    EXPECT_EQ(platform::Runtime::get().hitTarget(100, 100), &stage());
}

}  // namespace
}  // namespace skitter_test
