#pragma once
// Sixty coloured dots bouncing around the design area, all drawn in one
// batched, additive tile draw per update from a one-tile sheet made from a
// drawn white circle. Its owner calls update once per frame and resize after
// a display switch (the sheet's bitmap is made again then).

#include <memory>
#include <vector>

#include "effects/Particle.h"
#include "platform/flash/display/Sprite.h"
#include "platform/openfl/display/Tilesheet.h"

namespace effects {

class BitmapDumpBitsNative : public flash::display::Sprite {
public:
    static constexpr const char* CLASS_PATH = "com.effects.BitmapDumpBitsNative";
    static constexpr int PARTICLE_COUNT = 60;

    BitmapDumpBitsNative();

    std::vector<std::shared_ptr<Particle>> particles;
    std::shared_ptr<openfl::display::Tilesheet> tilesheet;
    std::shared_ptr<flash::display::Shape> shape;
    // The latest frame's tile data.
    std::vector<double> data;
    int flags = 0;

    // Moves every particle and draws them all.
    virtual void update();
    // Makes the tile sheet again from the circle; the particles stay as they are.
    virtual void resize();
};

}  // namespace effects
