// Text on screen: glowing centred labels, alignment inside the box, line
// feeds, autosize, rasterising at the final scale with a cache, the caret of
// a focused input field, a long input scrolled inside its box, and the error
// overlay's box.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "game/Game.h"
#include "platform/backend/TextRaster.h"
#include "platform/flash/filters/GlowFilter.h"
#include "platform/flash/text/TextField.h"
#include "platform/flash/ui/Keyboard.h"
#include "platform/render/RenderFixture.h"
#include "utils/DebugUtils.h"

namespace skitter_test {
namespace {

using flash::text::TextField;
using flash::text::TextFieldAutoSize;
using flash::text::TextFieldType;
using flash::text::TextFormat;
using flash::text::TextFormatAlign;

constexpr std::uint32_t ORANGE = 0xFF9600;
constexpr std::uint32_t DARK_GLOW = 0x331406;

struct Ink {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    int count = 0;
    bool any() const { return count > 0; }
    double centreX() const { return (minX + maxX + 1) / 2.0; }
};

class TextRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        font = registerGameFont();
    }

    std::shared_ptr<TextField> field(double x, double y, double w, double h, const std::string& text,
                                     TextFormatAlign align = TextFormatAlign::LEFT, unsigned color = 0xFFFFFF,
                                     double size = 30) {
        auto tf = std::make_shared<TextField>();
        tf->embedFonts = true;
        TextFormat f(font, size, color);
        f.align = align;
        tf->set_width(w);
        tf->set_height(h);
        tf->x = x;
        tf->y = y;
        tf->set_defaultTextFormat(f);
        tf->setTextFormat(f);
        tf->set_text(text);
        return tf;
    }

    // Pixels of the last frame that differ from the background, in a region.
    Ink inkOf(std::uint32_t background, int x0 = 0, int y0 = 0, int x1 = W, int y1 = H, int tol = 24) const {
        Ink ink;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (near(pixel(x, y), background, tol)) continue;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                ++ink.count;
            }
        }
        return ink;
    }

    std::string font;
};

TEST_F(TextRenderTest, GlowingLabelIsCentredWithItsGlowAroundIt) {
    stage().color = 0x3070C0;
    auto label = field(100, 100, 200, 40, "PLAY", TextFormatAlign::CENTER, ORANGE, 35);
    TextFormat bold(font);
    bold.bold = true;
    label->setTextFormat(bold);
    label->set_filters({std::make_shared<flash::filters::GlowFilter>(DARK_GLOW, 1, 8, 8, 8, 1)});
    root()->addChild(label);
    render();
    snapshot("label");

    EXPECT_GT(countNear(ORANGE, 2), 150);
    EXPECT_GT(countNear(DARK_GLOW, 6), 150);
    Ink ink = inkOf(0x3070C0);
    ASSERT_TRUE(ink.any());
    EXPECT_NEAR(ink.centreX(), 200, 2.5);
    // The glow reaches a few pixels beyond the letters, not further.
    Ink letters;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (!near(pixel(x, y), ORANGE, 2)) continue;
            letters.minX = std::min(letters.minX, x);
            letters.maxX = std::max(letters.maxX, x);
            ++letters.count;
        }
    }
    EXPECT_GE(letters.minX - ink.minX, 2);
    EXPECT_LE(letters.minX - ink.minX, 7);
    EXPECT_GE(ink.maxX - letters.maxX, 2);
    EXPECT_LE(ink.maxX - letters.maxX, 7);
}

TEST_F(TextRenderTest, AlignmentPlacesEachLineInsideTheGutter) {
    struct Case {
        TextFormatAlign align;
        double wantMin, wantMax;  // where the ink's left (LEFT), centre (CENTER) or right (RIGHT) edge lies
    };
    // Box x 10..310; the gutter is 2 units; glyphs carry a pixel or two of bearing.
    for (const Case& c : {Case{TextFormatAlign::LEFT, 12, 15}, Case{TextFormatAlign::CENTER, 158.5, 161.5},
                          Case{TextFormatAlign::RIGHT, 304, 308}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        auto f = field(10, 20, 300, 50, "Hill", c.align);
        root()->addChild(f);
        render();
        Ink ink = inkOf(0x000000);
        ASSERT_TRUE(ink.any());
        double at = c.align == TextFormatAlign::LEFT     ? ink.minX
                    : c.align == TextFormatAlign::CENTER ? ink.centreX()
                                                         : ink.maxX + 1;
        EXPECT_GE(at, c.wantMin);
        EXPECT_LE(at, c.wantMax);
        root()->removeChild(f);
    }
}

TEST_F(TextRenderTest, LineFeedsStackLinesAndAutoSizeHoldsThemAll) {
    auto f = field(20, 10, 10, 10, "Top\nBottom line");
    f->set_autoSize(TextFieldAutoSize::LEFT);
    root()->addChild(f);
    render();
    snapshot("lines");

    const int skip = TTF_FontLineSkip(platform::backend::openFont(gameFontFile(), 30));
    Ink first = inkOf(0x000000, 0, 0, W, 10 + 2 + skip);
    Ink second = inkOf(0x000000, 0, 10 + 2 + skip, W, H);
    ASSERT_TRUE(first.any());
    ASSERT_TRUE(second.any());
    EXPECT_NEAR(second.minY - first.minY, skip, 1);  // "T" and "B" share a cap height
    EXPECT_GT(second.maxX, first.maxX);

    Ink all = inkOf(0x000000);
    EXPECT_GE(all.minX, f->x);
    EXPECT_LE(all.maxX, f->x + f->get_width());
    EXPECT_GE(all.minY, f->y);
    EXPECT_LE(all.maxY, f->y + f->get_height());
    EXPECT_NEAR(f->get_width(), f->textWidth() + 4, 1e-9);
}

TEST_F(TextRenderTest, TextIsRasterisedOnceUntilItOrItsScaleChanges) {
    auto holder = std::make_shared<flash::display::Sprite>();
    root()->addChild(holder);
    auto f = field(10, 10, 200, 40, "Score", TextFormatAlign::CENTER, ORANGE);
    f->set_filters({std::make_shared<flash::filters::GlowFilter>(DARK_GLOW, 1, 8, 8, 8, 1)});
    holder->addChild(f);

    render();
    EXPECT_EQ(ctx->textRasters(), 1);
    render();
    EXPECT_EQ(ctx->textRasters(), 0);
    f->x = 50;
    holder->alpha = 0.5;
    render();
    EXPECT_EQ(ctx->textRasters(), 0);
    f->set_text("Score 2");
    render();
    EXPECT_EQ(ctx->textRasters(), 1);
    holder->scaleX = holder->scaleY = 1.5;  // full screen scales the whole game
    render();
    EXPECT_EQ(ctx->textRasters(), 1);
    render();
    EXPECT_EQ(ctx->textRasters(), 0);
}

TEST_F(TextRenderTest, ScaledTextIsSetAtTheScreenSizeNotStretched) {
    auto f = field(0, 0, 200, 40, "Crisp", TextFormatAlign::LEFT, 0xFFFFFF, 20);
    auto one = platform::backend::rasterizeText(*f, 1);
    auto two = platform::backend::rasterizeText(*f, 2);
    ASSERT_GT(one.width, 0);
    EXPECT_NEAR(two.width, 2 * one.width, 4);
    EXPECT_NEAR(two.height, 2 * one.height, 4);

    // On screen, a field in a container scaled by 2 is as wide as its raster at 2.
    auto holder = std::make_shared<flash::display::Sprite>();
    holder->scaleX = holder->scaleY = 2;
    root()->addChild(holder);
    holder->addChild(f);
    render();
    Ink ink = inkOf(0x000000);
    EXPECT_NEAR(ink.maxX - ink.minX + 1, two.width, 3);
}

TEST_F(TextRenderTest, GlowSitsUnderTheTextAndFollowsStrength) {
    // One opaque pixel in the middle of a 21 x 21 plane.
    std::vector<float> coverage(21 * 21, 0);
    coverage[10 * 21 + 10] = 1;
    flash::filters::GlowFilter weak(0x0000FF, 1, 4, 4, 1, 1), strong(0x0000FF, 1, 4, 4, 30, 1);
    auto soft = platform::backend::composeText(coverage, 21, 21, 0xFF0000, {&weak}, 1);
    auto hard = platform::backend::composeText(coverage, 21, 21, 0xFF0000, {&strong}, 1);
    EXPECT_EQ(soft[10 * 21 + 10], 0xFFFF0000u);  // the text on top, untouched
    EXPECT_EQ(hard[10 * 21 + 12] & 0xFFFFFF, 0x0000FFu);
    EXPECT_LT(soft[10 * 21 + 12] >> 24, hard[10 * 21 + 12] >> 24);
    EXPECT_EQ(hard[10 * 21 + 12] >> 24, 255u);  // strength saturates the halo
    EXPECT_EQ(hard[10 * 21 + 13] >> 24, 0u);    // blur 4: two pixels each way
    EXPECT_EQ(hard[0], 0u);
}

TEST_F(TextRenderTest, FocusedInputFieldShowsABlinkingCaretAfterTheText) {
    auto f = field(20, 20, 200, 40, "ab");
    f->set_type(TextFieldType::INPUT);
    root()->addChild(f);
    const double caretX = 20 + 2 + f->textWidth();

    render();
    Ink unfocused = inkOf(0x000000, static_cast<int>(caretX) + 1, 0, W, H);
    EXPECT_FALSE(unfocused.any());

    platform::Runtime::get().click(100, 40);
    ASSERT_EQ(stage().get_focus(), f.get());
    render();
    snapshot("caret");
    Ink caret = inkOf(0x000000, static_cast<int>(caretX) - 1, 0, W, H);
    ASSERT_TRUE(caret.any());
    EXPECT_LE(caret.maxX - caret.minX, 2);
    EXPECT_GE(caret.maxY - caret.minY, 25);

    clock->advance(530);  // the off half of the blink
    render();
    EXPECT_FALSE(inkOf(0x000000, static_cast<int>(caretX) + 1, 0, W, H).any());

    clock->advance(530);
    platform::Runtime::get().textInput("c");
    render();
    Ink moved = inkOf(0x000000, static_cast<int>(caretX) + 1, 0, W, H);
    ASSERT_TRUE(moved.any());
    EXPECT_GT(moved.maxX, caret.maxX);
}

TEST_F(TextRenderTest, ALongInputIsClippedToItsBoxAndShowsTheCaretsEnd) {
    // The name entry's look: large white centred text, at the window's scale
    // and at a full-screen one.
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        platform::Runtime::get().reset(W, H, 63, clock);
        auto holder = std::make_shared<flash::display::Sprite>();
        holder->scaleX = holder->scaleY = scale;
        root()->addChild(holder);
        auto f = field(40.4, 40.6, 160, 60, "", TextFormatAlign::CENTER, 0xFFFFFF, 45);
        f->set_type(TextFieldType::INPUT);
        holder->addChild(f);
        stage().set_focus(f.get());
        platform::Runtime::get().textInput("Wilhelmina Featherstonehaugh");
        ASSERT_TRUE(f->scrolls());

        // The field's rectangle on screen, widened to whole pixels.
        const int bx0 = static_cast<int>(std::floor(f->x * scale)), by0 = static_cast<int>(std::floor(f->y * scale));
        const int bx1 = static_cast<int>(std::ceil((f->x + 160) * scale)),
                  by1 = static_cast<int>(std::ceil((f->y + 60) * scale));
        auto inside = [&](const char* name) {
            render();
            snapshot(std::string("long_input_") + name + (scale == 1 ? "" : "_scaled"));
            Ink all = inkOf(0x000000);
            EXPECT_TRUE(all.any());
            EXPECT_GE(all.minX, bx0);
            EXPECT_LT(all.maxX, bx1);
            EXPECT_GE(all.minY, by0);
            EXPECT_LT(all.maxY, by1);
            return all;
        };
        // After typing: the text's end and the caret at the right edge.
        Ink end = inside("end");
        EXPECT_GE(end.maxX, bx1 - static_cast<int>(4 * scale));
        // Home: the first letter at the left gutter, the caret before it.
        platform::Runtime::get().keyDown(flash::ui::Keyboard::HOME);
        Ink home = inside("home");
        EXPECT_LE(home.minX, bx0 + static_cast<int>(3 * scale) + 1);
        // The caret stands at the left gutter: a column of ink there that its
        // off half lacks.
        const int stripX1 = bx0 + static_cast<int>(std::ceil(4 * scale));
        Ink caretOn = inkOf(0x000000, bx0, by0, stripX1, by1);
        clock->advance(530);
        render();
        Ink caretOff = inkOf(0x000000, bx0, by0, stripX1, by1);
        EXPECT_GT(caretOn.count - caretOff.count, 20);
        clock->advance(530);
    }
}

TEST_F(TextRenderTest, AVeryLongInputShowsTheSamePixelsAsAShortOneWithTheSameEnds) {
    // A pasted text thousands of pixels wide is rendered only where it shows:
    // the view must look like that of a short text with the same visible ends.
    const std::string filler(600, 'x'), fewer(40, 'x');
    struct Case {
        const char* name;
        std::string longText, shortText;
        int key;
    };
    for (const Case& c : {Case{"end", filler + "Tail", fewer + "Tail", flash::ui::Keyboard::END},
                          Case{"home", "Head" + filler, "Head" + fewer, flash::ui::Keyboard::HOME}}) {
        SCOPED_TRACE(c.name);
        Ink views[2];
        int i = 0;
        for (const std::string& text : {c.longText, c.shortText}) {
            platform::Runtime::get().reset(W, H, 63, clock);
            auto f = field(20, 20, 300, 50, "", TextFormatAlign::CENTER);
            f->set_type(TextFieldType::INPUT);
            root()->addChild(f);
            stage().set_focus(f.get());
            platform::Runtime::get().textInput(text);
            platform::Runtime::get().keyDown(c.key);
            render();
            views[i++] = inkOf(0x000000);
        }
        // Glyphs sit at fractional positions, so the two differ in their
        // antialiasing, not in where the ink lies.
        EXPECT_NEAR(views[0].minX, views[1].minX, 1);
        EXPECT_NEAR(views[0].maxX, views[1].maxX, 1);
        EXPECT_NEAR(views[0].minY, views[1].minY, 1);
        EXPECT_NEAR(views[0].maxY, views[1].maxY, 1);
        EXPECT_NEAR(views[0].count, views[1].count, views[1].count / 20);
    }
}

TEST_F(TextRenderTest, AVeryLongLabelShowsItsStartAndOnlyInkInsideItsBox) {
    // The high-score screen's name cell: left-aligned white text in a box
    // 200 wide with a dark glow, holding a stored name of 3 MB. It must look
    // like the same cell holding the name's first characters.
    std::string name;
    while (name.size() < 3'000'000) name += "Bartholomew Featherstonehaugh ";
    const std::string start = name.substr(0, 40);
    struct Case {
        const char* what;
        std::string text;
        TextFormatAlign align;
        std::string sameAs;  // left-aligned
    };
    const Case cases[] = {
        {"one long line", name, TextFormatAlign::LEFT, start},
        // Wider than its box: it starts at the left gutter whatever its alignment.
        {"centred", name, TextFormatAlign::CENTER, start},
        {"right-aligned", name, TextFormatAlign::RIGHT, start},
        // Only the lines down to the box's bottom are set.
        {"line feeds", "Ann\n" + std::string(3'000'000, '\n') + "Zed", TextFormatAlign::LEFT, "Ann"},
    };
    const int bx0 = 100, by0 = 100, bx1 = 300, by1 = 150;
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> views[2];
        int k = 0;
        for (const std::string* text : {&c.text, &c.sameAs}) {
            platform::Runtime::get().reset(W, H, 63, clock);
            auto label = field(bx0, by0, bx1 - bx0, by1 - by0, *text, k == 0 ? c.align : TextFormatAlign::LEFT, 0xFFFFFF, 35);
            label->set_filters({std::make_shared<flash::filters::GlowFilter>(DARK_GLOW, 1, 8, 8, 8, 1)});
            root()->addChild(label);
            render();
            if (k == 0) {
                snapshot(std::string("long_label_") + std::to_string(i));
                // The letters lie in the box; the glow reaches a few pixels past it.
                Ink letters = inkOf(0x000000, 0, 0, W, H, 250);
                ASSERT_TRUE(letters.any());
                EXPECT_GE(letters.minX, bx0);
                EXPECT_LT(letters.maxX, bx1);
                EXPECT_GE(letters.minY, by0);
                EXPECT_LT(letters.maxY, by1);
                Ink all = inkOf(0x000000);
                EXPECT_GE(all.minX, bx0 - 6);
                EXPECT_LE(all.maxX, bx1 + 6);
                EXPECT_GE(all.minY, by0 - 6);
                EXPECT_LE(all.maxY, by1 + 6);
                // The picture is the box's, not the text's.
                EXPECT_LE(platform::backend::rasterizeText(*label, 1).width, bx1 - bx0 + 12);
            }
            for (int y = by0 - 8; y < by1 + 8; ++y) {
                for (int x = bx0 - 8; x < bx1 + 8; ++x) views[k].push_back(pixel(x, y));
            }
            ++k;
        }
        EXPECT_TRUE(views[0] == views[1]) << "the cell differs from one holding " << c.sameAs;
        ++i;
    }
}

TEST_F(TextRenderTest, ErrorOverlayIsAGreyBoxWithTheMessageCentred) {
    AssetFolder assets;
    auto overlay = std::make_shared<flash::display::Sprite>();
    root()->addChild(overlay);
    com::quillonworks::tumblewing::Game::utilsLayer = overlay;
    utils::DebugUtils::showMessageBox("Error config loading.");
    com::quillonworks::tumblewing::Game::utilsLayer = nullptr;
    render();
    snapshot("error_box");

    // The box: the middle half of the 400 x 300 stage, outlined.
    EXPECT_TRUE(pixelIs(105, 80, 0x666666));
    EXPECT_TRUE(pixelIs(295, 220, 0x666666));
    EXPECT_TRUE(pixelIs(150, 74, 0x333333));
    EXPECT_TRUE(pixelIs(95, 150, 0x000000));
    // Dark text, centred on the stage.
    Ink text = inkOf(0x666666, 101, 76, 299, 224, 40);
    ASSERT_TRUE(text.any());
    EXPECT_NEAR(text.centreX(), 200, 2);
    EXPECT_NEAR((text.minY + text.maxY) / 2.0, 150, 4);
    int black = 0;
    for (int y = text.minY; y <= text.maxY; ++y) {
        for (int x = text.minX; x <= text.maxX; ++x) black += near(pixel(x, y), 0x000000, 8) ? 1 : 0;
    }
    EXPECT_GT(black, 100);
}

}  // namespace
}  // namespace skitter_test
