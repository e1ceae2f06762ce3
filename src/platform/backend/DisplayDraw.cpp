// How each kind of display object draws itself.
#include <algorithm>
#include <cmath>

#include "platform/backend/GraphicsMesh.h"
#include "platform/backend/RenderContext.h"
#include "platform/backend/TextRaster.h"
#include "platform/flash/display/Bitmap.h"
#include "platform/flash/display/Sprite.h"
#include "platform/flash/text/TextField.h"

namespace flash::display {

// Sprite and Shape draw the same way: their graphics list goes to drawGraphics with the world
// matrix and the alpha gathered from their ancestors.
void Sprite::drawSelf(platform::backend::RenderContext& ctx, const geom::Matrix& world, double worldAlpha) {
    platform::backend::drawGraphics(ctx, graphics, world, worldAlpha);
}

void Shape::drawSelf(platform::backend::RenderContext& ctx, const geom::Matrix& world, double worldAlpha) {
    platform::backend::drawGraphics(ctx, graphics, world, worldAlpha);
}

// Draws the whole bitmap as one textured quad: each corner is moved by the world matrix and mapped
// to the matching corner of the texture.
void Bitmap::drawSelf(platform::backend::RenderContext& ctx, const geom::Matrix& world, double worldAlpha) {
    using platform::backend::Vertex;
    // Nothing is drawn when there is no bitmap data, or when the context gives back no texture for
    // it.
    if (!bitmapData) return;
    SDL_Texture* texture = ctx.textureFor(*bitmapData, smoothing);
    if (!texture) return;
    const double w = bitmapData->width(), h = bitmapData->height();
    // Alpha is clamped to 0..1, then scaled to a byte: 0.5 gives lround(127.5) = 128, and 1.3
    // gives 255.
    const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(worldAlpha, 0.0, 1.0) * 255));
    // Corners go clockwise from the top left, so corner i takes texture coordinate (u[i], v[i]),
    // with the full image spanning 0..1.
    const double cx[4] = {0, w, w, 0}, cy[4] = {0, 0, h, h};
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    // The context's scratch buffers are reused from draw to draw, so they are cleared first;
    // otherwise the previous object's vertices would be drawn again.
    auto& verts = ctx.scratchVertices();
    auto& idx = ctx.scratchIndices();
    verts.clear();
    idx.clear();
    // Snapping (AUTO): an unrotated, unscaled bitmap lands on whole pixels.
    const bool snap = pixelSnapping != PixelSnapping::NEVER && world.b == 0 && world.c == 0 &&
                      (pixelSnapping == PixelSnapping::ALWAYS || (world.a == 1 && world.d == 1));
    for (int i = 0; i < 4; ++i) {
        auto p = world.transform(cx[i], cy[i]);
        // Each corner is rounded on its own: with no scale, a position of x = 10.4 puts the
        // corners at 10 and 10 + w. Under ALWAYS with a scale, the quad's width may change by a
        // pixel.
        if (snap) {
            p.x = std::round(p.x);
            p.y = std::round(p.y);
        }
        verts.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 255, 255, 255, a, u[i], v[i]});
    }
    platform::backend::pushQuadIndices(idx, 0);
    ctx.drawGeometry(texture, verts, idx, platform::backend::Blend::Normal);
}

}  // namespace flash::display

namespace flash::text {

void TextField::drawSelf(platform::backend::RenderContext& ctx, const geom::Matrix& world, double worldAlpha) {
    platform::backend::drawTextField(ctx, *this, world, worldAlpha);
}

}  // namespace flash::text
