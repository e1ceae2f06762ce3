// The effects' cost on a whole frame of the real game, headless on the
// software renderer: the game's first screen as the program shows it, then
// the same frame with the effects layer's two confetti emitters running and
// the 60-particle batched sprite updated and drawn. Both are timed
// alternately in one run so their ratio comes from the same conditions. The
// kit's own step is measured apart on a rain of a thousand drops a second.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/Main.h"
#include "effects/BitmapDumpBitsNative.h"
#include "effects/Rain.h"
#include "game/CustomParticleSystem.h"
#include "game/Game.h"
#include "game/Player.h"
#include "platform/backend/RenderContext.h"
#include "platform/flash/Lib.h"
#include "platform/haxe/Math.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "utils/CustomConfig.h"
#include "utils/Localer.h"

namespace {

namespace tw = com::quillonworks::tumblewing;

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr double FRAME_MS = 1000.0 / 63.0;

class GameScene {
public:
    GameScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        // A private store folder, and the build folder (which holds the assets) to read from.
        dataHome = std::filesystem::temp_directory_path() / ("skitter-effects-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataHome);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        std::filesystem::current_path(SKITTER_BINARY_DIR);

        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("effects bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!window || !renderer) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
        ctx = std::make_unique<platform::backend::RenderContext>(renderer);

        haxe::Math::reseed(1);
        tw::Game::resetStatics();
        utils::CustomConfig::dropInstance();
        utils::Localer::resetStatics();
        tw::Player::so = nullptr;
        flash::Lib::setPackage("Build", "SkitterBirdHD", "com.quillonworks.TumbleWing", "1.0.0");
        platform::Runtime::get().reset(WIDTH, HEIGHT, 63, clock);
        tw::Main::main();
        for (const auto& child : flash::Lib::current()->children()) {
            if (auto* main = dynamic_cast<tw::Main*>(child.get())) {
                for (const auto& c : main->children()) {
                    if (auto* g = dynamic_cast<tw::Game*>(c.get())) game = g;
                }
            }
        }
        if (!game) throw std::runtime_error("the game did not start");

        // The effects, built as the layer and the sprite build them.
        layer = game->EFFECT_01;
        layer->testFlinthx();
        batched = std::make_shared<effects::BitmapDumpBitsNative>();
        layer->addChild(batched);
        // Two seconds in: the confetti has reached its steady count.
        for (int i = 0; i < 126; ++i) frame(true);
    }
    ~GameScene() {
        ctx.reset();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        std::error_code ec;
        std::filesystem::remove_all(dataHome, ec);
    }

    // One frame: the clock, the runtime's frame (events, timers, the game's
    // and the emitters' enterFrame), the sprite's update, drawing, present.
    // Without effects the layer is hidden and the sprite is not updated
    // (the emitters still step: their step is measured apart).
    void frame(bool effects) {
        layer->visible = effects;
        clock->advance(FRAME_MS);
        platform::Runtime::get().frame();
        if (effects) batched->update();
        ctx->renderStage(platform::Runtime::get().stage());
        SDL_RenderPresent(renderer);
    }

    std::filesystem::path dataHome;
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::backend::RenderContext> ctx;
    tw::Game* game = nullptr;
    std::shared_ptr<tw::CustomParticleSystem> layer;
    std::shared_ptr<effects::BitmapDumpBitsNative> batched;
};

GameScene& scene() {
    static GameScene s;
    return s;
}

void BM_GameFrame(benchmark::State& state) {
    GameScene& s = scene();
    s.ctx->resetCounters();
    for (auto _ : state) s.frame(false);
    state.counters["geometry_calls_per_frame"] =
        benchmark::Counter(s.ctx->geometryCalls(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);

void BM_GameFrameWithEffects(benchmark::State& state) {
    GameScene& s = scene();
    s.ctx->resetCounters();
    for (auto _ : state) s.frame(true);
    state.counters["geometry_calls_per_frame"] =
        benchmark::Counter(s.ctx->geometryCalls(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameFrameWithEffects)->Unit(benchmark::kMillisecond);

void BM_EffectsOverGameFrame(benchmark::State& state) {
    GameScene& s = scene();
    using clock = std::chrono::steady_clock;
    double plainMs = 0, effectsMs = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        s.frame(false);
        auto t1 = clock::now();
        s.frame(true);
        auto t2 = clock::now();
        plainMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        effectsMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = plainMs / n;
    state.counters["with_effects_ms"] = effectsMs / n;
    state.counters["ratio"] = plainMs > 0 ? effectsMs / plainMs : 0;
    state.counters["budget_ms"] = FRAME_MS;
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

}  // namespace
