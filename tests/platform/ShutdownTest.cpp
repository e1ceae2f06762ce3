// Letting go of what the platform opened: fonts, sounds and the mixer, the
// runtime's world, and the whole layer at once; each opens again on its next
// use. The sanitizer build's leak check at the end of the test run shows
// nothing was kept; these show that nothing released is used afterwards.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "game/GameFixture.h"
#include "platform/backend/Fonts.h"
#include "platform/backend/Shutdown.h"
#include "platform/flash/display/Sprite.h"
#include "platform/flash/media/Sound.h"
#include "platform/haxe/Timer.h"
#include "platform/render/RenderFixture.h"
#include "platform/runtime/Runtime.h"
#include "screens/CustomButton.h"
#include "screens/GameOverUI.h"

namespace skitter_test {
namespace {

using flash::media::Sound;
using flash::media::SoundLog;

TEST(Shutdown, ClosedFontsOpenAgainAndMeasureTheSame) {
    const std::string path = gameFontFile();
    const auto before = platform::backend::measureText(path, 30, "Skitter\nBird");
    ASSERT_GT(before.width, 0);

    platform::backend::closeFonts();
    EXPECT_EQ(TTF_WasInit(), 0);

    const auto after = platform::backend::measureText(path, 30, "Skitter\nBird");
    EXPECT_NE(TTF_WasInit(), 0);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
}

TEST(Shutdown, SoundsOutliveTheMixerSilentlyAndPlayAgainOnceItReopens) {
    auto dir = makeTempDir("skitter-shutdown");
    writeWav(dir / "a.ogg");
    writeWav(dir / "b.ogg");
    auto kept = Sound::load((dir / "a.ogg").string());
    auto dropped = Sound::load((dir / "b.ogg").string());

    flash::media::closeAudio();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // Freed with the mixer closed: its sample must not go through the mixer.
    dropped.reset();
    // Counted and logged, but nothing plays and stopping it is harmless.
    SoundLog::entries().clear();
    auto channel = kept->play();
    EXPECT_EQ(channel->channel(), -1);
    channel->stop();
    EXPECT_EQ(kept->playCount(), 1);
    EXPECT_EQ(SoundLog::entries().size(), 1u);

    // The next load opens the mixer again; with the dummy device it plays.
    auto fresh = Sound::load((dir / "b.ogg").string());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    auto playing = fresh->play();
    EXPECT_GE(playing->channel(), 0);
    playing->stop();
    std::filesystem::remove_all(dir);
}

TEST(Shutdown, TheSoundLogRecordsOnlyWhileTurnedOn) {
    auto dir = makeTempDir("skitter-shutdown");
    writeWav(dir / "a.ogg");
    auto sound = Sound::load((dir / "a.ogg").string());
    ASSERT_TRUE(SoundLog::recording());  // the test entry turns it on
    sound->play();

    SoundLog::setRecording(false);  // as in the game
    EXPECT_TRUE(SoundLog::entries().empty());
    sound->play();
    sound->play();
    EXPECT_TRUE(SoundLog::entries().empty());
    EXPECT_EQ(sound->playCount(), 3);

    SoundLog::setRecording(true);
    sound->play();
    EXPECT_EQ(SoundLog::entries(), (std::vector<std::string>{sound->path()}));
    std::filesystem::remove_all(dir);
}

TEST(Shutdown, TheRuntimeLetsGoOfItsStageAndPendingCalls) {
    auto& rt = platform::Runtime::get();
    rt.reset(200, 100, 63, std::make_shared<platform::ManualClock>());
    auto sprite = std::make_shared<flash::display::Sprite>();
    rt.root()->addChild(sprite);
    auto held = std::make_shared<int>(7);
    bool called = false;
    haxe::Timer::delay([held, &called] { called = true; }, 10);
    std::weak_ptr<flash::display::Sprite> onStage = sprite;
    std::weak_ptr<flash::display::Stage> stage = rt.stagePtr();
    std::weak_ptr<int> capture = held;
    sprite.reset();
    held.reset();

    rt.shutdown();
    EXPECT_TRUE(onStage.expired());
    EXPECT_TRUE(stage.expired());
    EXPECT_TRUE(capture.expired());

    // A new world works as before, and the old call never comes.
    auto clock = std::make_shared<platform::ManualClock>();
    rt.reset(200, 100, 63, clock);
    clock->advance(50);
    rt.frame();
    EXPECT_FALSE(called);
    EXPECT_EQ(rt.stage().stageWidth(), 200);
}

// The whole layer released mid-process, as at exit, then the game started
// again on it: fonts, sounds and text open afresh.
class ShutdownGame : public GameFixture {};

TEST_F(ShutdownGame, TheGameStartsAgainAfterTheWholeLayerWasReleased) {
    startGame();
    frame(3);
    platform::backend::shutdown();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(TTF_WasInit(), 0);

    startGame();
    frame(3);
    clickTile(game->gameOverStone->_startGame->_tSprite);
    frame(3);
    EXPECT_EQ(soundsPlayed("buttons"), 1);
    EXPECT_TRUE(game->classicRun->_tSprite->visible);
}

}  // namespace
}  // namespace skitter_test
