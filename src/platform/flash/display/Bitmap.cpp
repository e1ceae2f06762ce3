/*
 * Keeps the CPU side of bitmaps: a width by height vector of 0xAARRGGBB pixels in row-major order,
 * indexed y * width + x. Writes are clipped to the bitmap and, for opaque bitmaps, forced to full
 * alpha. Each writing method ends with touch(), so the version lets texture caches see the change.
 * draw rasterises a shape's filled rectangles and circles with straight-alpha source-over
 * blending. A Bitmap's bounds come from its data's size.
 */
#include "platform/flash/display/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/flash/display/Sprite.h"

namespace flash::display {

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("BitmapData: invalid size");
    // An opaque bitmap stores full alpha whatever fill is given: 0x00336699 is stored as
    // 0xFF336699.
    if (!transparent) fillColor |= 0xFF000000u;
    pixels_.assign(static_cast<std::size_t>(width) * height, fillColor);
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    // Reads outside the bitmap return 0 (transparent black) instead of throwing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    // Writes outside the bitmap are dropped and leave the version unchanged.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = transparent_ ? argb : (argb | 0xFF000000u);
    touch();
}

void BitmapData::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
    // Both loops clamp to the bitmap, and a zero or negative w or h gives no iterations. With x =
    // -2 and w = 5 on a 4-wide bitmap, columns 0 to 2 are filled. touch() runs even when nothing
    // was written.
    for (int j = std::max(0, y); j < std::min(height_, y + h); ++j) {
        for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) {
            pixels_[static_cast<std::size_t>(j) * width_ + i] = transparent_ ? argb : (argb | 0xFF000000u);
        }
    }
    touch();
}

namespace {

// Source-over of a straight-alpha colour onto a straight-alpha pixel.
std::uint32_t blend(std::uint32_t dst, unsigned rgb, double alpha) {
    // Output alpha is sa + da(1 - sa), and each channel is the alpha-weighted mix divided by it.
    // White at 0.5 over opaque black gives oa 1 and channels lround(127.5) = 128, so the result is
    // 0xFF808080.
    double sa = std::clamp(alpha, 0.0, 1.0);
    double da = ((dst >> 24) & 0xFF) / 255.0;
    double oa = sa + da * (1 - sa);
    // Both sides fully transparent would divide by zero, so the result is 0.
    if (oa <= 0) return 0;
    auto ch = [&](int shift) {
        double s = ((rgb >> shift) & 0xFF), d = ((dst >> shift) & 0xFF);
        return static_cast<std::uint32_t>(std::lround((s * sa + d * da * (1 - sa)) / oa)) & 0xFF;
    };
    return (static_cast<std::uint32_t>(std::lround(oa * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

void BitmapData::draw(const Shape& source) {
    // Filled rectangles and circles, sampled at pixel centres: all the
    // game ever draws into a bitmap.
    bool filling = false;
    unsigned color = 0;
    double alpha = 1;
    // Only fill commands and rectangles and circles act here; line styles, lines, curves and tiles
    // are passed over. A shape drawn outside a BeginFill and EndFill pair is skipped.
    for (const auto& c : source.graphics.commands()) {
        if (auto* f = std::get_if<gfx::BeginFill>(&c)) {
            filling = true;
            color = f->color;
            alpha = f->alpha;
        } else if (std::holds_alternative<gfx::EndFill>(c)) {
            filling = false;
        } else if (auto* r = std::get_if<gfx::DrawRect>(&c); r && filling) {
            // Scans the whole bitmap and tests pixel centres against a half-open rectangle. x = 0
            // with width 2 takes the centres 0.5 and 1.5, so columns 0 and 1 are filled.
            for (int j = 0; j < height_; ++j) {
                for (int i = 0; i < width_; ++i) {
                    double px = i + 0.5, py = j + 0.5;
                    if (px >= r->x && px < r->x + r->width && py >= r->y && py < r->y + r->height) {
                        auto& p = pixels_[static_cast<std::size_t>(j) * width_ + i];
                        p = blend(p, color, alpha);
                    }
                }
            }
        } else if (auto* ci = std::get_if<gfx::DrawCircle>(&c); ci && filling) {
            // Only the circle's bounding box, clamped to the bitmap, is scanned. When the circle
            // lies wholly outside, x0 > x1 or y0 > y1 and the loops do nothing.
            int x0 = std::max(0, static_cast<int>(std::floor(ci->x - ci->radius)));
            int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(ci->x + ci->radius)));
            int y0 = std::max(0, static_cast<int>(std::floor(ci->y - ci->radius)));
            int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(ci->y + ci->radius)));
            for (int j = y0; j <= y1; ++j) {
                for (int i = x0; i <= x1; ++i) {
                    double dx = i + 0.5 - ci->x, dy = j + 0.5 - ci->y;
                    // A pixel is covered when its centre is within the radius. For a circle at (2,
                    // 2) with radius 1, the centre (1.5, 1.5) lies about 0.71 away and is covered.
                    if (dx * dx + dy * dy <= ci->radius * ci->radius) {
                        auto& p = pixels_[static_cast<std::size_t>(j) * width_ + i];
                        p = blend(p, color, alpha);
                    }
                }
            }
        }
    }
    // The version moves once for the whole shape, not once per pixel.
    touch();
}

geom::Bounds Bitmap::selfBounds() const {
    geom::Bounds b;
    // Without data the bounds stay empty; with data they run from 0,0 to the bitmap's width and
    // height.
    if (bitmapData) {
        b.add(0, 0);
        b.add(bitmapData->width(), bitmapData->height());
    }
    return b;
}

}  // namespace flash::display
