// Whole frames of the real game, headless on the software renderer.
// - The game's first screen as the program shows it, then the same frame with
//   the effects layer's two confetti emitters running and the 60-particle
//   batched sprite updated and drawn, timed alternately so their ratio comes
//   from the same conditions. The kit's own step is measured apart on a rain
//   of a thousand drops a second.
// - A frame of a classic run (update and drawing of the whole scene) beside
//   the floor of the same renderer: clear, one geometry call with as many
//   atlas quads as the scene shows tiles, present.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "effects/BitmapDumpBitsNative.h"
#include "effects/Rain.h"
#include "game/CustomParticleSystem.h"
#include "game/Game.h"
#include "Alternate.h"
#include "GameScene.h"
#include "platform/backend/RenderContext.h"
#include "platform/haxe/Math.h"

namespace {

namespace tw = com::quillonworks::tumblewing;

// The game's first screen with the effects added: the layer's two confetti
// emitters and a 60-particle batched sprite.
class EffectsScene : public skitter_bench::GameScene {
public:
    EffectsScene() {
        // The effects, built as the layer and the sprite build them.
        layer = game->EFFECT_01;
        layer->testFlinthx();
        batched = std::make_shared<effects::BitmapDumpBitsNative>();
        layer->addChild(batched);
        // Two seconds in: the confetti has reached its steady count.
        for (int i = 0; i < 126; ++i) frame(true);
    }

    // Without effects the layer is hidden and the sprite is not updated
    // (the emitters still step: their step is measured apart).
    void frame(bool effects) {
        layer->visible = effects;
        if (effects) batched->update();
        GameScene::frame();
    }

    std::shared_ptr<tw::CustomParticleSystem> layer;
    std::shared_ptr<effects::BitmapDumpBitsNative> batched;
};

EffectsScene& scene() {
    static EffectsScene s;
    return s;
}

void BM_GameFrame(benchmark::State& state) {
    EffectsScene& s = scene();
    s.ctx->resetCounters();
    for (auto _ : state) s.frame(false);
    state.counters["geometry_calls_per_frame"] =
        benchmark::Counter(s.ctx->geometryCalls(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);

void BM_GameFrameWithEffects(benchmark::State& state) {
    EffectsScene& s = scene();
    s.ctx->resetCounters();
    for (auto _ : state) s.frame(true);
    state.counters["geometry_calls_per_frame"] =
        benchmark::Counter(s.ctx->geometryCalls(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameFrameWithEffects)->Unit(benchmark::kMillisecond);

void BM_EffectsOverGameFrame(benchmark::State& state) {
    EffectsScene& s = scene();
    // The ratio reads "with effects / plain": the effects' frame comes first.
    skitter_bench::timeAlternately(state, "with_effects_ms", [&] { s.frame(true); }, "game_ms",
                                   [&] { s.frame(false); });
    state.counters["budget_ms"] = EffectsScene::FRAME_MS;
}
BENCHMARK(BM_EffectsOverGameFrame)->Unit(benchmark::kMillisecond);

// The kit alone: one 1/63 s step of a rain in its steady state (about a
// thousand drops alive: births, five actions each, the deaths).
void BM_RainStep(benchmark::State& state) {
    haxe::Math::reseed(2);
    effects::Rain rain;
    for (int i = 0; i < 3 * 63; ++i) rain.update(1 / 63.0);
    for (auto _ : state) rain.update(1 / 63.0);
    state.counters["particles"] = static_cast<double>(rain.particles.size());
}
BENCHMARK(BM_RainStep)->Unit(benchmark::kMicrosecond);

// A classic run kept going: pipes never hurt and the bird flaps whenever it
// sinks below the middle, so every frame moves the whole scene.
EffectsScene& runningScene() {
    EffectsScene& s = scene();
    static bool started = false;
    if (!started) {
        started = true;
        s.layer->visible = false;
        s.game->toStartGame();
        s.game->startClassicGame();
    }
    return s;
}

void runFrame(EffectsScene& s) {
    s.game->notCollisionToPipesEnabled = true;
    if (s.game->bird->y > 400) s.game->onDown(nullptr);
    s.GameScene::frame();
}

// The floor: the same number of textured quads over the same screen areas,
// in one geometry call, on the same renderer.
void floorFrame(EffectsScene& s) {
    using platform::backend::Vertex;
    auto& layer = *s.game->gameLayersSpr;
    auto& sheet = *layer.tilesheet;
    SDL_Texture* texture = s.ctx->textureFor(*sheet.image(), true);
    const double iw = sheet.image()->width(), ih = sheet.image()->height();
    auto& vertices = s.ctx->scratchVertices();
    auto& indices = s.ctx->scratchIndices();
    vertices.clear();
    indices.clear();
    const auto m = s.game->concatenatedMatrix();
    for (const auto& item : layer.drawList()) {
        const auto& r = sheet.frames()[item.frame].rect;
        auto a = m.transform(item.x - r.width / 2, item.y - r.height / 2);
        auto b = m.transform(item.x + r.width / 2, item.y + r.height / 2);
        const float u0 = r.x / iw, v0 = r.y / ih, u1 = (r.x + r.width) / iw, v1 = (r.y + r.height) / ih;
        int first = static_cast<int>(vertices.size());
        const std::uint8_t alpha = static_cast<std::uint8_t>(item.alpha * 255);
        vertices.push_back({float(a.x), float(a.y), 255, 255, 255, alpha, u0, v0});
        vertices.push_back({float(b.x), float(a.y), 255, 255, 255, alpha, u1, v0});
        vertices.push_back({float(b.x), float(b.y), 255, 255, 255, alpha, u1, v1});
        vertices.push_back({float(a.x), float(b.y), 255, 255, 255, alpha, u0, v1});
        platform::backend::pushQuadIndices(indices, first);
    }
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    s.ctx->drawGeometry(texture, vertices, indices, platform::backend::Blend::Normal);
    SDL_RenderPresent(s.renderer);
}

void BM_GameRunFrame(benchmark::State& state) {
    EffectsScene& s = runningScene();
    s.ctx->resetCounters();
    for (auto _ : state) runFrame(s);
    state.counters["geometry_calls_per_frame"] =
        benchmark::Counter(s.ctx->geometryCalls(), benchmark::Counter::kAvgIterations);
    state.counters["tiles"] = static_cast<double>(s.game->gameLayersSpr->drawList().size());
}
BENCHMARK(BM_GameRunFrame)->Unit(benchmark::kMillisecond);

void BM_GameRunFrameOverFloor(benchmark::State& state) {
    EffectsScene& s = runningScene();
    skitter_bench::timeAlternately(state, "frame_ms", [&] { runFrame(s); }, "floor_ms", [&] { floorFrame(s); });
    state.counters["budget_ms"] = EffectsScene::FRAME_MS;
}
BENCHMARK(BM_GameRunFrameOverFloor)->Unit(benchmark::kMillisecond);

}  // namespace
