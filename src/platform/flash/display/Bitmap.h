#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/flash/display/DisplayObject.h"

namespace flash::display {

class Shape;

enum class PixelSnapping { NEVER, AUTO, ALWAYS };

// Pixels in memory, straight (not premultiplied) RGBA, one uint32 per pixel
// as 0xAARRGGBB.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);

    // Decodes an image file; throws with a clear message when it cannot.
    // Takes the file from the start-up prefetch when it holds it.
    static std::shared_ptr<BitmapData> load(const std::string& path);
    // Decodes the file now, on any thread.
    static std::shared_ptr<BitmapData> decode(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(int x, int y, int w, int h, std::uint32_t argb);
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    // Rasterises a shape's drawing into these pixels (no matrix, no smoothing).
    void draw(const Shape& source);
    // Lets the framework drop the CPU copy once it lives on the GPU; we keep it.
    void dumpBits() {}

    // Grows with every change so textures made from it know when to re-upload.
    unsigned long version() const { return version_; }
    void touch() { ++version_; }
    std::shared_ptr<void> textureCache;
    unsigned long textureCacheVersion = 0;

private:
    int width_;
    int height_;
    bool transparent_;
    std::vector<std::uint32_t> pixels_;
    unsigned long version_ = 1;
};

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, PixelSnapping snapping = PixelSnapping::AUTO,
                    bool smoothing = false)
        : bitmapData(std::move(data)), pixelSnapping(snapping), smoothing(smoothing) {}

    std::shared_ptr<BitmapData> bitmapData;
    PixelSnapping pixelSnapping;
    bool smoothing;

    geom::Bounds selfBounds() const override;
    void drawSelf(platform::backend::RenderContext& ctx, const geom::Matrix& world, double worldAlpha) override;
};

}  // namespace flash::display
