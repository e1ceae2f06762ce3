// The sound manager: the eight sounds by id, and the sound switch.
#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/SoundManager.h"
#include "platform/flash/media/Sound.h"
#include "platform/openfl/Assets.h"
#include "platform/render/RenderFixture.h"

namespace skitter_test {
namespace {

namespace tw = com::quillonworks::tumblewing;
using flash::media::SoundLog;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the asset cache so that initialize loads each sound again for this test.
        openfl::Assets::clearCache();
        tw::Game::SOUND_GAME = true;
        tw::SoundManager::initialize();
        // Clears the log so that only entries from the test body are counted.
        SoundLog::entries().clear();
    }
    // Sound is a static shared across tests, so it is turned back on even if a test turned it off.
    void TearDown() override { tw::Game::SOUND_GAME = true; }

    AssetFolder assets;
};

TEST_F(SoundManagerTest, InitializeLoadsEachIdFromItsOggFile) {
    const std::vector<std::string> ids = {"buttons", "cheer", "cheering_crowd", "crash",
                                          "flap",    "ouch",  "smash",          "success"};
    ASSERT_NE(tw::SoundManager::sounds, nullptr);
    // The map holds exactly these eight ids and no others.
    ASSERT_EQ(tw::SoundManager::sounds->size(), ids.size());
    for (const auto& id : ids) {
        ASSERT_TRUE(tw::SoundManager::sounds->at(id)) << id;
        EXPECT_EQ(tw::SoundManager::sounds->at(id)->path(), "sounds/" + id + ".ogg");
    }
    auto before = tw::SoundManager::sounds;
    tw::SoundManager::initialize();
    // Compares pointers, so a second initialize replaces the map instead of refilling it.
    EXPECT_NE(tw::SoundManager::sounds, before);  // a new map
}

TEST_F(SoundManagerTest, PlaysOnlyWhileSoundIsOnAndOverlapsItself) {
    tw::SoundManager::playSound("flap");
    // Playing the same id twice logs it twice, so plays are not merged.
    tw::SoundManager::playSound("flap");
    EXPECT_EQ(SoundLog::entries(), (std::vector<std::string>{"sounds/flap.ogg", "sounds/flap.ogg"}));

    tw::Game::SOUND_GAME = false;
    // With sound off the call logs nothing and the size stays at 2.
    tw::SoundManager::playSound("crash");
    EXPECT_EQ(SoundLog::entries().size(), 2u);

    tw::Game::SOUND_GAME = true;
    tw::SoundManager::playSound("crash");
    EXPECT_EQ(SoundLog::entries().back(), "sounds/crash.ogg");
    tw::SoundManager::playSound("no such id");  // finds nothing, plays nothing
    EXPECT_EQ(SoundLog::entries().size(), 3u);
}

}  // namespace
}  // namespace skitter_test
