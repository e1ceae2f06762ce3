#pragma once
// Text fields as pixels: lines set with SDL_ttf at the on-screen size, glow
// filters as a CPU pass over the rasterised alpha, and the textured quad
// that shows the result (cached until the field or its scale changes).

#include <cstdint>
#include <vector>

#include "platform/backend/RenderContext.h"
#include "platform/flash/filters/GlowFilter.h"
#include "platform/flash/text/TextField.h"

namespace platform::backend {

// A field's picture at one scale. Pixel units are field units times the scale.
struct TextRaster {
    int width = 0;  // 0 when there is nothing to show
    int height = 0;
    double originX = 0;  // the picture's top-left corner in the field, in pixels
    double originY = 0;
    std::vector<std::uint32_t> pixels;  // straight alpha, 0xAARRGGBB
    // Where an input field's caret stands, in pixels (inside the box).
    double caretX = 0;
    double caretY = 0;
    double caretHeight = 0;
};

// Sets the field's text at `scale` pixels per unit: lines split at line
// feeds, each aligned inside the box with the two-unit gutter while it fits
// (a wider line starts at the left gutter; a one-line input field wider than
// its box is scrolled so the caret shows), clipped to the box, glow filters
// under the text. Only the lines and the characters that reach the box are
// set, so a very long text costs what a box of it costs. Empty when the font
// is unknown.
TextRaster rasterizeText(const flash::text::TextField& field, double scale);

// Box blur of a width x height alpha plane with a window of 2r+1 pixels in
// each direction, repeated `passes` times.
void boxBlur(std::vector<float>& plane, int width, int height, int radiusX, int radiusY, int passes = 1);

// Lays glows under text: for each glow the coverage is blurred (blurX/blurY
// times the scale), multiplied by the strength, clamped, tinted with the glow
// colour and alpha; the text colour goes on top. Result: straight-alpha ARGB.
std::vector<std::uint32_t> composeText(const std::vector<float>& coverage, int width, int height, unsigned textColor,
                                       const std::vector<const flash::filters::GlowFilter*>& glows, double scale);

// Draws a text field with its world matrix and alpha (and the caret of a
// focused input field).
void drawTextField(RenderContext& ctx, flash::text::TextField& field, const flash::geom::Matrix& world,
                   double worldAlpha);

}  // namespace platform::backend
