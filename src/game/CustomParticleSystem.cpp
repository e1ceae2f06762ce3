#include "game/CustomParticleSystem.h"

#include "effects/BitmapDumpBitsNative.h"
#include "effects/Confetti.h"
#include "platform/flint/twod/renderers/BitmapRenderer.h"

namespace com::quillonworks::tumblewing {

void CustomParticleSystem::testFlinthx() {
    // The renderer and the emitters are held by the display list and the
    // kit's frame hook, not by the layer.
    auto renderer = std::make_shared<org::flintparticles::twod::renderers::BitmapRenderer>(
        flash::geom::Rectangle(0, 0, 1024, 768));
    addChild(renderer);
    for (const char* id : {"img/particles/rs2.png", "img/particles/rs3.png"}) {
        auto confetti = std::make_shared<effects::Confetti>(id);
        confetti->x = 0;
        confetti->y = 0;
        renderer->addEmitter(confetti);
        confetti->start();
    }
}

}  // namespace com::quillonworks::tumblewing
