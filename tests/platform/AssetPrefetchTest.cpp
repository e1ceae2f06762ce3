// The start-up prefetch: files decoded on worker threads are handed to the
// loaders once, a broken file still raises the loader's own error when it is
// asked for, and the workers stop cleanly whatever was taken. scripts/test
// also runs these under ThreadSanitizer (skitter_prefetch_tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/AssetPrefetch.h"
#include "platform/flash/display/Bitmap.h"
#include "platform/flash/media/Sound.h"
#include "platform/openfl/Assets.h"
#include "platform/render/RenderFixture.h"

namespace skitter_test {
namespace {

using flash::display::BitmapData;
using flash::media::Sound;
using platform::backend::AssetPrefetch;
using Kind = AssetPrefetch::Kind;

class AssetPrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = makeTempDir("skitter-prefetch");
        TestAtlas::write(dir);
        writeWav(dir / "beep.ogg");
        std::ofstream(dir / "broken.png") << "not an image";
        std::ofstream(dir / "broken.ogg") << "not a sound";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string at(const char* name) const { return (dir / name).string(); }
    // The same file as a path relative to the working directory, as the game asks.
    std::string relative(const char* name) const {
        return std::filesystem::relative(dir / name, std::filesystem::current_path()).string();
    }
    std::vector<AssetPrefetch::File> files() const {
        return {{"atlas.png", Kind::Image}, {"broken.png", Kind::Image}, {"missing.png", Kind::Image},
                {"beep.ogg", Kind::Sound},  {"broken.ogg", Kind::Sound}, {"missing.ogg", Kind::Sound}};
    }

    std::filesystem::path dir;
};

// Each take is asked for at once, so it usually waits for its worker.
TEST_F(AssetPrefetchTest, HandsEachDecodedFileOverOnceThroughTheLoaders) {
    auto direct = BitmapData::decode(at("atlas.png"));
    AssetPrefetch prefetch(dir, files());
    ASSERT_EQ(AssetPrefetch::active(), &prefetch);

    auto image = BitmapData::load(at("atlas.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), direct->width());
    EXPECT_EQ(image->pixels(), direct->pixels());
    auto sound = Sound::load(at("beep.ogg"));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->path(), at("beep.ogg"));  // the path it was asked by
    sound->play()->stop();

    // Taken: the next request decodes afresh, a new object.
    EXPECT_FALSE(prefetch.takeImage(at("atlas.png")));
    EXPECT_FALSE(prefetch.takeSound(at("beep.ogg")));
    EXPECT_NE(BitmapData::load(at("atlas.png")), image);
    // Files it never held.
    EXPECT_FALSE(prefetch.takeImage(at("other.png")));
    EXPECT_FALSE(prefetch.takeSound(at("other.ogg")));
}

TEST_F(AssetPrefetchTest, ABrokenFileRaisesTheLoadersOwnErrorWhenAskedFor) {
    struct Case {
        const char* name;
        bool image;
    };
    const Case cases[] = {{"broken.png", true}, {"missing.png", true}, {"broken.ogg", false}, {"missing.ogg", false}};
    auto errorOf = [&](const Case& c) -> std::string {
        try {
            if (c.image) {
                BitmapData::load(relative(c.name));
            } else {
                Sound::load(relative(c.name));
            }
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    };
    std::vector<std::string> withPrefetch;
    {
        AssetPrefetch prefetch(dir, files());
        for (const auto& c : cases) withPrefetch.push_back(errorOf(c));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NE(withPrefetch[i], "no error");
        EXPECT_EQ(withPrefetch[i], errorOf(cases[i]));  // the same text as with no prefetch at all
    }
}

TEST_F(AssetPrefetchTest, AssetIdsRelativeToTheWorkingDirectoryFindTheirFiles) {
    // The tests run in the build folder, which holds the game's assets, as
    // the game's working directory does.
    openfl::Assets::clearCache();
    {
        AssetPrefetch prefetch(std::filesystem::current_path(),
                               {{"img/atlas.png", Kind::Image}, {"sounds/flap.ogg", Kind::Sound}});
        auto atlas = openfl::Assets::getBitmapData("img/atlas.png");
        ASSERT_TRUE(atlas);
        EXPECT_FALSE(prefetch.takeImage("img/atlas.png")) << "the asset loader did not take it";
        EXPECT_TRUE(openfl::Assets::getSound("sounds/flap.ogg"));
        EXPECT_FALSE(prefetch.takeSound("./sounds/../sounds/flap.ogg")) << "the asset loader did not take it";
    }
    openfl::Assets::clearCache();
}

TEST_F(AssetPrefetchTest, StopsCleanlyWithWorkersBusyOrFilesUntaken) {
    {
        AssetPrefetch busy(dir, files());  // dropped at once, audio never allowed to start
    }
    {
        AssetPrefetch untaken(dir, files());
        untaken.allowAudioStart();
        ASSERT_TRUE(untaken.takeImage(at("atlas.png")));
    }
    EXPECT_EQ(AssetPrefetch::active(), nullptr);
}

}  // namespace
}  // namespace skitter_test
