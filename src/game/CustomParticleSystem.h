#pragma once
// The layer for visual effects over the whole scene: the controller keeps it
// as its topmost child, updates it every frame and tells it about display
// switches.

#include <memory>

#include "platform/flash/display/Sprite.h"

namespace effects {
class BitmapDumpBitsNative;
}

namespace com::quillonworks::tumblewing {

class CustomParticleSystem : public flash::display::Sprite {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.CustomParticleSystem";

    CustomParticleSystem() = default;

    // Never assigned: the batched particle sprite is there for effects to come.
    std::shared_ptr<effects::BitmapDumpBitsNative> eff_01;

    // Starts two confetti emitters over the whole design area.
    virtual void testFlinthx();
    virtual void resize() {}
    virtual void update() {}
};

}  // namespace com::quillonworks::tumblewing
