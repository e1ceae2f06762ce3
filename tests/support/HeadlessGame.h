#pragma once
// Starts the real game the way the program does (Main.main on the stage),
// without a window, on a clock the caller steps. Shared by the game tests
// and the benchmarks.

#include <memory>

#include "app/Main.h"
#include "game/Game.h"
#include "game/Player.h"
#include "platform/flash/Lib.h"
#include "platform/haxe/Math.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "utils/CustomConfig.h"
#include "utils/Localer.h"

namespace skitter_test {

// Expects the assets in the working directory and XDG_DATA_HOME set; returns
// the controller (null when start-up did not create one).
inline com::quillonworks::tumblewing::Game* startHeadlessGame(std::shared_ptr<platform::Clock> clock,
                                                             int width = 1024, int height = 768) {
    namespace tw = com::quillonworks::tumblewing;
    // Every static service starts afresh, as in a new process.
    tw::Game::resetStatics();
    utils::CustomConfig::dropInstance();
    utils::Localer::resetStatics();
    tw::Player::so = nullptr;
    flash::Lib::setPackage("Build", "SkitterBirdHD", "com.quillonworks.TumbleWing", "1.0.0");
    platform::Runtime::get().reset(width, height, 63, std::move(clock));
    tw::Main::main();
    for (const auto& child : flash::Lib::current()->children()) {
        if (auto* main = dynamic_cast<tw::Main*>(child.get())) {
            for (const auto& c : main->children()) {
                if (auto* g = dynamic_cast<tw::Game*>(c.get())) return g;
            }
        }
    }
    return nullptr;
}

}  // namespace skitter_test
