// The tile kit without a screen: reading the atlas, frames of clips,
// animation by elapsed time, and what a render prepares.
#include <gtest/gtest.h>

#include "platform/aze/display/TileLayer.h"
#include "platform/render/RenderFixture.h"

namespace skitter_test {
namespace {

using aze::display::SparrowTilesheet;
using aze::display::TileClip;
using aze::display::TileGroup;
using aze::display::TileLayer;
using aze::display::TileSprite;

// Makes a blank bitmap, 128 x 64 by default, to stand in for the atlas image; the atlas checks
// measure frames against its width and height.
std::shared_ptr<flash::display::BitmapData> image(int w = 128, int h = 64) {
    return std::make_shared<flash::display::BitmapData>(w, h);
}

TEST(SparrowTilesheetTest, BrokenAtlasesFailWithAClearMessage) {
    struct Case {
        const char* name;
        std::shared_ptr<flash::display::BitmapData> image;
        std::string xml;
        const char* mentions;
    };
    // The "no image" case pairs a null image with the valid test atlas, so only the image can fail
    // it; "outside the image" fails because x 100 plus width 40 reaches 140, past the default
    // width of 128.
    const std::vector<Case> cases = {
        {"no image", nullptr, TestAtlas::xml(), "image"},
        {"not XML", image(), "<TextureAtlas><SubTexture name=", "not valid XML"},
        {"empty text", image(), "", "not valid XML"},
        {"other root", image(), "<Atlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></Atlas>",
         "TextureAtlas"},
        {"no frames", image(), "<TextureAtlas/>", "no SubTexture"},
        {"missing size", image(), "<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"4\"/></TextureAtlas>",
         "\"a\" has no height"},
        {"outside the image", image(),
         "<TextureAtlas><SubTexture name=\"big\" x=\"100\" y=\"0\" width=\"40\" height=\"4\"/></TextureAtlas>",
         "\"big\" lies outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SparrowTilesheet sheet(c.image, c.xml);
            // Runs only when the constructor returns; ADD_FAILURE records the failure without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            // rfind with a start position of 0 can only match at the very beginning, so this
            // checks that the message starts with the prefix.
            EXPECT_EQ(what.rfind("Cannot read the texture atlas: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
}

// clipFrames returns indices into frames(), not names, so each index is looked up to check it
// resolves to clip0000, clip0001 and clip0002 in that order.
TEST(SparrowTilesheetTest, ClipFramesFollowTheirIndexNotTheListOrder) {
    SparrowTilesheet sheet(image(), TestAtlas::xml());
    auto frames = sheet.clipFrames("clip");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(sheet.frames()[frames[0]].name, "clip0000");
    EXPECT_EQ(sheet.frames()[frames[1]].name, "clip0001");
    EXPECT_EQ(sheet.frames()[frames[2]].name, "clip0002");
    // A plain frame is a clip of one; a prefix that only begins other names matches nothing.
    EXPECT_EQ(sheet.clipFrames("white"), std::vector<int>{sheet.frameIndex("white")});
    EXPECT_THROW(sheet.clipFrames("cli"), std::runtime_error);
    EXPECT_THROW(sheet.frameIndex("nothing"), std::runtime_error);
}

TEST(SparrowTilesheetTest, TextureScaleShrinksFrameSizes) {
    // The third argument divides frame sizes: "btn" is 60 x 30 at scale one, so at 2 it measures
    // 30 x 15.
    SparrowTilesheet sheet(image(), TestAtlas::xml(), 2);
    auto size = sheet.frameSize(sheet.frameIndex("btn"));
    EXPECT_DOUBLE_EQ(size.width, 30);
    EXPECT_DOUBLE_EQ(size.height, 15);
}

// gtest builds the fixture before it calls SetUp, so the layer and its tilesheet already exist
// when the runtime is reset with the manual clock.
class TileKitTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Runtime::get().reset(400, 300, 63, clock); }
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    TileLayer layer{std::make_shared<SparrowTilesheet>(image(), TestAtlas::xml())};
};

TEST_F(TileKitTest, SpritesStartAtScaleOneWithTheirFrameSize) {
    TileSprite t(layer, "btn");
    EXPECT_DOUBLE_EQ(t.size.width, 60);
    EXPECT_DOUBLE_EQ(t.size.height, 30);
    EXPECT_DOUBLE_EQ(t._scaleX, 1);
    EXPECT_DOUBLE_EQ(t._scaleY, 1);
    EXPECT_EQ(t.layer, &layer);
    // An unknown frame name fails as soon as the sprite is built, not later at render time.
    EXPECT_THROW(TileSprite(layer, "nothing"), std::runtime_error);
}

TEST_F(TileKitTest, ClipsPlayAtEighteenFramesASecondAndLoop) {
    auto clip = std::make_shared<TileClip>(layer, "clip");
    layer.addChild(clip);
    EXPECT_EQ(clip->get_totalFrames(), 3);
    EXPECT_TRUE(clip->animated);
    EXPECT_DOUBLE_EQ(clip->fps, 18);

    // elapsed is the milliseconds passed to one render, and the times add up: 50, 60, 116, 176 and
    // 287 ms give frames 0, 1, 2, then 0 (176 - 166.7 = 9.3) and 2 (287 - 166.7 = 120.3, past the
    // 111.1 boundary).
    struct Step {
        int elapsed;
        int frame;
    };
    // 1000 / 18 = 55.6 ms a frame; three frames loop every 166.7 ms.
    for (Step s : {Step{50, 0}, Step{10, 1}, Step{56, 2}, Step{60, 0}, Step{111, 2}}) {
        layer.render(s.elapsed);
        EXPECT_EQ(clip->get_currentFrame(), s.frame) << "after " << s.elapsed;
    }
    // The draw list carries the atlas index of the frame shown, not the clip's own frame number.
    EXPECT_EQ(layer.drawList().back().frame, layer.tilesheet->frameIndex("clip0002"));
}

// At 10 fps a frame lasts 100 ms, so a 1000 ms render runs well past three frames: the looping
// clip stopped earlier stays at frame 0, and the one-shot clip holds its last frame and stops
// animating.
TEST_F(TileKitTest, StoppedAndOneShotClipsHoldTheirFrame) {
    auto stopped = std::make_shared<TileClip>(layer, "clip");
    auto once = std::make_shared<TileClip>(layer, "clip", 10);
    layer.addChild(stopped);
    layer.addChild(once);
    stopped->stop();
    once->loop = false;
    layer.render(1000);
    EXPECT_EQ(stopped->get_currentFrame(), 0);
    EXPECT_EQ(once->get_currentFrame(), 2);
    EXPECT_FALSE(once->animated);

    stopped->set_currentFrame(1);
    EXPECT_EQ(stopped->frameIndex(), layer.tilesheet->frameIndex("clip0001"));
    // 7 reads back as 2, the last frame; it does not wrap to 7 mod 3 = 1.
    stopped->set_currentFrame(7);
    EXPECT_EQ(stopped->get_currentFrame(), 2);
    stopped->play();
    layer.render(60);  // playing goes on from the frame shown and wraps
    EXPECT_EQ(stopped->get_currentFrame(), 0);
}

// render(0) takes the elapsed time from the runtime's manual clock. The first call only sets the
// starting point.
TEST_F(TileKitTest, RenderWithZeroMeasuresTheClock) {
    auto clip = std::make_shared<TileClip>(layer, "clip", 10);  // 100 ms a frame
    layer.addChild(clip);
    layer.render(0);  // the first render starts the count
    EXPECT_EQ(clip->get_currentFrame(), 0);
    for (int i = 0; i < 8; ++i) {  // 8 x 12.5 ms: the half milliseconds are carried, not lost
        clock->advance(12.5);
        layer.render(0);
    }
    // 8 x 12.5 = 100 ms is exactly one frame at 10 fps.
    EXPECT_EQ(clip->get_currentFrame(), 1);
    clock->advance(99);
    layer.render(0);
    // 199 ms in total is still short of the 200 ms mark, and one more millisecond reaches it, so a
    // frame changes when its time is reached, not after.
    EXPECT_EQ(clip->get_currentFrame(), 1);
    clock->advance(1);
    layer.render(0);
    EXPECT_EQ(clip->get_currentFrame(), 2);
}

// Adding "a" again moves it to the top, so the draw order is white, the grouped sprite, then box;
// the hidden sprite is left out. The group's x of 100 plus the child's 5 gives 105.
TEST_F(TileKitTest, DrawListKeepsOrderAndLeavesOutHiddenTiles) {
    auto a = std::make_shared<TileSprite>(layer, "box");
    auto b = std::make_shared<TileSprite>(layer, "white");
    auto hidden = std::make_shared<TileSprite>(layer, "btn");
    auto group = std::make_shared<TileGroup>(&layer);
    auto inGroup = std::make_shared<TileSprite>(layer, "btn");
    hidden->visible = false;
    group->x = 100;
    inGroup->x = 5;
    inGroup->set_rotation(0.5);
    inGroup->alpha = 0.25;
    group->addChild(inGroup);
    for (auto t : std::vector<std::shared_ptr<aze::display::TileBase>>{a, b, hidden, group}) layer.addChild(t);
    layer.addChild(a);  // added again: moves to the top

    layer.render(1);
    const auto& list = layer.drawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].frame, layer.tilesheet->frameIndex("white"));
    EXPECT_DOUBLE_EQ(list[1].x, 105);
    EXPECT_DOUBLE_EQ(list[1].rotation, 0.5);
    EXPECT_DOUBLE_EQ(list[1].alpha, 0.25);
    EXPECT_EQ(list[2].frame, layer.tilesheet->frameIndex("box"));

    // Hiding the group also leaves out its child, so only white and box remain.
    group->visible = false;
    layer.render(1);
    EXPECT_EQ(layer.drawList().size(), 2u);
}

}  // namespace
}  // namespace skitter_test
