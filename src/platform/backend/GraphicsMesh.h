#pragma once
// Turns a Graphics record into triangles once (cached on the Graphics until
// the drawing changes) and draws them with the object's matrix and alpha.

#include <memory>
#include <vector>

#include "platform/backend/RenderContext.h"
#include "platform/flash/display/Graphics.h"

namespace openfl::display {
class Tilesheet;
}

namespace platform::backend {

// One draw call's worth of triangles in the drawing's local units. Plain
// colour triangles have no sheet; a drawTiles command is a batch of its own
// over its sheet's image. Vertex alpha is the style's, before the object's.
struct GraphicsBatch {
    std::shared_ptr<openfl::display::Tilesheet> sheet;
    bool smooth = false;
    Blend blend = Blend::Normal;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

struct GraphicsMesh {
    std::vector<GraphicsBatch> batches;
};

// Fills (rectangles, circles, paths with flattened curves; simple polygons by
// ear clipping), outlines as thick strips with mitre or bevel joins, and
// drawTiles quads, in the order the record draws them.
GraphicsMesh tessellate(const std::vector<flash::display::GraphicsCommand>& commands);

// The cached mesh of a drawing, rebuilt only when Graphics::version() moved.
const GraphicsMesh& meshFor(flash::display::Graphics& graphics);

void drawGraphics(RenderContext& ctx, flash::display::Graphics& graphics, const flash::geom::Matrix& world,
                  double worldAlpha);

}  // namespace platform::backend
