// Text laid out from the advance tables: widths as sums of cached advances
// and pair adjustments agree with SDL_ttf's own measure, a line is judged to
// fit or not without measuring more than a box of it, and the slice of a long
// line that is drawn covers the view.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/Fonts.h"
#include "platform/backend/TextLayout.h"
#include "platform/render/RenderFixture.h"

namespace skitter_test {
namespace {

using platform::backend::GlyphAdvances;
using platform::backend::glyphAdvances;
using platform::backend::openFont;

int sdlWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

double penWidth(GlyphAdvances& advances, const std::string& text) {
    return static_cast<double>(platform::backend::penAt(advances, text, text.size())) / 64;
}

// A name as long as the field takes, in the mixed case and punctuation names have.
std::string longName() {
    std::string s;
    while (s.size() < 1000) s += "Wilhelmina Featherstonehaugh-O'Toole, Jr. ";
    return s.substr(0, 1000);
}

TEST(TextLayout, AdvanceSumsAgreeWithSdlTtfOnOrdinaryTexts) {
    const std::string path = gameFontFile();
    struct Text {
        std::string text;
        double within;  // pixels
    };
    const Text texts[] = {
        {"Your name", 1}, {"High Scores", 1}, {"New high score! Your name:", 1}, {"00:30:00", 1},
        {"Bartholomew Featherstonehaugh", 1},
        // Pairs that kern hard.
        {"AVATAR Toast, Yolanda Waverly", 1},
        // Beyond ASCII: letters with accents, and letters the face lacks.
        {"J\xC3\xA9r\xC3\xB4me \xC3\x91\xC3\xBA\xC3\xB1" "ez", 1}, {"\xE6\x97\xA5\xE6\x9C\xAC Ann", 1},
        {longName(), 1},
        // Ligatures are counted by their pairs: one of three letters comes
        // out a little off.
        {"office waffle, fluffy", 2}};
    // The sizes the game sets text at, in a window and scaled to a full screen.
    for (int size : {35, 40, 55, 80, 44, 69, 100}) {
        TTF_Font* font = openFont(path, size);
        GlyphAdvances& advances = glyphAdvances(path, size);
        for (const auto& [text, within] : texts) {
            SCOPED_TRACE(std::to_string(size) + " px: " + text.substr(0, 40));
            // SDL_ttf measures the ink, the sum the pen: they part by a
            // glyph's overhang at either end, not more as the text grows.
            EXPECT_NEAR(penWidth(advances, text), sdlWidth(font, text), within);
            // Prefixes too, so the caret stands where its letter ends.
            for (std::size_t cut : {std::size_t(3), std::size_t(7), text.size() / 2}) {
                while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
                EXPECT_NEAR(penWidth(advances, text.substr(0, cut)), sdlWidth(font, text.substr(0, cut)), within);
            }
        }
    }
}

TEST(TextLayout, AFitIsDecidedExactlyForShortLinesAndWithoutMeasuringLongOnes) {
    const std::string path = gameFontFile();
    const int size = 40;
    TTF_Font* font = openFont(path, size);
    GlyphAdvances& advances = glyphAdvances(path, size);
    const std::string name = "Featherstonehaugh";
    const int w = sdlWidth(font, name);
    struct Case {
        const char* what;
        std::string line;
        double inner;
        bool fits;
        int width;
    };
    const Case cases[] = {
        {"roomy", name, w + 50.0, true, w},
        {"exactly as wide", name, double(w), true, w},
        {"a pixel short", name, w - 1.0, false, w},
        {"empty", "", 10, true, 0},
        {"a stored name of 3 MB", std::string(3'000'000, 'W'), 300, false, 0},
        // Characters without width are not a way around the bound.
        {"a million zero-width spaces", [] {
             std::string s;
             for (int i = 0; i < 1'000'000; ++i) s += "\xE2\x80\x8B";
             return s;
         }(), 300, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fit = platform::backend::fitLine(font, advances, c.line, c.inner, size);
        EXPECT_EQ(fit.fits, c.fits);
        if (c.fits) {
            EXPECT_EQ(fit.width, c.width);
        }
    }
}

TEST(TextLayout, TheSliceOfALongLineCoversTheViewAndLittleMore) {
    const std::string path = gameFontFile();
    const int size = 55;
    GlyphAdvances& advances = glyphAdvances(path, size);
    std::string text;
    for (int i = 0; i < 200; ++i) text += longName();  // 200,000 characters
    struct View {
        double left, right;
    };
    for (const View v : {View{0, 430}, View{50'000, 50'430}, View{-100, 330}}) {
        SCOPED_TRACE(v.left);
        const auto slice = platform::backend::sliceLine(advances, text, v.left, v.right, size);
        ASSERT_LT(slice.begin, slice.end);
        EXPECT_EQ(slice.pen, platform::backend::penAt(advances, text, slice.begin));
        // It starts left of the view and ends right of it ...
        EXPECT_LE(static_cast<double>(slice.pen) / 64, std::max(0.0, v.left));
        EXPECT_GE(static_cast<double>(platform::backend::penAt(advances, text, slice.end)) / 64, v.right);
        // ... by about a size on each side, not by the rest of the text.
        EXPECT_LT(slice.end - slice.begin, 60u);
        // Never inside a character.
        EXPECT_NE(static_cast<unsigned char>(text[slice.begin]) & 0xC0, 0x80);
    }
}

}  // namespace
}  // namespace skitter_test
