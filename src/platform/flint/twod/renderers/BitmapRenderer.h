#pragma once
// Draws the particles of its emitters every frame over a rectangle of its own
// coordinates, clipped to it. Each particle shows its image (a Bitmap, or a
// Sprite holding one Bitmap) moved to the particle's position and turned,
// scaled, tinted and faded by it; all particles whose images share one
// BitmapData go to the screen in one geometry call. Particles without an
// image are drawn as small dots of their colour, all in one call; any other
// kind of image is drawn one by one.
//
// The renderer never takes the mouse: it lies over the whole scene.

#include <memory>
#include <vector>

#include "platform/backend/RenderContext.h"
#include "platform/flash/display/Sprite.h"
#include "platform/haxe/Dynamic.h"

namespace flash::display {
class BitmapData;
}

namespace org::flintparticles::common::emitters {
class Emitter;
}

namespace org::flintparticles::twod::renderers {

class BitmapRenderer : public flash::display::Sprite {
public:
    // Side of the square drawn for a particle without an image.
    static constexpr double DOT_SIZE = 2;

    explicit BitmapRenderer(flash::geom::Rectangle canvas, bool smoothing = false);

    flash::geom::Rectangle canvas;
    bool smoothing;

    void addEmitter(const std::shared_ptr<common::emitters::Emitter>& emitter);
    void removeEmitter(const std::shared_ptr<common::emitters::Emitter>& emitter);
    // The emitters drawn, in the order added: an array of references to Emitter.
    const haxe::Dynamic& get_emitters() const { return emitters_; }

    flash::geom::Bounds selfBounds() const override;
    bool hitTestSelf(double, double) const override { return false; }
    void drawSelf(platform::backend::RenderContext& ctx, const flash::geom::Matrix& world,
                  double worldAlpha) override;

private:
    struct Batch {
        flash::display::BitmapData* data = nullptr;  // none: the dots
        bool smooth = false;
        std::vector<platform::backend::Vertex> vertices;  // in the renderer's own units until drawn
        std::vector<int> indices;
    };
    Batch& batchFor(flash::display::BitmapData* data, bool smooth);
    // Adds a quad (corners clockwise from top-left, in the renderer's units),
    // cut to the canvas.
    void addQuad(Batch& batch, const flash::geom::Point (&corners)[4], const float (&uv)[4][2],
                 const std::uint8_t (&rgba)[4]);

    haxe::Dynamic emitters_ = haxe::Dynamic::array();
    // This frame's particles of every emitter, in drawing order.
    haxe::Dynamic particles_ = haxe::Dynamic::array();
    // Batches are kept from frame to frame so their arrays are reused.
    std::vector<Batch> batches_;
    std::size_t batchesInUse_ = 0;
};

}  // namespace org::flintparticles::twod::renderers
