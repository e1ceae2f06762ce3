/*
 * Draws the display list through one SDL renderer and caches bitmap textures for it. Each context
 * takes an id from a counter and stays in a process-wide set for its life. A cached slot records
 * the id that made its texture, so reset frees it only while that context lives, and upload
 * remakes a texture from another context or of another size. renderStage clears, then recurses
 * through renderObject, composing matrices and alpha.
 */
#include "platform/backend/RenderContext.h"

#include <set>

#include "platform/flash/display/Bitmap.h"

namespace platform::backend {

using flash::display::DisplayObject;
using flash::display::DisplayObjectContainer;

namespace {

// Never destroyed: cache slots may be freed during static destruction.
std::set<std::uint64_t>& liveContexts() {
    static auto* ids = new std::set<std::uint64_t>();
    return *ids;
}

// Starts at 1, so a slot's context of 0 means no texture.
std::uint64_t nextContextId = 1;

}  // namespace

// Version 0 after reset, so the next textureFor uploads again.
void CachedTexture::reset() {
    if (texture && RenderContext::alive(context)) SDL_DestroyTexture(texture);
    texture = nullptr;
    context = 0;
    width = height = 0;
    version = 0;
}

RenderContext::RenderContext(SDL_Renderer* renderer) : renderer_(renderer), id_(nextContextId++) {
    liveContexts().insert(id_);
}

RenderContext::~RenderContext() { liveContexts().erase(id_); }

bool RenderContext::alive(std::uint64_t contextId) { return liveContexts().count(contextId) != 0; }

void RenderContext::renderStage(flash::display::Stage& stage) {
    unsigned c = stage.color;
    SDL_SetRenderDrawColor(renderer_, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 0xFF);
    SDL_RenderClear(renderer_);
    for (const auto& child : stage.children()) renderObject(*child, flash::geom::Matrix(), 1.0);
}

void RenderContext::renderObject(DisplayObject& object, const flash::geom::Matrix& parent, double parentAlpha) {
    // A hidden or fully transparent object skips its children too.
    if (!object.visible || object.alpha <= 0) return;
    flash::geom::Matrix world = parent * object.localMatrix();
    double alpha = parentAlpha * object.alpha;
    object.drawSelf(*this, world, alpha);
    // Children are drawn after their parent, in list order, so later ones cover earlier ones.
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        for (const auto& child : c->children()) renderObject(*child, world, alpha);
    }
}

void RenderContext::drawGeometry(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                                 const std::vector<int>& indices, Blend blend) {
    // Empty geometry is neither drawn nor counted.
    if (vertices.empty()) return;
    // The cast below relies on this layout match.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
    SDL_BlendMode mode = blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        // Plain fills take the renderer's draw blend mode.
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    // Without indices SDL takes the vertices in order, three per triangle.
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    ++geometryCalls_;
}

SDL_Texture* RenderContext::upload(CachedTexture& slot, const std::uint32_t* pixels, int width, int height,
                                   bool smooth) {
    // A texture from another context or of another size cannot be refilled, so it is remade.
    if (slot.texture && (slot.context != id_ || slot.width != width || slot.height != height)) slot.reset();
    if (!slot.texture) {
        slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!slot.texture) return nullptr;
        slot.context = id_;
        slot.width = width;
        slot.height = height;
    }
    // Pitch width * 4: the pixels must be packed rows.
    SDL_UpdateTexture(slot.texture, nullptr, pixels, width * 4);
    SDL_SetTextureScaleMode(slot.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    ++textureUploads_;
    return slot.texture;
}

SDL_Texture* RenderContext::textureFor(flash::display::BitmapData& data, bool smooth) {
    auto slot = std::static_pointer_cast<CachedTexture>(data.textureCache);
    if (!slot) {
        slot = std::make_shared<CachedTexture>();
        data.textureCache = slot;
    }
    // On a hit only the scale mode is set again, since each draw may ask for a different one.
    if (slot->texture && slot->context == id_ && slot->version == data.version()) {
        SDL_SetTextureScaleMode(slot->texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return slot->texture;
    }
    SDL_Texture* t = upload(*slot, data.pixels().data(), data.width(), data.height(), smooth);
    // If the upload failed the slot has no texture, so the next call tries again.
    slot->version = data.version();
    return t;
}

}  // namespace platform::backend
