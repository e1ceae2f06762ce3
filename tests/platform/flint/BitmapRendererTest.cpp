// The kit's renderer on the headless software renderer: each particle's
// image placed, turned, scaled and faded by the particle, one geometry call
// per bitmap, and nothing outside its rectangle.
#include <numbers>

#include "platform/flash/display/Bitmap.h"
#include "platform/flint/twod/emitters/Emitter2D.h"
#include "platform/flint/twod/particles/Particle2D.h"
#include "platform/flint/twod/renderers/BitmapRenderer.h"
#include "platform/render/RenderFixture.h"

namespace skitter_test {
namespace {

using flash::display::Bitmap;
using flash::display::BitmapData;
using org::flintparticles::twod::emitters::Emitter2D;
using org::flintparticles::twod::particles::Particle2D;
using org::flintparticles::twod::renderers::BitmapRenderer;

class BitmapRendererTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The canvas is 200 x 150 of the renderer's own units, at (50, 20) on the stage.
        renderer = std::make_shared<BitmapRenderer>(flash::geom::Rectangle(0, 0, 200, 150));
        renderer->x = 50;
        renderer->y = 20;
        root()->addChild(renderer);
        renderer->addEmitter(emitter);
    }

    static std::shared_ptr<BitmapData> solid(int w, int h, std::uint32_t argb) {
        return std::make_shared<BitmapData>(w, h, true, argb);
    }

    Particle2D& add(std::shared_ptr<flash::display::DisplayObject> image, double x, double y) {
        auto& p = static_cast<Particle2D&>(*emitter->createParticle());
        p.image = std::move(image);
        p.x = x;
        p.y = y;
        return p;
    }

    std::shared_ptr<Emitter2D> emitter = std::make_shared<Emitter2D>();
    std::shared_ptr<BitmapRenderer> renderer;
};

TEST_F(BitmapRendererTest, PlacesTurnsScalesAndFadesEachImage) {
    auto red = std::make_shared<Bitmap>(solid(10, 10, 0xFFFF0000));
    // A sprite holding a bitmap centred on its origin, as confetti is made.
    auto blue = std::make_shared<flash::display::Sprite>();
    auto inner = std::make_shared<Bitmap>(solid(10, 10, 0xFF0000FF));
    inner->x = -5;
    inner->y = -5;
    blue->addChild(inner);

    add(red, 20, 20);  // a bitmap image is placed by its top-left corner
    auto& turned = add(blue, 100, 100);
    turned.scale = 3;
    turned.rotation = std::numbers::pi / 4;
    add(red, 20, 100).alpha = 0.5;
    auto& dot = add(nullptr, 180, 140);
    dot.colour = 0x00FF00;
    render();
    snapshot("flint_renderer_images");

    EXPECT_TRUE(pixelIs(75, 45, 0xFF0000));
    EXPECT_TRUE(pixelIs(69, 39, 0x000000));
    EXPECT_TRUE(pixelIs(81, 45, 0x000000));
    EXPECT_TRUE(pixelIs(75, 125, 0x800000, 3));
    // The 30 x 30 blue square turned 45 degrees about (150, 120): its corners
    // point up, down, left and right, about 21 units out.
    EXPECT_TRUE(pixelIs(150, 120, 0x0000FF));
    EXPECT_TRUE(pixelIs(150, 101, 0x0000FF));
    EXPECT_TRUE(pixelIs(169, 120, 0x0000FF));
    EXPECT_TRUE(pixelIs(136, 106, 0x000000)) << "a turned square leaves its unturned corner empty";
    EXPECT_TRUE(pixelIs(230, 160, 0x00FF00)) << "a particle without an image is a dot of its colour";
    EXPECT_EQ(countNear(0x00FF00), 4);
}

TEST_F(BitmapRendererTest, OneCallPerBitmapHoweverManyParticles) {
    auto redData = solid(4, 4, 0xFFFF0000), blueData = solid(4, 4, 0xFF0000FF);
    // Different display objects over one bitmap still go in one call.
    for (int i = 0; i < 40; ++i) {
        add(std::make_shared<Bitmap>(i % 2 ? redData : blueData), 5 + i * 4, 10 + i * 3);
        add(nullptr, 5 + i * 4, 140);
    }
    auto second = std::make_shared<Emitter2D>();
    renderer->addEmitter(second);
    renderer->addEmitter(second);  // once only
    for (int i = 0; i < 10; ++i) {
        auto& p = static_cast<Particle2D&>(*second->createParticle());
        p.image = std::make_shared<Bitmap>(redData);
        p.x = 10 + i * 15;
        p.y = 132;  // below the diagonal, above the dots
    }
    EXPECT_EQ(renderer->get_emitters().length(), 2u);
    render();
    EXPECT_EQ(ctx->geometryCalls(), 3) << "red, blue and the dots";
    EXPECT_EQ(countNear(0xFF0000), 30 * 16);
    EXPECT_EQ(countNear(0x0000FF), 20 * 16);

    renderer->removeEmitter(second);
    render();
    EXPECT_EQ(countNear(0xFF0000), 20 * 16);
}

TEST_F(BitmapRendererTest, NothingIsDrawnOutsideItsRectangle) {
    auto white = std::make_shared<Bitmap>(solid(20, 20, 0xFFFFFFFF));
    add(white, 190, 50);    // straddles the right edge
    add(white, -10, -10);   // straddles the top-left corner
    add(white, 300, 50);    // wholly outside
    auto& turned = add(white, 190, 140);  // turned across the bottom-right corner
    turned.rotation = 0.5;
    render();
    snapshot("flint_renderer_clipped");

    // Stage = canvas + (50, 20); the canvas spans x 50..250 and y 20..170.
    EXPECT_TRUE(pixelIs(245, 80, 0xFFFFFF));
    EXPECT_TRUE(pixelIs(252, 80, 0x000000));
    EXPECT_TRUE(pixelIs(55, 25, 0xFFFFFF));
    EXPECT_TRUE(pixelIs(45, 25, 0x000000));
    EXPECT_TRUE(pixelIs(55, 15, 0x000000));
    int outside = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool in = x >= 50 && x < 250 && y >= 20 && y < 170;
            if (!in && pixel(x, y) != 0) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);
    int kept = 0;
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < W; ++x) kept += near(pixel(x, y), 0xFFFFFF) ? 1 : 0;
    }
    EXPECT_EQ(kept, 10 * 20 + 10 * 10) << "the two straddling squares keep exactly their inside parts";
    EXPECT_FALSE(renderer->mouseEnabled);
    EXPECT_EQ(platform::Runtime::get().hitTarget(100, 60), &stage()) << "the renderer never takes the mouse";
}

}  // namespace
}  // namespace skitter_test
