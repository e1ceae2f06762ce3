#include "platform/backend/RenderContext.h"

namespace platform::backend {

using flash::display::DisplayObject;
using flash::display::DisplayObjectContainer;

void RenderContext::renderStage(flash::display::Stage& stage) {
    unsigned c = stage.color;
    SDL_SetRenderDrawColor(renderer_, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 0xFF);
    SDL_RenderClear(renderer_);
    for (const auto& child : stage.children()) renderObject(*child, flash::geom::Matrix(), 1.0);
}

void RenderContext::renderObject(DisplayObject& object, const flash::geom::Matrix& parent, double parentAlpha) {
    if (!object.visible || object.alpha <= 0) return;
    flash::geom::Matrix world = parent * object.localMatrix();
    double alpha = parentAlpha * object.alpha;
    object.drawSelf(*this, world, alpha);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        for (const auto& child : c->children()) renderObject(*child, world, alpha);
    }
}

void RenderContext::drawGeometry(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                                 const std::vector<int>& indices, Blend blend) {
    if (vertices.empty()) return;
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
    if (texture) SDL_SetTextureBlendMode(texture, blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    ++geometryCalls_;
}

}  // namespace platform::backend
