/*
 * Turns a text field into a straight-alpha ARGB picture and draws it. rasterizeText opens the font
 * at the on-screen pixel size and places each line: aligned when it fits, otherwise cut to the
 * characters that reach the box, and shifted by the scroll clamps for a scrolled field. Each line
 * is rendered white, and only its alpha is kept, copied into one coverage plane that spans the
 * union of the drawn lines plus room for glow blur. composeText lays the blurred, tinted glows
 * under the text colour. drawTextField keeps the result as a texture in the field's renderCache
 * until the version or scale changes, and draws the caret fresh every frame.
 */
#include "platform/backend/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/backend/Fonts.h"
#include "platform/backend/TextLayout.h"
#include "platform/backend/Utf8.h"
#include "platform/flash/display/Stage.h"
#include "platform/openfl/Assets.h"
#include "platform/runtime/Runtime.h"

namespace platform::backend {

namespace {

constexpr double GUTTER = flash::text::TextField::GUTTER;
// Caret blink: on, then off, for this long each.
constexpr double CARET_BLINK_MS = 530;

// Example: blur 4 at scale 1.5 gives lround(3.0) = 3 pixels; a negative blur gives 0.
int blurRadius(double blur, double scale) { return std::max(0, static_cast<int>(std::lround(blur * scale / 2))); }

// One running-sum pass along rows (step 1) or columns (step width).
void blurLine(float* data, int count, int stride, int r, std::vector<float>& tmp) {
    // The line is copied first so the sliding sum reads the original values while data is
    // overwritten in place.
    tmp.resize(count);
    for (int i = 0; i < count; ++i) tmp[i] = data[static_cast<std::size_t>(i) * stride];
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    // The first window spans [-r, r]; samples outside the line count as zero but the divisor stays
    // 2r+1, so edges fade: with r = 1 over [1, 1, 1] the first output is 2/3.
    double sum = 0;
    for (int i = -r; i <= r; ++i) {
        if (i >= 0 && i < count) sum += tmp[i];
    }
    for (int i = 0; i < count; ++i) {
        data[static_cast<std::size_t>(i) * stride] = static_cast<float>(sum) * inv;
        // Slide the window one sample: drop the one that leaves on the left, add the one that
        // enters on the right.
        int out = i - r, in = i + r + 1;
        if (out >= 0) sum -= tmp[out];
        if (in < count) sum += tmp[in];
    }
}

}  // namespace

// Each pass blurs rows then columns, and a radius of 0 skips that axis; repeated passes widen the
// spread by the radius each time.
void boxBlur(std::vector<float>& plane, int width, int height, int radiusX, int radiusY, int passes) {
    std::vector<float> tmp;
    for (int p = 0; p < passes; ++p) {
        if (radiusX > 0) {
            for (int y = 0; y < height; ++y) blurLine(plane.data() + static_cast<std::size_t>(y) * width, width, 1, radiusX, tmp);
        }
        if (radiusY > 0) {
            for (int x = 0; x < width; ++x) blurLine(plane.data() + x, height, width, radiusY, tmp);
        }
    }
}

std::vector<std::uint32_t> composeText(const std::vector<float>& coverage, int width, int height, unsigned textColor,
                                       const std::vector<const flash::filters::GlowFilter*>& glows, double scale) {
    const std::size_t n = static_cast<std::size_t>(width) * height;
    // Premultiplied while compositing; straight alpha at the end.
    std::vector<float> pr(n, 0), pg(n, 0), pb(n, 0), pa(n, 0);
    std::vector<float> plane;
    for (const auto* glow : glows) {
        // Each glow blurs a fresh copy of the coverage, so one glow's blur never feeds the next.
        plane = coverage;
        boxBlur(plane, width, height, blurRadius(glow->blurX, scale), blurRadius(glow->blurY, scale),
                std::max(1, glow->quality));
        const float gr = ((glow->color >> 16) & 0xFF) / 255.0f, gg = ((glow->color >> 8) & 0xFF) / 255.0f,
                    gb = (glow->color & 0xFF) / 255.0f;
        const float strength = static_cast<float>(glow->strength);
        const float alpha = static_cast<float>(std::clamp(glow->alpha, 0.0, 1.0));
        for (std::size_t i = 0; i < n; ++i) {
            // Example: coverage 0.3, strength 2 and alpha 0.5 give min(1, 0.6) * 0.5 = 0.3.
            float a = std::min(1.0f, plane[i] * strength) * alpha;
            if (a <= 0) continue;
            float keep = 1 - a;
            // Premultiplied "over": each later glow covers the earlier ones by its own alpha.
            pr[i] = gr * a + pr[i] * keep;
            pg[i] = gg * a + pg[i] * keep;
            pb[i] = gb * a + pb[i] * keep;
            pa[i] = a + pa[i] * keep;
        }
    }
    const float tr = ((textColor >> 16) & 0xFF) / 255.0f, tg = ((textColor >> 8) & 0xFF) / 255.0f,
                tb = (textColor & 0xFF) / 255.0f;
    std::vector<std::uint32_t> out(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        // The unblurred coverage puts the text colour over all the glows.
        float a = coverage[i];
        float keep = 1 - a;
        float r = tr * a + pr[i] * keep, g = tg * a + pg[i] * keep, b = tb * a + pb[i] * keep;
        float oa = a + pa[i] * keep;
        // Pixels with no text and no glow stay 0, fully transparent.
        if (oa <= 0) continue;
        // Divides the premultiplied channel by the total alpha to get straight alpha back, clamped
        // to 0 to 255.
        auto ch = [&](float premul) {
            return static_cast<std::uint32_t>(std::lround(std::clamp(premul / oa, 0.0f, 1.0f) * 255));
        };
        std::uint32_t A = static_cast<std::uint32_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
        out[i] = (A << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
    }
    return out;
}

TextRaster rasterizeText(const flash::text::TextField& field, double scale) {
    TextRaster out;
    const auto& style = field.style();
    auto path = openfl::text::Font::pathFor(style.font);
    // An unknown font or a non-positive scale returns the empty raster, width 0, with no caret.
    if (!path || scale <= 0) return out;
    // Example: size 12 at scale 1.5 sets the face at 18 pixels; below 1 pixel nothing is set.
    const int pixelSize = static_cast<int>(std::lround(style.size * scale));
    if (pixelSize < 1) return out;
    TTF_Font* font = openFont(*path, pixelSize);
    GlyphAdvances& advances = glyphAdvances(*path, pixelSize);

    // A face that is bold already (Carlito Bold) is not emboldened again: the
    // synthetic bold would thicken it twice.
    const char* faceStyle = TTF_FontFaceStyleName(font);
    const bool syntheticBold = style.bold && !(faceStyle && std::string(faceStyle).find("Bold") != std::string::npos);
    // The style is set on the opened font object itself and put back to normal once the lines are
    // set.
    TTF_SetFontStyle(font, syntheticBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);

    const flash::geom::Rectangle box = field.selfBounds().rect();
    const double boxW = box.width * scale, boxH = box.height * scale;
    const double gutter = GUTTER * scale;
    const double inner = boxW - 2 * gutter;
    const int lineSkip = TTF_FontLineSkip(font);
    const int fontHeight = TTF_FontHeight(font);
    const std::string& text = field.get_text();
    const bool input = field.get_type() == flash::text::TextFieldType::INPUT;
    // A one-line input wider than its box scrolls, and is cut at the gutters
    // as a text view's edges.
    const bool scrolled = field.scrolls();
    // A scrolled field clips its pictures at both gutters; any other field clips only at the box
    // edges.
    const int clipX0 = scrolled ? static_cast<int>(std::lround(gutter)) : 0;
    const int clipW = scrolled ? static_cast<int>(std::lround(boxW - gutter)) : static_cast<int>(std::ceil(boxW));
    const int clipH = static_cast<int>(std::ceil(boxH));

    // Where a line's pen starts, and the part of the line that is drawn with
    // where its picture goes.
    struct Placement {
        int penX = 0;
        LineSlice slice;
        int pictureX = 0;
    };
    auto firstReach = [&](std::string_view t, std::size_t at) {
        // The first character's left reach, 0 past the end; a line's pen stands this far right of
        // where its picture starts.
        return at < t.size() ? advances.leftReach(utf8::decode(t, at, utf8::next(t, at))) : 0;
    };
    // A line that fits keeps its alignment; a wider one starts at the left
    // gutter whatever its alignment, as a line that overflows does in Flash,
    // and only what reaches the box is drawn.
    auto placeLine = [&](std::string_view line) {
        Placement p;
        const LineFit fit = fitLine(font, advances, line, inner, pixelSize);
        double x = gutter;
        if (fit.fits && style.align == flash::text::TextFormatAlign::CENTER) x = (boxW - fit.width) / 2;
        if (fit.fits && style.align == flash::text::TextFormatAlign::RIGHT) x = boxW - gutter - fit.width;
        p.pictureX = static_cast<int>(std::lround(x));
        p.penX = p.pictureX + firstReach(line, 0);
        // A line that fits is drawn whole; a wider one keeps only what reaches from its pen origin
        // to the right clip edge.
        p.slice = fit.fits ? LineSlice{0, line.size(), 0} : sliceLine(advances, line, 0, clipW - p.penX, pixelSize);
        return p;
    };
    // The scrolled line: the field's scroll, made good at this pixel size
    // (no blank after the end, and the caret between the gutters whatever
    // the rounding), then the characters in view.
    const std::size_t caret = field.caretByte();
    double caretPen = 0;  // of the caret in its line, in pixels
    Placement scroll;
    if (scrolled) {
        const std::string_view line = text;
        caretPen = static_cast<double>(penAt(advances, line, caret)) / 64;
        // What follows the caret counts only while it is narrower than the box.
        const double lineW =
            caretPen + static_cast<double>(widthUpTo(advances, line.substr(caret), std::llround((inner + 1) * 64))) / 64;
        double x = gutter - field.get_scrollH() * scale;
        // Later clamps win over earlier ones, so the caret's two limits come last. Example: box
        // 100, gutter 2, lineW 300, caretPen 250, scroll 0: x stays 2 through the first two
        // clamps, then becomes min(2, 98 - 250) = -152, and the caret lands at -152 + 250 = 98,
        // the right gutter.
        x = std::max(x, boxW - gutter - lineW);
        x = std::min(x, gutter);
        x = std::min(x, boxW - gutter - caretPen);
        x = std::max(x, gutter - caretPen);
        scroll.penX = static_cast<int>(std::lround(x));
        // The slice covers the clip range, converted to pixels from the pen origin.
        scroll.slice = sliceLine(advances, line, clipX0 - scroll.penX, clipW - scroll.penX, pixelSize);
        // The picture starts at the pen of the slice's first character, less that character's left
        // reach; slice.pen / 64 truncates to whole pixels.
        scroll.pictureX = scroll.penX + static_cast<int>(scroll.slice.pen / 64) - firstReach(line, scroll.slice.begin);
    }

    // The lines down to the box's bottom edge, each cut to what shows.
    struct Line {
        int x, y;
        SDL_Surface* picture;
    };
    std::vector<Line> lines;
    std::size_t start = 0;
    for (int index = 0;; ++index) {
        const int y = static_cast<int>(std::lround(gutter)) + index * lineSkip;
        if (y >= clipH) break;  // this line and every later one lie below the box
        const std::size_t end = text.find('\n', start);
        const std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        // A scrolled field uses the one scroll placement for every line it sets.
        const Placement p = scrolled ? scroll : placeLine(line);
        // A slice with no characters renders nothing, but the loop still moves on to the next
        // line.
        if (p.slice.end > p.slice.begin) {
            const std::string shown(line.substr(p.slice.begin, p.slice.end - p.slice.begin));
            // Rendered white, because only the alpha is used; the colour is applied later in
            // composeText.
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, shown.c_str(), SDL_Color{255, 255, 255, 255});
            // Converted to ARGB8888 so the alpha can be read as each pixel's top byte when the
            // coverage is filled.
            if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                s = c;
            }
            // A failed render or conversion leaves a null surface, and that line is dropped.
            if (s) lines.push_back({p.pictureX, y, s});
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);

    if (input) {
        // The caret's line and its place in it.
        const std::size_t lineStart = caret == 0 ? 0 : text.rfind('\n', caret - 1) + 1;  // npos + 1 is 0
        // The caret's line number is the count of line feeds before its line starts, and it sets
        // the caret's y.
        const auto lineIndex = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n');
        int penX = scroll.penX;
        if (!scrolled) {
            const std::size_t lineEnd = std::min(text.find('\n', caret), text.size());
            const std::string_view line(text.data() + lineStart, lineEnd - lineStart);
            // A field that does not scroll places the caret's line the same way it was drawn, and
            // measures the caret from that line's start.
            penX = placeLine(line).penX;
            caretPen = static_cast<double>(penAt(advances, line, caret - lineStart)) / 64;
        }
        // The caret never leaves the box either.
        const double caretWidth = std::max(1.0, scale);
        const double y = std::lround(gutter) + static_cast<double>(lineIndex) * lineSkip;
        out.caretX = std::clamp(static_cast<double>(std::lround(penX + caretPen)), 0.0, std::max(0.0, boxW - caretWidth));
        out.caretY = std::clamp(y, 0.0, boxH);
        // The caret is cut off at the box's bottom edge.
        out.caretHeight = std::min(static_cast<double>(fontHeight), boxH - out.caretY);
    }

    // What is drawn: the lines, clipped to the box.
    int x0 = clipW, y0 = clipH, x1 = 0, y1 = 0;
    for (const Line& l : lines) {
        x0 = std::min(x0, std::max(clipX0, l.x));
        y0 = std::min(y0, std::max(0, l.y));
        x1 = std::max(x1, std::min(clipW, l.x + l.picture->w));
        // Each line counts one font height down, not its picture's height.
        y1 = std::max(y1, std::min(clipH, l.y + fontHeight));
    }
    // Nothing shows: the surfaces are freed and a raster of width 0 is returned, but any caret
    // already set stays valid.
    if (x1 <= x0 || y1 <= y0) {
        for (const Line& l : lines) SDL_FreeSurface(l.picture);
        return out;
    }

    std::vector<const flash::filters::GlowFilter*> glows;
    int padX = 0, padY = 0;
    for (const auto& f : field.get_filters()) {
        auto* glow = dynamic_cast<const flash::filters::GlowFilter*>(f.get());
        // Only outer glows without knockout are drawn here; inner or knockout glows and all other
        // filters are skipped.
        if (!glow || glow->inner || glow->knockout) continue;
        glows.push_back(glow);
        int passes = std::max(1, glow->quality);
        // Each pass spreads the blur by its radius, plus one pixel. Example: blurX 4, scale 1,
        // quality 2 give radius 2 and a pad of 2 * 2 + 1 = 5.
        padX = std::max(padX, blurRadius(glow->blurX, scale) * passes + 1);
        padY = std::max(padY, blurRadius(glow->blurY, scale) * passes + 1);
    }

    // The picture's origin moves up and left by the pad so the glow has room to spread past the
    // text.
    out.originX = x0 - padX;
    out.originY = y0 - padY;
    out.width = x1 - x0 + 2 * padX;
    out.height = y1 - y0 + 2 * padY;
    std::vector<float> coverage(static_cast<std::size_t>(out.width) * out.height, 0);

    for (const Line& l : lines) {
        SDL_Surface* s = l.picture;
        SDL_LockSurface(s);
        for (int sy = 0; sy < s->h; ++sy) {
            int by = l.y + sy;  // in box pixels
            if (by < y0 || by >= y1) continue;
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) +
                                                                      static_cast<std::size_t>(sy) * s->pitch);
            // Box rows map to coverage rows by subtracting the picture's origin.
            float* dst = coverage.data() + static_cast<std::size_t>(by - static_cast<int>(out.originY)) * out.width;
            for (int sx = 0; sx < s->w; ++sx) {
                int bx = l.x + sx;
                if (bx < x0 || bx >= x1) continue;
                float a = static_cast<float>(row[sx] >> 24) / 255.0f;
                float& d = dst[bx - static_cast<int>(out.originX)];
                // Where line pictures overlap, the larger alpha is kept, not the sum.
                d = std::max(d, a);
            }
        }
        SDL_UnlockSurface(s);
        // Every surface in lines is freed, here or on the early return above.
        SDL_FreeSurface(s);
    }

    out.pixels = composeText(coverage, out.width, out.height, style.color, glows, scale);
    return out;
}

namespace {

struct TextCache {
    CachedTexture texture;
    unsigned long version = 0;
    double scale = 0;
    // The raster's size, origin and caret stay here; the pixels live only in the texture.
    TextRaster layout;  // without its pixels
};

}  // namespace

void drawTextField(RenderContext& ctx, flash::text::TextField& field, const flash::geom::Matrix& world,
                   double worldAlpha) {
    // Rasterise at the final on-screen scale, so scaled-up text stays crisp.
    const double scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    if (scale < 1e-6) return;

    // renderCache is taken as a TextCache, and an empty one is made on the first draw.
    auto cache = std::static_pointer_cast<TextCache>(field.renderCache);
    if (!cache) {
        cache = std::make_shared<TextCache>();
        field.renderCache = cache;
    }
    const bool fresh = cache->version == field.version() && std::fabs(cache->scale - scale) < 1e-6 &&
                       (cache->layout.width == 0 || (cache->texture.texture && cache->texture.context == ctx.id()));
    if (!fresh) {
        TextRaster raster;
        try {
            // If rasterizing throws, the raster stays empty: the field shows no text and its caret
            // stays at 0.
            raster = rasterizeText(field, scale);
        } catch (const std::exception&) {
            // A font that cannot be opened shows no text; the frame goes on.
        }
        // Every re-rasterization is counted, including the empty ones.
        ctx.countTextRaster();
        if (raster.width > 0) {
            ctx.upload(cache->texture, raster.pixels.data(), raster.width, raster.height, true);
        } else {
            cache->texture.reset();
        }
        // Once uploaded, the pixels are released; the cache keeps only the layout.
        raster.pixels.clear();
        raster.pixels.shrink_to_fit();
        cache->layout = std::move(raster);
        cache->version = field.version();
        cache->scale = scale;
    }
    const TextRaster& r = cache->layout;
    const std::uint8_t a = static_cast<std::uint8_t>(std::lround(std::clamp(worldAlpha, 0.0, 1.0) * 255));

    auto& verts = ctx.scratchVertices();
    auto& idx = ctx.scratchIndices();
    if (r.width > 0 && cache->texture.texture) {
        verts.clear();
        idx.clear();
        const double inv = 1 / scale;
        // Picture corners in field units: pixels divided by the scale.
        const double lx0 = r.originX * inv, ly0 = r.originY * inv;
        const double lx1 = (r.originX + r.width) * inv, ly1 = (r.originY + r.height) * inv;
        // With no rotation or flip, the top-left corner snaps to a whole pixel and the size is
        // rounded, so each texel covers one screen pixel.
        if (world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0) {
            // Unrotated: put the picture on whole pixels, one texel per pixel.
            float sx = static_cast<float>(std::lround(world.a * lx0 + world.tx));
            float sy = static_cast<float>(std::lround(world.d * ly0 + world.ty));
            float w = static_cast<float>(world.a * (lx1 - lx0)), h = static_cast<float>(world.d * (ly1 - ly0));
            w = static_cast<float>(std::lround(w));
            h = static_cast<float>(std::lround(h));
            verts.push_back({sx, sy, 255, 255, 255, a, 0, 0});
            verts.push_back({sx + w, sy, 255, 255, 255, a, 1, 0});
            verts.push_back({sx + w, sy + h, 255, 255, 255, a, 1, 1});
            verts.push_back({sx, sy + h, 255, 255, 255, a, 0, 1});
        } else {
            // Otherwise the four corners go through the full world matrix.
            const double cx[4] = {lx0, lx1, lx1, lx0}, cy[4] = {ly0, ly0, ly1, ly1};
            const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
            for (int i = 0; i < 4; ++i) {
                auto p = world.transform(cx[i], cy[i]);
                verts.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 255, 255, 255, a, u[i], v[i]});
            }
        }
        pushQuadIndices(idx, 0);
        ctx.drawGeometry(cache->texture.texture, verts, idx, Blend::Normal);
    }

    // The caret of a focused input field, blinking; not part of the cached picture.
    if (field.get_type() == flash::text::TextFieldType::INPUT && field.stage() &&
        field.stage()->get_focus() == &field && r.caretHeight > 0) {
        double t = platform::Runtime::get().now();
        // Blinks with a 1060 ms cycle: at 1200 ms the remainder is 140, so the caret shows; at
        // 1700 ms it is 640, so the caret is hidden.
        if (std::fmod(t, 2 * CARET_BLINK_MS) < CARET_BLINK_MS) {
            const double inv = 1 / scale;
            const double x0 = r.caretX * inv, y0 = r.caretY * inv;
            // The caret's width in pixels, max(1, scale), is turned back into field units.
            const double x1 = (r.caretX + std::max(1.0, scale)) * inv, y1 = (r.caretY + r.caretHeight) * inv;
            unsigned c = field.style().color;
            std::uint8_t cr = (c >> 16) & 0xFF, cg = (c >> 8) & 0xFF, cb = c & 0xFF;
            verts.clear();
            idx.clear();
            const double cx[4] = {x0, x1, x1, x0}, cy[4] = {y0, y0, y1, y1};
            for (int i = 0; i < 4; ++i) {
                auto p = world.transform(cx[i], cy[i]);
                // The caret uses the text colour and the field's alpha, with no texture
                // coordinates.
                verts.push_back({static_cast<float>(p.x), static_cast<float>(p.y), cr, cg, cb, a, 0, 0});
            }
            pushQuadIndices(idx, 0);
            ctx.drawGeometry(nullptr, verts, idx, Blend::Normal);
        }
    }
}

}  // namespace platform::backend
