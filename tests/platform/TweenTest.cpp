#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/aze/display/TileLayer.h"
#include "platform/flash/display/Sprite.h"
#include "platform/motion/Actuate.h"
#include "platform/motion/easing/Quad.h"
#include "platform/runtime/Runtime.h"

namespace {

using aze::display::TileSprite;
using motion::Actuate;
namespace easing = motion::easing;

// One 64x64 frame is all a tile needs to be tweened.
std::shared_ptr<aze::display::TileLayer> tinyLayer() {
    auto image = std::make_shared<flash::display::BitmapData>(64, 64);
    auto sheet = std::make_shared<aze::display::SparrowTilesheet>(
        image, R"(<TextureAtlas imagePath="a.png"><SubTexture name="dot" x="0" y="0" width="64" height="64"/></TextureAtlas>)");
    return std::make_shared<aze::display::TileLayer>(sheet);
}

struct Tweens : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<aze::display::TileLayer> layer = tinyLayer();
    std::shared_ptr<TileSprite> tile = std::make_shared<TileSprite>(*layer, "dot");

    void SetUp() override { platform::Runtime::get().reset(1024, 768, 63, clock); }
    // A new world at clock 0, as a fresh test would have it.
    void restart() {
        clock->set(0);
        SetUp();
    }
    void frameAt(double ms) {
        clock->set(ms);
        platform::Runtime::get().frame();
    }
};

}  // namespace

TEST_F(Tweens, QuadCurvesFollowTheirFormulaAndEndExactlyOnTheTarget) {
    struct Case {
        const char* name;
        std::shared_ptr<easing::IEasing> curve;
        std::function<double(double)> e;
    };
    const Case cases[] = {
        {"easeIn", easing::Quad::get_easeIn(), [](double k) { return k * k; }},
        {"easeOut", easing::Quad::get_easeOut(), [](double k) { return -k * (k - 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        tile->set_scale(1);
        Actuate::tween(tile, 0.3, {{"scaleX", 0.5}, {"scaleY", 0.5}})->ease(c.curve);
        for (double t : {50.0, 100.0, 150.0, 250.0}) {
            frameAt(t);
            double expected = 1 + (0.5 - 1) * c.e(t / 300);
            EXPECT_DOUBLE_EQ(tile->_scaleX, expected) << "at " << t << " ms";
            EXPECT_DOUBLE_EQ(tile->_scaleY, expected) << "at " << t << " ms";
        }
        frameAt(317);  // past the end: exactly the target, not a rounded curve value
        EXPECT_EQ(tile->_scaleX, 0.5);
        EXPECT_EQ(tile->_scaleY, 0.5);
        tile->set_scale(3);  // a finished tween lets go
        frameAt(400);
        EXPECT_EQ(tile->_scaleX, 3);
    }
}

TEST_F(Tweens, OverwriteTakesOnlyTheSharedPropertiesFromTheEarlierTween) {
    Actuate::tween(tile, 1, {{"scaleX", 0}, {"scaleY", 0}});  // linear from 1
    frameAt(500);
    EXPECT_DOUBLE_EQ(tile->_scaleX, 0.5);
    Actuate::tween(tile, 1, {{"scaleX", 2}});  // from 0.5 at 500 ms
    frameAt(1000);
    EXPECT_DOUBLE_EQ(tile->_scaleX, 1.25);  // the new tween alone moves it
    EXPECT_DOUBLE_EQ(tile->_scaleY, 0);     // the old tween still owns scaleY
    frameAt(1500);
    EXPECT_EQ(tile->_scaleX, 2);

    // Without overwrite both run; the later one writes last each frame.
    restart();
    tile->x = 0;
    Actuate::tween(tile, 1, {{"x", 100}});
    Actuate::tween(tile, 2, {{"x", -100}}, false);
    frameAt(1000);
    EXPECT_DOUBLE_EQ(tile->x, -50);
    frameAt(1100);  // the first has ended; the second goes on alone
    EXPECT_DOUBLE_EQ(tile->x, -55);
}

TEST_F(Tweens, ARuntimeResetDropsOldTweensAndNewOnesStepOnTheNewStage) {
    Actuate::tween(tile, 1, {{"y", 100}});
    frameAt(500);
    EXPECT_DOUBLE_EQ(tile->y, 50);

    restart();  // a new stage
    frameAt(400);
    EXPECT_DOUBLE_EQ(tile->y, 50) << "a tween of the old world moved the tile";

    auto sprite = std::make_shared<flash::display::Sprite>();
    Actuate::tween(std::shared_ptr<flash::display::DisplayObject>(sprite), 1, {{"alpha", 0}});
    frameAt(650);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.75);
}

TEST_F(Tweens, UnknownPropertyIsRefusedAndZeroDurationSetsAtOnce) {
    EXPECT_THROW(Actuate::tween(tile, 1, {{"scaleZ", 1}}), std::invalid_argument);
    bool completed = false;
    Actuate::tween(tile, 0, {{"alpha", 0.25}});
    EXPECT_EQ(tile->alpha, 0.25);
    Actuate::tween(tile, 0.1, {{"alpha", 1}})->onComplete([&] { completed = true; });
    frameAt(99);
    EXPECT_FALSE(completed);
    frameAt(100);
    EXPECT_TRUE(completed);
    EXPECT_EQ(tile->alpha, 1);
}
