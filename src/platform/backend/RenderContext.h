#pragma once
// Drawing of the display list through SDL_Renderer. The only drawing code
// that talks to SDL; display objects describe themselves through drawSelf.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/flash/display/Stage.h"

namespace platform::backend {

struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

enum class Blend { Normal, Add };

class RenderContext {
public:
    explicit RenderContext(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Renderer* sdl() const { return renderer_; }

    // Clears to the stage colour and draws every visible object, back to front.
    void renderStage(flash::display::Stage& stage);

    // One batched draw of textured (or plain, with no texture) triangles.
    void drawGeometry(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                      Blend blend);

    // Geometry calls since the counter was last reset (tests and benchmarks).
    int geometryCalls() const { return geometryCalls_; }
    void resetCounters() { geometryCalls_ = 0; }

private:
    void renderObject(flash::display::DisplayObject& object, const flash::geom::Matrix& parent, double parentAlpha);

    SDL_Renderer* renderer_;
    int geometryCalls_ = 0;
};

}  // namespace platform::backend
