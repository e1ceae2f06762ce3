/*
 * Drives DebugUtils::showMessageBox on the OverlayFixture stage and inspects what it leaves on the
 * game's overlay layer. Each call adds one Sprite whose graphics record a five-command rectangle
 * and whose only child is a TextField. The helpers box and field reach into layer_ by child index,
 * so boxes are read in the order the calls were made. The tests cover the box geometry and styles,
 * text placement, stacking of repeated calls, a resized stage, multi-line text and the stderr
 * fallback when Game::utilsLayer is null.
 */
#include <gtest/gtest.h>

#include <variant>

#include "platform/flash/display/Graphics.h"
#include "platform/flash/text/TextField.h"
#include "utils/DebugUtils.h"
#include "utils/OverlayFixture.h"

namespace {

namespace gfx = flash::display::gfx;
using flash::display::Sprite;
using flash::text::TextField;
using utils::DebugUtils;

class DebugUtilsTest : public skitter_test::OverlayFixture {
protected:
    // box returns null when child i is not a Sprite; field expects box(i) to be a Sprite with a
    // first child and yields null if that child is not a TextField.
    std::shared_ptr<Sprite> box(int i) { return std::dynamic_pointer_cast<Sprite>(layer_->getChildAt(i)); }
    std::shared_ptr<TextField> field(int i) { return std::dynamic_pointer_cast<TextField>(box(i)->getChildAt(0)); }
};

TEST_F(DebugUtilsTest, BoxCoversTheMiddleHalfAndTheTextIsCentred) {
    DebugUtils::showMessageBox("Error config loading.");
    ASSERT_EQ(layer_->numChildren(), 1);
    const auto& commands = box(0)->graphics.commands();
    ASSERT_EQ(commands.size(), 5u);
    // commands[2] is the rectangle; on the 1024 x 768 stage it sits at 1024/4 = 256, 768/4 = 192
    // with size 512 x 384, the middle half on each axis.
    const auto& rect = std::get<gfx::DrawRect>(commands[2]);
    EXPECT_EQ(rect.x, 256);
    EXPECT_EQ(rect.y, 192);
    EXPECT_EQ(rect.width, 512);
    EXPECT_EQ(rect.height, 384);
    // The five commands follow SliceDrawUtil::drawRectangle's default sequence seen in
    // SliceDrawUtilTest: outline 0x333333, fill 0x666666, rect, endFill, then a lineStyle with no
    // thickness that switches the outline off.
    EXPECT_EQ(std::get<gfx::LineStyle>(commands[0]).thickness, 1.0);
    EXPECT_EQ(std::get<gfx::LineStyle>(commands[0]).color, 0x333333u);
    EXPECT_EQ(std::get<gfx::BeginFill>(commands[1]).color, 0x666666u);
    EXPECT_EQ(std::get<gfx::BeginFill>(commands[1]).alpha, 1.0);
    EXPECT_FALSE(std::get<gfx::LineStyle>(commands[4]).thickness.has_value());

    auto text = field(0);
    ASSERT_TRUE(text);
    EXPECT_EQ(box(0)->numChildren(), 1);
    EXPECT_EQ(text->get_text(), "Error config loading.");
    EXPECT_EQ(text->style().font, "Carlito Bold");
    EXPECT_EQ(text->style().size, 20);
    EXPECT_TRUE(text->embedFonts);
    EXPECT_FALSE(text->selectable);
    EXPECT_FALSE(text->mouseEnabled);
    EXPECT_EQ(text->get_autoSize(), flash::text::TextFieldAutoSize::LEFT);
    // Measured in the 20-pixel face, not the default size: a line is taller than 20.
    EXPECT_GT(text->get_width(), 100);
    EXPECT_LT(text->get_width(), 512);
    EXPECT_GT(text->get_height(), 20);
    // Centring is checked through the field's centre point, so it holds whatever width the font
    // gives: x = 512 - width/2.
    EXPECT_DOUBLE_EQ(text->x + text->get_width() / 2, STAGE_WIDTH / 2.0);
    EXPECT_DOUBLE_EQ(text->y + text->get_height() / 2, STAGE_HEIGHT / 2.0);
}

TEST_F(DebugUtilsTest, EveryMessageAddsAnIdenticalBoxOnTop) {
    DebugUtils::showMessageBox("first");
    DebugUtils::showMessageBox("second, a longer message");
    ASSERT_EQ(layer_->numChildren(), 2);
    EXPECT_EQ(overlayMessages(), (std::vector<std::string>{"first", "second, a longer message"}));
    // Boxes do not grow with the text; only the field's width and x differ between the two.
    EXPECT_EQ(box(0)->graphics.commands().size(), box(1)->graphics.commands().size());
    const auto& a = std::get<gfx::DrawRect>(box(0)->graphics.commands()[2]);
    const auto& b = std::get<gfx::DrawRect>(box(1)->graphics.commands()[2]);
    EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height), std::tie(b.x, b.y, b.width, b.height));
    EXPECT_GT(field(1)->get_width(), field(0)->get_width());
    // A wider field centred on the same point has to start further left.
    EXPECT_LT(field(1)->x, field(0)->x);
}

TEST_F(DebugUtilsTest, FollowsTheStageSizeAtTheMomentOfTheCall) {
    // The stage is resized before the call: 800 x 600 gives a rect at 200, 150 sized 400 x 300,
    // and the text centre at x 400.
    platform::Runtime::get().windowResized(800, 600);
    DebugUtils::showMessageBox("resized");
    const auto& rect = std::get<gfx::DrawRect>(box(0)->graphics.commands()[2]);
    EXPECT_EQ(std::tie(rect.x, rect.y, rect.width, rect.height), std::make_tuple(200.0, 150.0, 400.0, 300.0));
    EXPECT_DOUBLE_EQ(field(0)->x + field(0)->get_width() / 2, 400);
}

TEST_F(DebugUtilsTest, MultiLineMessageIsTallerAndWithoutALayerNothingIsAdded) {
    DebugUtils::showMessageBox("one");
    DebugUtils::showMessageBox("one\ntwo");
    // The second line must add more than half of one line's height.
    EXPECT_GT(field(1)->get_height(), field(0)->get_height() * 1.5);

    // Without the overlay layer the message goes to stderr instead.
    com::quillonworks::tumblewing::Game::utilsLayer = nullptr;
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(DebugUtils::showMessageBox("nowhere to show it"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "nowhere to show it\n");
    // The two earlier boxes are still the only children of the layer.
    EXPECT_EQ(layer_->numChildren(), 2);
}

}  // namespace
