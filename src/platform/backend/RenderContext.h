#pragma once
// Drawing of the display list through SDL_Renderer. The only drawing code
// that talks to SDL; display objects describe themselves through drawSelf.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/flash/display/Stage.h"

namespace flash::display {
class BitmapData;
}

namespace platform::backend {

struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

enum class Blend { Normal, Add };

// A texture owned by a cache slot (BitmapData::textureCache, a text field's
// raster). It belongs to one context's renderer: when that context is gone
// the renderer already freed it, so the slot must not free it again.
struct CachedTexture {
    CachedTexture() = default;
    CachedTexture(const CachedTexture&) = delete;
    CachedTexture& operator=(const CachedTexture&) = delete;
    ~CachedTexture() { reset(); }
    void reset();

    std::uint64_t context = 0;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    unsigned long version = 0;
};

class RenderContext {
public:
    explicit RenderContext(SDL_Renderer* renderer);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // Unique for the life of the process, so cached textures know whose they are.
    std::uint64_t id() const { return id_; }
    static bool alive(std::uint64_t contextId);

    // Clears to the stage colour and draws every visible object, back to front.
    void renderStage(flash::display::Stage& stage);
    // Draws one object and its children with a parent matrix and alpha.
    void renderObject(flash::display::DisplayObject& object, const flash::geom::Matrix& parent, double parentAlpha);

    // One batched draw of textured (or plain, with no texture) triangles.
    void drawGeometry(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                      Blend blend);

    // The texture of a bitmap on this renderer: made on first use, uploaded
    // again only when the pixels changed (BitmapData::version).
    SDL_Texture* textureFor(flash::display::BitmapData& data, bool smooth);
    // Makes (or refills) a cached texture from straight-alpha 0xAARRGGBB pixels.
    SDL_Texture* upload(CachedTexture& slot, const std::uint32_t* pixels, int width, int height, bool smooth);

    // Scratch arrays reused from draw to draw, so a frame allocates nothing.
    std::vector<Vertex>& scratchVertices() { return scratchVertices_; }
    std::vector<int>& scratchIndices() { return scratchIndices_; }

    // Counters since the last reset (tests and benchmarks).
    int geometryCalls() const { return geometryCalls_; }
    int textRasters() const { return textRasters_; }
    int textureUploads() const { return textureUploads_; }
    void countTextRaster() { ++textRasters_; }
    void resetCounters() {
        geometryCalls_ = 0;
        textRasters_ = 0;
        textureUploads_ = 0;
    }

private:
    SDL_Renderer* renderer_;
    std::uint64_t id_;
    int geometryCalls_ = 0;
    int textRasters_ = 0;
    int textureUploads_ = 0;
    std::vector<Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
};

// Quad indices (0 1 2, 0 2 3) for the quad whose first vertex is `first`.
inline void pushQuadIndices(std::vector<int>& indices, int first) {
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace platform::backend
