#pragma once
// The game-over panel and the high-score screen as the controller builds
// them, without the rest of the scene: a Game whose start-up chain is
// switched off, one tile layer over a generated atlas of known frame sizes,
// fixed texts and a fresh player record per test. The controller sits at the
// stage origin, unscaled, so design and stage coordinates coincide.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/Game.h"
#include "game/Player.h"
#include "platform/aze/display/TileLayer.h"
#include "platform/flash/display/Bitmap.h"
#include "platform/flash/media/Sound.h"
#include "platform/runtime/Runtime.h"
#include "support/ReleaseWorld.h"
#include "utils/Localer.h"

namespace skitter_test {

namespace tw = com::quillonworks::tumblewing;

// The controller with its start-up chain (configuration, texts, whole scene)
// left out: the tests build only the parts under test.
class ScreensGame : public tw::Game {
public:
    void gotoGame(flash::events::Event*) override {}
};

// Frame sizes the layout expectations below are worked out from.
inline const char* const SCREENS_ATLAS = R"(<TextureAtlas imagePath="atlas.png">
  <SubTexture name="plane1" x="0" y="0" width="1024" height="768"/>
  <SubTexture name="button_big" x="0" y="0" width="580" height="290"/>
  <SubTexture name="trophy_bronze" x="0" y="0" width="110" height="130"/>
  <SubTexture name="trophy_silver" x="0" y="0" width="110" height="130"/>
  <SubTexture name="trophy_gold" x="0" y="0" width="110" height="130"/>
  <SubTexture name="back_text_input" x="0" y="0" width="440" height="80"/>
  <SubTexture name="button_small_play" x="0" y="0" width="200" height="100"/>
  <SubTexture name="button_small_play_oval" x="0" y="0" width="200" height="100"/>
  <SubTexture name="button_small_play_2" x="0" y="0" width="200" height="100"/>
  <SubTexture name="button_small_scores" x="0" y="0" width="200" height="100"/>
  <SubTexture name="logo" x="0" y="0" width="700" height="170"/>
  <SubTexture name="rorar_big_anim0000" x="0" y="0" width="330" height="240"/>
  <SubTexture name="rorar_big_anim0001" x="0" y="0" width="330" height="240"/>
  <SubTexture name="rorar_big_anim0002" x="0" y="0" width="330" height="240"/>
  <SubTexture name="rorar_big_anim0003" x="0" y="0" width="330" height="240"/>
</TextureAtlas>)";

class ScreensFixture : public ::testing::Test {
protected:
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<ScreensGame> game;

    void SetUp() override {
        static int n = 0;
        dataHome_ = std::filesystem::temp_directory_path() /
                    ("skitter-screens-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dataHome_);
        std::filesystem::create_directories(dataHome_);
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldDataHome_ = old;
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);

        platform::Runtime::get().reset(1024, 768, 63, clock);
        tw::Game::resetStatics();
        tw::Player::so = nullptr;
        tw::Player::init();
        utils::Localer::resetStatics();
        utils::Localer::LOCALES_STRING = std::make_shared<utils::Localer::TextMap>(utils::Localer::TextMap{
            {"score", "Score"},
            {"best", "Best"},
            {"trophy", "Trophy"},
            {"game_over", "Game over"},
            {"high_scores_enter_name", "New record!"},
            {"player_name", "Your name"},
            {"high_scores", "High scores"},
            {"classic", "Classic"},
            {"advanced", "Advanced"},
        });
        flash::media::SoundLog::entries().clear();

        game = std::make_shared<ScreensGame>();
        platform::Runtime::get().root()->addChild(game);
        auto sheet = std::make_shared<aze::display::SparrowTilesheet>(
            std::make_shared<flash::display::BitmapData>(1024, 768), SCREENS_ATLAS);
        game->gameLayersSpr = std::make_shared<aze::display::TileLayer>(sheet);
        game->addChild(game->gameLayersSpr->view);
        game->plane1 = std::make_shared<aze::display::TileSprite>(*game->gameLayersSpr, "plane1");
        game->plane1->x = 512;
        game->plane1->y = 384;
        game->gameLayersSpr->addChild(game->plane1);
    }

    void TearDown() override {
        // Pending calls may point into this test's objects.
        platform::Runtime::get().scheduler().clear();
        game.reset();
        releaseWorld();
        tw::Player::so = nullptr;
        utils::Localer::resetStatics();
        if (oldDataHome_.empty()) {
            unsetenv("XDG_DATA_HOME");
        } else {
            setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
        }
        std::error_code ec;
        std::filesystem::remove_all(dataHome_, ec);
    }

    // The last run as the frame loop leaves it in the record.
    static void lastRun(const std::string& mode, int score) {
        tw::Game::CURREN_GAME = mode;
        if (mode == "advanced") {
            tw::Player::saveAdvancedScore(score);
        } else {
            tw::Player::saveClassicScore(score);
        }
    }

    static int soundsPlayed(const std::string& id) {
        int count = 0;
        for (const auto& path : flash::media::SoundLog::entries()) count += path == "sounds/" + id + ".ogg";
        return count;
    }

    platform::Runtime& rt() { return platform::Runtime::get(); }

private:
    std::filesystem::path dataHome_;
    std::string oldDataHome_;
};

}  // namespace skitter_test
