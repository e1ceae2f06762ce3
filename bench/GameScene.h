#pragma once
// The real game, started headless on the software renderer, for the
// benchmarks: a whole frame is the runtime's frame (events, timers, the
// game's update, the emitters) plus drawing the stage and presenting it.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "game/CustomParticleSystem.h"
#include "game/Game.h"
#include "platform/backend/RenderContext.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "support/HeadlessGame.h"

namespace skitter_bench {

class GameScene {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;
    static constexpr double FRAME_MS = 1000.0 / 63.0;

    // `store`, when given, is the save file the game finds at start.
    explicit GameScene(const std::string& store = "") {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        // A private store folder, and the build folder (which holds the assets) to read from.
        dataHome = std::filesystem::temp_directory_path() / ("skitter-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataHome);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        if (!store.empty()) {
            std::filesystem::create_directories(dataHome / "Build" / "SkitterBirdHD");
            std::ofstream(dataHome / "Build" / "SkitterBirdHD" / "durer_uve.sol", std::ios::binary) << store;
        }
        std::filesystem::current_path(SKITTER_BINARY_DIR);

        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!window || !renderer) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
        ctx = std::make_unique<platform::backend::RenderContext>(renderer);

        haxe::Math::reseed(1);
        game = skitter_test::startHeadlessGame(clock, WIDTH, HEIGHT);
        if (!game) throw std::runtime_error("the game did not start");
    }
    ~GameScene() {
        ctx.reset();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        std::error_code ec;
        std::filesystem::remove_all(dataHome, ec);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    void frame() {
        clock->advance(FRAME_MS);
        platform::Runtime::get().frame();
        ctx->renderStage(platform::Runtime::get().stage());
        SDL_RenderPresent(renderer);
    }

    std::filesystem::path dataHome;
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::backend::RenderContext> ctx;
    com::quillonworks::tumblewing::Game* game = nullptr;
};

}  // namespace skitter_bench
