// The effects on the real game's scene, drawn headless: the effects layer's
// confetti, smoke, rain and the 60 batched particles, each saved under
// build/render/ for a person to look at, with the draw calls each costs.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effects/BitmapDumpBitsNative.h"
#include "effects/Confetti.h"
#include "effects/Rain.h"
#include "effects/Smoke.h"
#include "game/CustomParticleSystem.h"
#include "game/GameFixture.h"
#include "platform/backend/RenderContext.h"
#include "platform/flint/twod/particles/Particle2D.h"
#include "platform/flint/twod/renderers/BitmapRenderer.h"

namespace skitter_test {
namespace {

using org::flintparticles::twod::renderers::BitmapRenderer;

// Starts the game, then draws its stage headless into a hidden window through a software renderer.
// The RenderContext counts the geometry calls of each draw.
class EffectsOverGameTest : public GameFixture {
protected:
    static constexpr int W = 1024;
    static constexpr int H = 768;

    void SetUp() override {
        GameFixture::SetUp();
        startGame();
        // The video subsystem has to be up before SDL_CreateWindow can succeed.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("effects render test", 0, 0, W, H, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        // ctx is built on renderer_, so TearDown releases it before destroying the renderer.
        ctx = std::make_unique<platform::backend::RenderContext>(renderer_);
        frame();
    }

    void TearDown() override {
        ctx.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        GameFixture::TearDown();
    }

    // Draws the stage; returns the geometry calls it took.
    int draw() {
        // Resetting the counters makes the returned count cover this one draw only.
        ctx->resetCounters();
        ctx->renderStage(rt().stage());
        return ctx->geometryCalls();
    }

    // The draw calls the effect adds to the scene.
    int callsOf(flash::display::DisplayObject& effect) {
        // The effect is drawn once hidden and once shown, and the counts are subtracted. For
        // example, 12 calls without and 14 with gives 2. The effect is left visible afterwards.
        effect.visible = false;
        const int without = draw();
        effect.visible = true;
        return draw() - without;
    }

    // Saves the last drawing as build/render/<name>.png; returns how many of
    // its pixels differ from the scene drawn without the effect.
    int shot(const std::string& name, flash::display::DisplayObject& effect) {
        // Pixels are read straight after each draw, before the next draw replaces them.
        effect.visible = false;
        draw();
        const auto plain = pixels();
        effect.visible = true;
        draw();
        auto withEffect = pixels();
        std::filesystem::path dir = std::filesystem::path(SKITTER_BINARY_DIR) / "render";
        std::filesystem::create_directories(dir);
        // The surface borrows withEffect's buffer without copying it, so it has to be freed while
        // that vector is still alive. It is, two lines later.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(withEffect.data(), W, H, 32, W * 4, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, (dir / (name + ".png")).c_str());
        SDL_FreeSurface(s);
        int changed = 0;
        // This counts whole ARGB pixels that differ, not single channels.
        for (std::size_t i = 0; i < plain.size(); ++i) changed += plain[i] != withEffect[i] ? 1 : 0;
        return changed;
    }

    std::shared_ptr<BitmapRenderer> rendererOn(flash::display::Sprite& parent) {
        // The renderer gets a 1024×768 canvas and is added under the given parent.
        auto r = std::make_shared<BitmapRenderer>(flash::geom::Rectangle(0, 0, 1024, 768));
        parent.addChild(r);
        return r;
    }

    std::unique_ptr<platform::backend::RenderContext> ctx;

private:
    // Reads the whole target as ARGB8888, with a pitch of W × 4 bytes per row.
    std::vector<std::uint32_t> pixels() {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(W) * H);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), W * 4);
        return out;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(EffectsOverGameTest, TheLayersConfettiFallsOverTheWholeDesignArea) {
    auto& layer = *game->EFFECT_01;
    // Because the layer is the last child, it draws over the rest of the game.
    ASSERT_EQ(game->getChildAt(game->numChildren() - 1).get(), &layer) << "the topmost child";
    ASSERT_EQ(layer.numChildren(), 0);
    // testFlinthx puts a single BitmapRenderer on the layer, holding two running confetti emitters
    // at (0, 0).
    layer.testFlinthx();

    ASSERT_EQ(layer.numChildren(), 1);
    auto renderer = std::dynamic_pointer_cast<BitmapRenderer>(layer.getChildAt(0));
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->canvas.width, 1024);
    EXPECT_EQ(renderer->canvas.height, 768);
    EXPECT_FALSE(renderer->smoothing);
    const auto& emitters = renderer->get_emitters().arr();
    ASSERT_EQ(emitters.size(), 2u);
    for (const auto& e : emitters) {
        auto confetti = std::dynamic_pointer_cast<effects::Confetti>(
            e.asRef<org::flintparticles::common::emitters::Emitter>());
        ASSERT_TRUE(confetti);
        EXPECT_TRUE(confetti->get_running());
        EXPECT_EQ(confetti->x, 0);
        EXPECT_EQ(confetti->y, 0);
    }

    wait(2500);
    std::size_t alive = 0;
    std::set<flash::display::BitmapData*> seen;
    for (const auto& e : emitters) {
        for (const auto& p : e.asRef<org::flintparticles::common::emitters::Emitter>()->particles) {
            ++alive;
            auto sprite = std::dynamic_pointer_cast<flash::display::Sprite>(p->image);
            // Each confetti particle's image is a Sprite whose first child is a Bitmap. Gathering
            // their bitmap data shows that the two emitters use rs2 and rs3.
            seen.insert(std::static_pointer_cast<flash::display::Bitmap>(sprite->getChildAt(0))->bitmapData.get());
        }
    }
    EXPECT_GE(alive, 10u);
    EXPECT_EQ(seen, (std::set<flash::display::BitmapData*>{
                        openfl::Assets::getBitmapData("img/particles/rs2.png").get(),
                        openfl::Assets::getBitmapData("img/particles/rs3.png").get()}));
    // One geometry call per distinct picture, so two for the two confetti emitters.
    EXPECT_EQ(callsOf(layer), 2) << "one call per confetti picture";
    EXPECT_GT(shot("effects_confetti", layer), 500);

    // The layer's own update and resize change nothing.
    const auto before = alive;
    // No frame runs between these calls, so an unchanged particle count shows that neither call
    // adds or removes particles.
    layer.update();
    layer.resize();
    EXPECT_EQ(layer.numChildren(), 1);
    std::size_t after = 0;
    for (const auto& e : emitters) after += e.asRef<org::flintparticles::common::emitters::Emitter>()->particles.size();
    EXPECT_EQ(after, before);
}

TEST_F(EffectsOverGameTest, SmokeRisesFromTheGround) {
    auto renderer = rendererOn(*game->EFFECT_01);
    auto smoke = std::make_shared<effects::Smoke>();
    // (512, 700) puts the emitter near the bottom middle of the 1024×768 stage.
    smoke->x = 512;
    smoke->y = 700;
    renderer->addEmitter(smoke);
    smoke->start();
    wait(12000);
    EXPECT_GT(smoke->particles.size(), 100u);
    // A single call even with over 100 puffs alive.
    EXPECT_EQ(callsOf(*renderer), 1) << "every puff shares one picture";
    EXPECT_GT(shot("effects_smoke", *renderer), 2000);
}

TEST_F(EffectsOverGameTest, RainPoursAroundItsDisc) {
    auto renderer = rendererOn(*game->EFFECT_01);
    // The rain's rectangle is 670 x 420 of the renderer's units: put it mid-screen.
    renderer->x = 180;
    renderer->y = 150;
    auto rain = std::make_shared<effects::Rain>();
    renderer->addEmitter(rain);
    rain->start();
    wait(2000);
    EXPECT_GT(rain->particles.size(), 300u);
    // The drops carry no image, and they still cost exactly one call.
    EXPECT_EQ(callsOf(*renderer), 1) << "drops without an image: one call of dots";
    EXPECT_GT(shot("effects_rain", *renderer), 1000);
}

TEST_F(EffectsOverGameTest, SixtyBatchedParticlesInOneCall) {
    auto sprite = std::make_shared<effects::BitmapDumpBitsNative>();
    game->EFFECT_01->addChild(sprite);
    // Before any update, graphics is empty, so the sprite adds no calls.
    EXPECT_EQ(callsOf(*sprite), 0) << "nothing before the first update";
    for (int i = 0; i < 40; ++i) {
        sprite->update();
        // Each update is followed by a game frame, so the sprite's drawing is rendered between
        // steps.
        frame();
    }
    // After 40 updates, all 60 particles still cost one call.
    EXPECT_EQ(callsOf(*sprite), 1);
    EXPECT_GT(shot("effects_batched", *sprite), 5000);
}

}  // namespace
}  // namespace skitter_test
