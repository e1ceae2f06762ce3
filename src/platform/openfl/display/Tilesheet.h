#pragma once
// A set of rectangles of one bitmap, drawn many at a time with
// Graphics::drawTiles from a flat array of numbers.

#include <memory>
#include <optional>
#include <vector>

#include "platform/flash/display/Bitmap.h"
#include "platform/flash/geom/Geom.h"

namespace openfl::display {

class Tilesheet {
public:
    static constexpr int TILE_SCALE = 0x1;
    static constexpr int TILE_ROTATION = 0x2;
    static constexpr int TILE_RGB = 0x4;
    static constexpr int TILE_ALPHA = 0x8;
    static constexpr int TILE_TRANS_2x2 = 0x10;
    static constexpr int TILE_BLEND_ADD = 0x10000;

    explicit Tilesheet(std::shared_ptr<flash::display::BitmapData> image) : image(std::move(image)) {}

    struct Tile {
        flash::geom::Rectangle rect;
        flash::geom::Point centre;
    };

    // Registers a tile; the centre is where the tile is anchored (top-left when absent).
    int addTileRect(const flash::geom::Rectangle& rect, std::optional<flash::geom::Point> centre = std::nullopt) {
        tiles.push_back({rect, centre.value_or(flash::geom::Point{0, 0})});
        return static_cast<int>(tiles.size()) - 1;
    }

    // Numbers per tile in a data array drawn with these flags.
    static int stride(int flags) {
        int n = 3;
        if (flags & TILE_TRANS_2x2) {
            n += 4;
        } else {
            if (flags & TILE_SCALE) n += 1;
            if (flags & TILE_ROTATION) n += 1;
        }
        if (flags & TILE_RGB) n += 3;
        if (flags & TILE_ALPHA) n += 1;
        return n;
    }

    // The 2x3 transform of one tile's entry (centre at the origin of the tile).
    flash::geom::Matrix tileMatrix(const double* entry, int flags) const;

    // Bounding box of everything a data array would draw.
    flash::geom::Bounds tileDataBounds(const std::vector<double>& data, int flags) const;

    std::shared_ptr<flash::display::BitmapData> image;
    std::vector<Tile> tiles;
};

}  // namespace openfl::display
