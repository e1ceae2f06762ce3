/*
 * Builds a one-tile sheet from a white circle drawn into a 512 x 512 bitmap, then redraws every
 * particle in one tile draw per update. The constructor calls resize before filling the particle
 * list, and update uses the sheet that resize made.
 */
#include "effects/BitmapDumpBitsNative.h"

#include "platform/flash/display/Bitmap.h"

namespace effects {

BitmapDumpBitsNative::BitmapDumpBitsNative() {
    shape = std::make_shared<flash::display::Shape>();
    shape->graphics.beginFill(0xFFFFFF);
    shape->graphics.drawCircle(16, 16, 14);
    shape->graphics.endFill();
    resize();
    for (int i = 0; i < PARTICLE_COUNT; ++i) particles.push_back(std::make_shared<Particle>());
    mouseEnabled = false;
    mouseChildren = false;
}

void BitmapDumpBitsNative::resize() {
    auto bitmap = std::make_shared<flash::display::BitmapData>(512, 512, true, 0);
    bitmap->draw(*shape);
    tilesheet = std::make_shared<openfl::display::Tilesheet>(bitmap);
    // Tile 0: the circle's square, anchored at its centre.
    tilesheet->addTileRect(flash::geom::Rectangle(0, 0, 32, 32), flash::geom::Point{16, 16});
    bitmap->dumpBits();
}

void BitmapDumpBitsNative::update() {
    // Emptied first so the array holds only this frame's tiles, eleven values per particle.
    data = {};
    // These flags must match the layout addTrans writes: x, y, tile id, then a 2x2 matrix and r,
    // g, b, a. Changing one without the other misreads the array.
    flags = openfl::display::Tilesheet::TILE_TRANS_2x2 | openfl::display::Tilesheet::TILE_RGB |
            openfl::display::Tilesheet::TILE_ALPHA | openfl::display::Tilesheet::TILE_BLEND_ADD;
    for (const auto& particle : particles) {
        particle->move();
        particle->addTrans(data);
    }
    graphics.clear();
    graphics.drawTiles(tilesheet, data, true, flags);
}

}  // namespace effects
