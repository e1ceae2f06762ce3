// Sound effects through the mixer: overlapping plays, the play record, and
// a clear failure for a file that is not there.
#include <gtest/gtest.h>

#include "platform/flash/media/Sound.h"
#include "platform/render/RenderFixture.h"

namespace skitter_test {
namespace {

using flash::media::Sound;
using flash::media::SoundLog;

TEST(SoundTest, EveryPlayStartsItsOwnPlaybackAndIsRecorded) {
    auto dir = makeTempDir("skitter-sound");
    writeWav(dir / "beep.ogg");
    auto sound = Sound::load((dir / "beep.ogg").string());
    SoundLog::entries().clear();

    auto first = sound->play();
    auto second = sound->play();
    EXPECT_EQ(sound->playCount(), 2);
    EXPECT_EQ(SoundLog::entries(), (std::vector<std::string>{sound->path(), sound->path()}));
    // With a device (the dummy driver plays in real time) both play at once.
    if (first->channel() >= 0) {
        EXPECT_NE(first->channel(), second->channel());
    }
    first->stop();
    second->stop();
    std::filesystem::remove_all(dir);
}

TEST(SoundTest, AMissingFileIsAnErrorThatNamesIt) {
    try {
        Sound::load("no/such/sound.ogg");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/sound.ogg"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace skitter_test
