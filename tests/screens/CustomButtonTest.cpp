// Buttons over atlas tiles: hit area geometry, the label, what a click does
// and in which order, visibility switches and the clip's frame flip.
#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/SoundManager.h"
#include "platform/flash/filters/GlowFilter.h"
#include "platform/flash/media/Sound.h"
#include "platform/openfl/Assets.h"
#include "platform/render/RenderFixture.h"
#include "screens/CustomButton.h"
#include "screens/CustomButtonClip.h"

namespace skitter_test {
namespace {

namespace tw = com::quillonworks::tumblewing;
using aze::display::TileClip;
using aze::display::TileLayer;
using aze::display::TileSprite;
using flash::display::Sprite;
using flash::media::SoundLog;
using platform::Runtime;

// Fixture with assets, a cleared asset cache, sound on, a fresh sound log, and a controller sprite
// on the root that holds the tile layer's view; the buttons under test put their label and hit
// area on that controller.
class CustomButtonTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        assets = std::make_unique<AssetFolder>();
        openfl::Assets::clearCache();
        // SOUND_GAME is a static shared by all tests; it is forced on here and again in TearDown
        // because one test toggles it.
        tw::Game::SOUND_GAME = true;
        tw::SoundManager::initialize();
        SoundLog::entries().clear();
        controller = std::make_shared<Sprite>();
        root()->addChild(controller);
        layer = std::make_shared<TileLayer>(TestAtlas::load());
        controller->addChild(layer->view);
    }
    void TearDown() override {
        tw::Game::SOUND_GAME = true;
        // The asset folder is released before the base fixture tears down.
        assets.reset();
        RenderFixture::TearDown();
    }

    // Builds a tile of type T (TileSprite or TileClip) on the shared layer, sets its centre and
    // writes the scale straight to _scaleX and _scaleY.
    template <class T = TileSprite>
    std::shared_ptr<T> tile(const std::string& frame, double x, double y, double sx = 1, double sy = 1) {
        auto t = std::make_shared<T>(*layer, frame);
        t->x = x;
        t->y = y;
        t->_scaleX = sx;
        t->_scaleY = sy;
        layer->addChild(t);
        return t;
    }

    // The callback counts calls and copies the sound log as it stands at that moment, so a test
    // can tell whether the click sound was logged before the callback ran.
    std::function<void()> counting() {
        return [this] {
            ++calls;
            soundsAtCall = SoundLog::entries();
        };
    }

    std::unique_ptr<AssetFolder> assets;
    std::shared_ptr<Sprite> controller;
    std::shared_ptr<TileLayer> layer;
    int calls = 0;
    // Snapshot of the sound log taken inside the last callback.
    std::vector<std::string> soundsAtCall;
};

TEST_F(CustomButtonTest, HitAreaCoversTheTileAndTheLabelTheMiddleHalf) {
    struct Case {
        double sx, sy;
    };
    // Each case scales the 60 x 30 frame; for 1.5 x 2 the button is 90 x 60, so left = 200 - 45 =
    // 155 and top = 120 - 30 = 90.
    for (Case c : {Case{1, 1}, Case{1.5, 2}, Case{0.5, 1}}) {
        SCOPED_TRACE(testing::Message() << c.sx << " x " << c.sy);
        auto t = tile("btn", 200, 120, c.sx, c.sy);  // frame 60 x 30
        tw::CustomButton button(t, counting(), "Go", 35);
        const double w = 60 * c.sx, h = 30 * c.sy, left = 200 - w / 2, top = 120 - h / 2;
        EXPECT_DOUBLE_EQ(button.hitSprite->x, left);
        EXPECT_DOUBLE_EQ(button.hitSprite->y, top);

        const auto& cmds = button.hitSprite->graphics.commands();
        // Only the first three of the five drawing commands are checked: a near-invisible line, a
        // 1% grey fill, and a rectangle at the hit sprite's origin sized w by h.
        ASSERT_EQ(cmds.size(), 5u);
        auto line = std::get<flash::display::gfx::LineStyle>(cmds[0]);
        EXPECT_EQ(line.thickness, 0.0);
        EXPECT_EQ(line.color, 0x333333u);
        EXPECT_DOUBLE_EQ(line.alpha, 0.01);
        auto fill = std::get<flash::display::gfx::BeginFill>(cmds[1]);
        EXPECT_EQ(fill.color, 0x666666u);
        EXPECT_DOUBLE_EQ(fill.alpha, 0.01);
        auto rect = std::get<flash::display::gfx::DrawRect>(cmds[2]);
        EXPECT_EQ((std::vector<double>{rect.x, rect.y, rect.width, rect.height}), (std::vector<double>{0, 0, w, h}));

        // Just inside each corner it is the hit area; just outside it is not.
        auto& rt = Runtime::get();
        // Probes 0.5 inside two corners hit the hit sprite; probes 0.5 beyond the left edge and
        // the bottom edge do not.
        EXPECT_EQ(rt.hitTarget(left + 0.5, top + 0.5), button.hitSprite.get());
        EXPECT_EQ(rt.hitTarget(left + w - 0.5, top + h - 0.5), button.hitSprite.get());
        EXPECT_NE(rt.hitTarget(left - 0.5, top + h / 2), button.hitSprite.get());
        EXPECT_NE(rt.hitTarget(left + w / 2, top + h + 0.5), button.hitSprite.get());

        auto label = button._scoresTextTF;
        // The label takes the full width and the middle half of the height: at scale 1, h is 30,
        // so it is 15 tall and starts 7.5 below the top.
        EXPECT_DOUBLE_EQ(label->get_width(), w);
        EXPECT_DOUBLE_EQ(label->get_height(), h / 2);
        EXPECT_DOUBLE_EQ(label->x, left);
        EXPECT_DOUBLE_EQ(label->y, top + h / 4);
        // Label, then hit area, on top of the controller.
        int n = controller->numChildren();
        // Label first, hit area last, so the hit area lies over the label and catches the clicks.
        EXPECT_EQ(controller->getChildAt(n - 2), label);
        EXPECT_EQ(controller->getChildAt(n - 1), button.hitSprite);
    }
}

TEST_F(CustomButtonTest, LabelIsTheBoldOrangeGlowingRecipeEvenWhenEmpty) {
    // The empty label must be built the same way as a labelled one.
    for (const std::string text : {"Start", ""}) {
        tw::CustomButton button(tile("btn", 100, 100), counting(), text, 35);
        const auto& tf = *button._scoresTextTF;
        EXPECT_EQ(tf.get_text(), text);
        EXPECT_TRUE(tf.embedFonts);
        EXPECT_FALSE(tf.selectable);
        EXPECT_FALSE(tf.mouseEnabled);
        EXPECT_TRUE(tf.style().bold);
        EXPECT_DOUBLE_EQ(tf.style().size, 35);
        EXPECT_EQ(tf.style().color, 0xFF9600u);
        EXPECT_EQ(tf.style().align, flash::text::TextFormatAlign::CENTER);
        ASSERT_EQ(tf.get_filters().size(), 1u);
        auto* glow = dynamic_cast<flash::filters::GlowFilter*>(tf.get_filters()[0].get());
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->color, 0x331406u);
        // Glow parameters: colour 0x331406, alpha 1, blur 8 by 8, strength 8, quality 1, neither
        // inner nor knockout.
        EXPECT_EQ((std::vector<double>{glow->alpha, glow->blurX, glow->blurY, glow->strength}),
                  (std::vector<double>{1, 8, 8, 8}));
        EXPECT_EQ(glow->quality, 1);
        EXPECT_FALSE(glow->inner);
        EXPECT_FALSE(glow->knockout);
    }
}

TEST_F(CustomButtonTest, APressReachesTheButtonAndTheStageAndTheSoundComesFirst) {
    // Scaled by 2 the tile covers x 140..260 and y 90..150, so (145, 95) lies 5 pixels inside its
    // top-left corner.
    tw::CustomButton button(tile("btn", 200, 120, 2, 2), counting(), "Go", 35);  // 120 x 60
    int stagePresses = 0;
    stage().addEventListener(flash::events::MouseEvent::MOUSE_DOWN, [&](flash::events::Event&) { ++stagePresses; });

    Runtime::get().click(200, 120);  // over the label band
    Runtime::get().click(145, 95);   // near the top-left corner
    EXPECT_EQ(calls, 2);
    // The stage's own press listener also fires on both clicks, so the button's handling lets the
    // press reach the stage.
    EXPECT_EQ(stagePresses, 2);
    // The sound is already in the log when each callback runs, so it is played before the
    // callback.
    EXPECT_EQ(soundsAtCall, (std::vector<std::string>{"sounds/buttons.ogg", "sounds/buttons.ogg"}));
}

// First click: sound is on, so it is logged, then the callback turns sound off. Second click:
// sound is off, nothing is logged, then the callback turns it on. The sound check comes before the
// callback.
TEST_F(CustomButtonTest, TheClickThatTurnsSoundOffIsHeardTheOneThatTurnsItOnIsNot) {
    tw::CustomButton button(tile("btn", 200, 120), [] { tw::Game::SOUND_GAME = !tw::Game::SOUND_GAME; }, "", 35);
    Runtime::get().click(200, 120);
    EXPECT_FALSE(tw::Game::SOUND_GAME);
    EXPECT_EQ(SoundLog::entries().size(), 1u);
    Runtime::get().click(200, 120);
    EXPECT_TRUE(tw::Game::SOUND_GAME);
    EXPECT_EQ(SoundLog::entries().size(), 1u);
}

TEST_F(CustomButtonTest, HiddenButtonsIgnoreClicksUntilShownAgain) {
    auto t = tile("btn", 200, 120);
    tw::CustomButton button(t, counting(), "Go", 35);
    EXPECT_FALSE(button.get_invisible());
    // set_invisible returns true here and hides the tile, the hit area and the label together.
    EXPECT_TRUE(button.set_invisible(true));
    EXPECT_TRUE(button.get_invisible());
    EXPECT_FALSE(t->visible);
    EXPECT_FALSE(button.hitSprite->visible);
    EXPECT_FALSE(button._scoresTextTF->visible);
    Runtime::get().click(200, 120);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(SoundLog::entries().empty());

    button.set_invisible(false);
    EXPECT_TRUE(t->visible && button.hitSprite->visible && button._scoresTextTF->visible);
    Runtime::get().click(200, 120);
    EXPECT_EQ(calls, 1);
}

TEST_F(CustomButtonTest, WithoutACallbackThereIsNoListenerAndNoSound) {
    // With a null callback no click listener is added, and a click logs no sound.
    tw::CustomButton button(tile("btn", 200, 120), nullptr, "Go", 35);
    EXPECT_FALSE(button.hitSprite->hasEventListener(flash::events::MouseEvent::CLICK));
    Runtime::get().click(200, 120);
    EXPECT_TRUE(SoundLog::entries().empty());
}

TEST_F(CustomButtonTest, ADisabledButtonStaysHidden) {
    auto t = tile("btn", 200, 120);
    // The fifth argument makes the button start hidden, and set_invisible(false) neither shows it
    // nor makes clicks reach it, although get_invisible then reports false.
    tw::CustomButton button(t, counting(), "Go", 35, true);
    EXPECT_FALSE(t->visible || button.hitSprite->visible || button._scoresTextTF->visible);
    button.set_invisible(false);
    EXPECT_FALSE(button.get_invisible());
    EXPECT_FALSE(t->visible || button.hitSprite->visible || button._scoresTextTF->visible);
    Runtime::get().click(200, 120);
    EXPECT_EQ(calls, 0);
}

TEST_F(CustomButtonTest, SetYMovesTileLabelAndHitAreaByTheGivenAmount) {
    auto t = tile("btn", 200, 120);
    tw::CustomButton button(t, counting(), "Go", 35);
    const double labelY = button._scoresTextTF->y, hitY = button.hitSprite->y;
    // After two calls with 10, the tile stands at 140, the label and hit area 20 below their first
    // places, and _baseYtSprite keeps 120.
    button.set_setY(10);
    EXPECT_DOUBLE_EQ(button.set_setY(10), 10);
    EXPECT_DOUBLE_EQ(button.get_setY(), 10);
    EXPECT_DOUBLE_EQ(t->y, 140);
    EXPECT_DOUBLE_EQ(button._scoresTextTF->y, labelY + 20);
    EXPECT_DOUBLE_EQ(button.hitSprite->y, hitY + 20);
    EXPECT_DOUBLE_EQ(button._baseYtSprite, 120);
}

TEST_F(CustomButtonTest, ClipButtonsFlipBetweenTheirFirstTwoFrames) {
    struct Case {
        const char* frames;
        int start;
        std::vector<int> after;  // the frame after each of two clicks
    };
    // A clip at frame 0 goes 1 then 0; at frame 1 or 2 it goes 0 then 1; a one-frame clip stays at
    // 0. The callback runs twice in every case.
    for (const Case& c : {Case{"clip", 0, {1, 0}}, Case{"clip", 1, {0, 1}}, Case{"clip", 2, {0, 1}},
                          Case{"single", 0, {0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " from " << c.start);
        auto clip = tile<TileClip>(c.frames, 300, 200);
        // The clip is stopped so only clicks change its frame.
        clip->stop();
        clip->set_currentFrame(c.start);
        calls = 0;
        tw::CustomButtonClip button(clip, counting(), "", 35);
        for (int expected : c.after) {
            Runtime::get().click(300, 200);
            EXPECT_EQ(clip->get_currentFrame(), expected);
        }
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(soundsAtCall.back(), "sounds/buttons.ogg");
        button.set_invisible(true);  // out of the way of the next case
    }
}

TEST_F(CustomButtonTest, ButtonOnScreen) {
    stage().color = 0x3070C0;
    // Scaled by 3 the tile covers x 110..290 and y 105..195, so (115, 110) lies on the tile.
    tw::CustomButton button(tile("btn", 200, 150, 3, 3), counting(), "PLAY", 35);  // 180 x 90
    layer->render(1);
    render();
    snapshot("button");
    EXPECT_TRUE(pixelIs(115, 110, 0x00C000));  // the tile, under the near-invisible hit area
    EXPECT_GT(countNear(0xFF9600, 4), 200);   // the label, through the hit area's 1% grey
}

}  // namespace
}  // namespace skitter_test
