#pragma once
// The real game, started the way the program starts it (Main.main on the
// stage), with a hand-stepped clock, scripted input and no window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "game/Game.h"
#include "game/Player.h"
#include "platform/flash/Lib.h"
#include "platform/flash/media/Sound.h"
#include "platform/haxe/Math.h"
#include "platform/openfl/Assets.h"
#include "platform/runtime/Runtime.h"
#include "support/HeadlessGame.h"
#include "support/ReleaseWorld.h"
#include "support/TempDataHome.h"

namespace skitter_test {

namespace tw = com::quillonworks::tumblewing;

class GameFixture : public ::testing::Test {
protected:
    static constexpr double FRAME_MS = 1000.0 / 63.0;

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::filesystem::path dataHome;
    tw::Game* game = nullptr;

    void SetUp() override {
        dataHome_ = std::make_unique<TempDataHome>("skitter-game");
        dataHome = dataHome_->root();
        haxe::Math::reseed(12345);
        flash::media::SoundLog::entries().clear();
    }

    void TearDown() override {
        releaseWorld();
        dataHome_.reset();
    }

    // Puts a store file in place before the game starts.
    void writeStore(const std::string& text) {
        auto folder = dataHome / "Build" / "SkitterBirdHD";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "durer_uve.sol", std::ios::binary) << text;
    }

    std::string storeText() const {
        std::ifstream in(dataHome / "Build" / "SkitterBirdHD" / "durer_uve.sol", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Starts the program as its entry does, up to the first screen.
    void startGame() {
        game = startHeadlessGame(clock);
        ASSERT_NE(game, nullptr) << "the controller was not created";
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(FRAME_MS);
            platform::Runtime::get().frame();
        }
    }

    // Frames for the given real time.
    void wait(double ms) { frame(static_cast<int>(ms / FRAME_MS + 0.999)); }

    platform::Runtime& rt() { return platform::Runtime::get(); }

    // A click in the controller's (design) coordinates.
    void clickAt(double designX, double designY) {
        auto p = game->localToGlobal({designX, designY});
        rt().click(p.x, p.y);
    }
    template <class Tile>
    void clickTile(const Tile& tile) {
        clickAt(tile->x, tile->y);
    }
    void pressKey(int code, bool ctrl = false) {
        rt().keyDown(code, ctrl);
        rt().keyUp(code, ctrl);
    }

    int soundsPlayed(const std::string& id) const {
        int n = 0;
        for (const auto& path : flash::media::SoundLog::entries()) {
            if (path == "sounds/" + id + ".ogg") ++n;
        }
        return n;
    }

private:
    std::unique_ptr<TempDataHome> dataHome_;
};

}  // namespace skitter_test
