/*
 * Draws the particles of its registered emitters onto a canvas rectangle. Particles whose image is
 * a bitmap, or a sprite holding just one bitmap, become quads grouped into batches by bitmap data
 * and smoothing. Those quads are clipped to the canvas in local space, moved to world space, and
 * each batch is drawn with one geometry call. Particles with no image become untextured dots, and
 * any other image is drawn one by one after all batches. Batch buffers persist between frames and
 * are handed out again through batchesInUse_.
 */
#include "platform/flint/twod/renderers/BitmapRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/flash/display/Bitmap.h"
#include "platform/flint/common/emitters/Emitter.h"
#include "platform/flint/twod/particles/Particle2D.h"
#include "tarn/utils/ArrayUtils.h"

namespace org::flintparticles::twod::renderers {

using flash::display::Bitmap;
using flash::display::BitmapData;
using flash::display::DisplayObject;
using flash::geom::Matrix;
using flash::geom::Point;
using platform::backend::Vertex;

namespace {

// What a particle's image comes down to when it can be batched: one bitmap
// with a transform inside the image and an alpha of its own.
struct Source {
    BitmapData* data = nullptr;
    Matrix inner;
    double alpha = 1;
    bool smooth = false;
};

// A plain Bitmap gives an identity inner transform. A sprite with no graphics and exactly one
// Bitmap child gives that child's local matrix and alpha, with 0 for an invisible child so the
// particle is skipped later. Anything else returns false and is drawn one by one.
bool batchable(const DisplayObject& image, Source& out) {
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&image)) {
        out = {bitmap->bitmapData.get(), Matrix(), 1, bitmap->smoothing};
        return true;
    }
    auto* sprite = dynamic_cast<const flash::display::Sprite*>(&image);
    if (!sprite || !sprite->graphics.empty() || sprite->numChildren() != 1) return false;
    auto* bitmap = dynamic_cast<const Bitmap*>(sprite->children().front().get());
    if (!bitmap) return false;
    out = {bitmap->bitmapData.get(), bitmap->localMatrix(), bitmap->visible ? bitmap->alpha : 0, bitmap->smoothing};
    return true;
}

// Clamps to 0..1 and rounds to 0..255; 0.5 gives 127.5, rounded to 128.
std::uint8_t channel(double unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

// Positions stay in double while clipping; texture coordinates are carried along so they can be
// interpolated.
struct ClipVertex {
    double x, y;
    float u, v;
};

// Cuts a convex polygon to one side of an axis-aligned line (Sutherland-Hodgman).
template <class Inside, class Cut>
void clipSide(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, Inside inside, Cut cutAt) {
    // Each edge a to b keeps a when it is inside and adds the crossing point when the edge crosses
    // the line; uv is interpolated with the same t. The result is swapped into poly.
    scratch.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& a = poly[i];
        const ClipVertex& b = poly[(i + 1) % poly.size()];
        const bool ina = inside(a), inb = inside(b);
        if (ina) scratch.push_back(a);
        if (ina != inb) {
            // Only reached when a and b lie on opposite sides, so the divisor in cutAt is never
            // zero. An edge from x = -2 to x = 2 cut at 0 gives t 0.5.
            const double t = cutAt(a, b);
            scratch.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, static_cast<float>(a.u + (b.u - a.u) * t),
                               static_cast<float>(a.v + (b.v - a.v) * t)});
        }
    }
    poly.swap(scratch);
}

}  // namespace

BitmapRenderer::BitmapRenderer(flash::geom::Rectangle canvas, bool smoothing) : canvas(canvas), smoothing(smoothing) {
    // The renderer does not take mouse input for itself or its children.
    mouseEnabled = false;
    mouseChildren = false;
}

// Null and already-registered emitters are ignored, the second found by a linear scan.
void BitmapRenderer::addEmitter(const std::shared_ptr<common::emitters::Emitter>& emitter) {
    if (!emitter) return;
    for (const auto& e : emitters_.arr()) {
        if (e.asRef<common::emitters::Emitter>() == emitter) return;
    }
    emitters_.push(haxe::Dynamic::ref(emitter));
}

void BitmapRenderer::removeEmitter(const std::shared_ptr<common::emitters::Emitter>& emitter) {
    auto& list = emitters_.arr();
    // Removes every matching reference; an emitter that is absent leaves the list as it was.
    std::erase_if(list, [&](const haxe::Dynamic& e) { return e.asRef<common::emitters::Emitter>() == emitter; });
}

// Adds the canvas corners, so the bounds cover the canvas even when no particle is drawn.
flash::geom::Bounds BitmapRenderer::selfBounds() const {
    flash::geom::Bounds b = Sprite::selfBounds();
    b.add(canvas.left(), canvas.top());
    b.add(canvas.right(), canvas.bottom());
    return b;
}

// Batches are matched on both data and smoothing. A new key takes the next slot from earlier
// frames, cleared but keeping its capacity, or grows the pool. A null data value is the batch for
// untextured dots.
BitmapRenderer::Batch& BitmapRenderer::batchFor(BitmapData* data, bool smooth) {
    for (std::size_t i = 0; i < batchesInUse_; ++i) {
        if (batches_[i].data == data && batches_[i].smooth == smooth) return batches_[i];
    }
    if (batchesInUse_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[batchesInUse_++];
    b.data = data;
    b.smooth = smooth;
    b.vertices.clear();
    b.indices.clear();
    return b;
}

void BitmapRenderer::addQuad(Batch& batch, const Point (&corners)[4], const float (&uv)[4][2],
                             const std::uint8_t (&rgba)[4]) {
    // Quads entirely beyond any one canvas edge are dropped. Quads entirely inside go in as four
    // vertices. Quads straddling an edge are clipped.
    const double l = canvas.left(), t = canvas.top(), r = canvas.right(), b = canvas.bottom();
    bool allIn = true, allLeft = true, allRight = true, allAbove = true, allBelow = true;
    for (const Point& p : corners) {
        allIn = allIn && p.x >= l && p.x <= r && p.y >= t && p.y <= b;
        allLeft = allLeft && p.x < l;
        allRight = allRight && p.x > r;
        allAbove = allAbove && p.y < t;
        allBelow = allBelow && p.y > b;
    }
    if (allLeft || allRight || allAbove || allBelow) return;
    auto emit = [&](double x, double y, float u, float v) {
        batch.vertices.push_back(
            {static_cast<float>(x), static_cast<float>(y), rgba[0], rgba[1], rgba[2], rgba[3], u, v});
    };
    const int first = static_cast<int>(batch.vertices.size());
    if (allIn) {
        for (int i = 0; i < 4; ++i) emit(corners[i].x, corners[i].y, uv[i][0], uv[i][1]);
        platform::backend::pushQuadIndices(batch.indices, first);
        return;
    }
    // Straddles the canvas edge: keep only the part inside.
    static thread_local std::vector<ClipVertex> poly, scratch;
    poly.clear();
    for (int i = 0; i < 4; ++i) poly.push_back({corners[i].x, corners[i].y, uv[i][0], uv[i][1]});
    clipSide(poly, scratch, [&](const ClipVertex& p) { return p.x >= l; },
             [&](const ClipVertex& a, const ClipVertex& c) { return (l - a.x) / (c.x - a.x); });
    clipSide(poly, scratch, [&](const ClipVertex& p) { return p.x <= r; },
             [&](const ClipVertex& a, const ClipVertex& c) { return (r - a.x) / (c.x - a.x); });
    clipSide(poly, scratch, [&](const ClipVertex& p) { return p.y >= t; },
             [&](const ClipVertex& a, const ClipVertex& c) { return (t - a.y) / (c.y - a.y); });
    clipSide(poly, scratch, [&](const ClipVertex& p) { return p.y <= b; },
             [&](const ClipVertex& a, const ClipVertex& c) { return (b - a.y) / (c.y - a.y); });
    // A quad that only overlaps a canvas corner diagonally can clip away to nothing.
    if (poly.size() < 3) return;
    for (const ClipVertex& p : poly) emit(p.x, p.y, p.u, p.v);
    // Fan triangulation of the convex result: n vertices give n - 2 triangles, so a pentagon gives
    // 3.
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
        batch.indices.insert(batch.indices.end(), {first, first + i, first + i + 1});
    }
}

void BitmapRenderer::drawSelf(platform::backend::RenderContext& ctx, const Matrix& world, double worldAlpha) {
    Sprite::drawSelf(ctx, world, worldAlpha);

    // The particle list is rebuilt each frame from every registered emitter, in registration
    // order.
    tarn::utils::ArrayUtils::clear(particles_);
    for (const auto& e : emitters_.arr()) {
        for (const auto& p : e.asRef<common::emitters::Emitter>()->particles) {
            particles_.push(haxe::Dynamic::ref(p));
        }
    }
    if (particles_.length() == 0) return;

    // Frees the batches for reuse without releasing their buffers.
    batchesInUse_ = 0;
    std::vector<std::pair<particles::Particle2D*, Matrix>> oneByOne;
    static const float fullUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& item : particles_.arr()) {
        auto particle = item.asRef<common::particles::Particle>();
        auto& p = static_cast<particles::Particle2D&>(*particle);
        // The particle's position, uniform scale and rotation in radians.
        const Matrix placed = Matrix::compose(p.x, p.y, p.scale, p.scale, p.rotation);
        // 0xFF8000 unpacks to (255, 128, 0).
        const std::uint8_t rgb[3] = {static_cast<std::uint8_t>((p.colour >> 16) & 0xFF),
                                     static_cast<std::uint8_t>((p.colour >> 8) & 0xFF),
                                     static_cast<std::uint8_t>(p.colour & 0xFF)};
        if (!p.image) {
            // A DOT_SIZE square centred on the particle, drawn with no texture.
            const double h = DOT_SIZE / 2;
            const Point c[4] = {placed.transform(-h, -h), placed.transform(h, -h), placed.transform(h, h),
                                placed.transform(-h, h)};
            const std::uint8_t rgba[4] = {rgb[0], rgb[1], rgb[2], channel(p.alpha * worldAlpha)};
            addQuad(batchFor(nullptr, false), c, fullUv, rgba);
            continue;
        }
        Source src;
        if (!batchable(*p.image, src)) {
            oneByOne.emplace_back(&p, placed);
            continue;
        }
        if (!src.data || src.alpha <= 0) continue;
        // For a plain Bitmap, corner (0, 0) lands on the particle, so the bitmap hangs from its
        // top-left corner rather than its centre.
        const Matrix m = placed * src.inner;
        const double w = src.data->width(), h = src.data->height();
        const Point c[4] = {m.transform(0, 0), m.transform(w, 0), m.transform(w, h), m.transform(0, h)};
        const std::uint8_t rgba[4] = {rgb[0], rgb[1], rgb[2], channel(p.alpha * src.alpha * worldAlpha)};
        // Alphas that round to 0 add no geometry.
        if (rgba[3] == 0) continue;
        // Smooth when either the renderer or the bitmap asks for it.
        addQuad(batchFor(src.data, smoothing || src.smooth), c, fullUv, rgba);
    }

    // Vertices were built and clipped in local space and are moved to world space only here. A
    // batch whose texture cannot be had is skipped; the dot batch uses a null texture.
    for (std::size_t i = 0; i < batchesInUse_; ++i) {
        Batch& batch = batches_[i];
        if (batch.vertices.empty()) continue;
        SDL_Texture* texture = nullptr;
        if (batch.data) {
            texture = ctx.textureFor(*batch.data, batch.smooth);
            if (!texture) continue;
        }
        for (Vertex& v : batch.vertices) {
            const Point s = world.transform(v.x, v.y);
            v.x = static_cast<float>(s.x);
            v.y = static_cast<float>(s.y);
        }
        ctx.drawGeometry(texture, batch.vertices, batch.indices, platform::backend::Blend::Normal);
    }

    // Images of other kinds: drawn as the display list would draw them, with
    // the particle's placement in place of the image's own (not clipped).
    for (auto& [p, placed] : oneByOne) {
        // Drawn after every batch, so these particles appear above the batched ones. The image
        // draws itself and then, if it is a container, each of its children.
        const Matrix m = world * placed;
        const double alpha = worldAlpha * p->alpha;
        p->image->drawSelf(ctx, m, alpha);
        if (auto* c = dynamic_cast<flash::display::DisplayObjectContainer*>(p->image.get())) {
            for (const auto& child : c->children()) ctx.renderObject(*child, m, alpha);
        }
    }
}

}  // namespace org::flintparticles::twod::renderers
