/*
 * Turns drawTiles data entries into transforms and bounds. tileMatrix reads one entry's x, y and
 * optional transform fields, and tileDataBounds walks the array by stride, boxing each tile's
 * rectangle around its centre.
 */
#include "platform/openfl/display/Tilesheet.h"

#include <cmath>

namespace openfl::display {

flash::geom::Matrix Tilesheet::tileMatrix(const double* e, int flags) const {
    double a = 1, b = 0, c = 0, d = 1;
    // Index 0 is x, 1 is y and 2 is the tile id, so the optional fields start at 3. The 2x2 form
    // takes the place of scale and rotation.
    int i = 3;
    if (flags & TILE_TRANS_2x2) {
        a = e[i];
        b = e[i + 1];
        c = e[i + 2];
        d = e[i + 3];
    } else {
        double scale = 1, rot = 0;
        if (flags & TILE_SCALE) scale = e[i++];
        if (flags & TILE_ROTATION) rot = e[i++];
        // Rotation in radians times a uniform scale. For example, scale 2 and rotation 0 give a =
        // d = 2 and b = c = 0.
        double cs = std::cos(rot), sn = std::sin(rot);
        a = cs * scale;
        b = sn * scale;
        c = -sn * scale;
        d = cs * scale;
    }
    return flash::geom::Matrix(a, b, c, d, e[0], e[1]);
}

flash::geom::Bounds Tilesheet::tileDataBounds(const std::vector<double>& data, int flags) const {
    flash::geom::Bounds out;
    const int n = stride(flags);
    // A trailing partial entry is ignored, and ids outside the tile list are skipped.
    for (std::size_t at = 0; at + n <= data.size(); at += n) {
        int id = static_cast<int>(data[at + 2]);
        if (id < 0 || id >= static_cast<int>(tiles.size())) continue;
        const Tile& t = tiles[id];
        flash::geom::Bounds local;
        // The local box runs from minus the centre to the size minus the centre, so the tile's
        // centre lands on the entry's x, y.
        local.add(-t.centre.x, -t.centre.y);
        local.add(t.rect.width - t.centre.x, t.rect.height - t.centre.y);
        out.add(tileMatrix(&data[at], flags).transformBounds(local));
    }
    return out;
}

}  // namespace openfl::display
