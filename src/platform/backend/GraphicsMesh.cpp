/*
 * Turns a Graphics command list into triangle batches and draws them. Tessellator walks the
 * commands in order with a pen, the current stroke polyline and, while a fill is open, that fill's
 * subpaths. Strokes become thick strips through strokePolyline, and fills become ear-clipped
 * triangles through fillPolygon. While a fill is open, its triangles and the outlines drawn
 * meanwhile are kept apart, then joined on closeFill with the fill first, so it lies under them.
 * Plain triangles gather in one untextured batch, flushed whenever drawTiles starts a textured
 * batch, so draw order holds. meshFor caches the result by version, and drawGraphics transforms it
 * into the context's scratch vertices each draw.
 */
#include "platform/backend/GraphicsMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/flash/display/Bitmap.h"
#include "platform/openfl/display/Tilesheet.h"

namespace platform::backend {

namespace gfx = flash::display::gfx;
using flash::geom::Point;

namespace {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Maps 0..1 to 0..255, clamped and rounded: 0.5 gives lround(127.5) = 128, and 1.7 gives 255.
std::uint8_t unit(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// Takes 0xRRGGBB; bits above the low 24 are dropped.
Rgba rgba(unsigned color, double alpha) {
    return {static_cast<std::uint8_t>((color >> 16) & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
            static_cast<std::uint8_t>(color & 0xFF), unit(alpha)};
}

// Plain triangles appended to a batch.
struct Triangles {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    // Returns the new vertex's index; texture coordinates stay 0 because these triangles have no
    // texture.
    int add(Point p, Rgba c) {
        vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), c.r, c.g, c.b, c.a, 0, 0});
        return static_cast<int>(vertices.size()) - 1;
    }
    void triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    void triangle(Point a, Point b, Point c, Rgba col) { triangle(add(a, col), add(b, col), add(c, col)); }
    // Rebases the other set's indices: with 4 vertices already here, its index 0 becomes 4.
    void append(const Triangles& o) {
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), o.vertices.begin(), o.vertices.end());
        for (int i : o.indices) indices.push_back(base + i);
    }
    void clear() {
        vertices.clear();
        indices.clear();
    }
    // Tests indices only: vertices with no triangle count as empty.
    bool empty() const { return indices.empty(); }
};

// Twice the signed area of o, a, b: one sign for each turning direction, 0 when collinear.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool samePoint(Point a, Point b) { return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9; }

// Ear clipping of one simple polygon (either winding). A polygon that
// crosses itself gets whatever ears exist, then a fan for the rest.
void fillPolygon(std::vector<Point> pts, Rgba col, Triangles& out) {
    // Drops a repeated closing point, then the loop drops consecutive repeats.
    if (pts.size() >= 2 && samePoint(pts.front(), pts.back())) pts.pop_back();
    std::vector<Point> clean;
    for (const Point& p : pts) {
        if (clean.empty() || !samePoint(clean.back(), p)) clean.push_back(p);
    }
    // Fewer than three distinct points emit nothing.
    if (clean.size() < 3) return;
    // Shoelace sum, twice the signed area; its sign gives the winding, so the ear tests below work
    // for either.
    double area = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const Point& a = clean[i];
        const Point& b = clean[(i + 1) % clean.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // A collinear polygon returns before any vertex is added, so it leaves nothing in `out`.
    if (std::fabs(area) < 1e-12) return;
    const double sign = area > 0 ? 1 : -1;

    // Each point becomes one vertex; all triangles share them by index.
    std::vector<int> ids(clean.size());
    for (std::size_t i = 0; i < clean.size(); ++i) ids[i] = out.add(clean[i], col);
    // Positions in `clean` not yet clipped away.
    std::vector<int> ring(clean.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);

    // The bounds count as inside (>= 0), so a point on an edge of the candidate also blocks it.
    auto inside = [&](Point p, Point a, Point b, Point c) {
        return sign * cross(a, b, p) >= 0 && sign * cross(b, c, p) >= 0 && sign * cross(c, a, p) >= 0;
    };
    // Counts candidates tried since the last clip; once it reaches the ring size, a whole round
    // found no ear and the fan below takes the rest.
    std::size_t guard = 0;
    std::size_t i = 0;
    while (ring.size() > 3 && guard < ring.size()) {
        std::size_t n = ring.size();
        int ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
        Point a = clean[ia], b = clean[ib], c = clean[ic];
        // The corner at b must turn the same way as the polygon winds.
        bool ear = sign * cross(a, b, c) > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            int id = ring[k];
            if (id == ia || id == ib || id == ic) continue;
            if (inside(clean[id], a, b, c)) ear = false;
        }
        if (ear) {
            out.triangle(ids[ia], ids[ib], ids[ic]);
            // Removes b; i then names the vertex after it, wrapping to 0 past the end.
            ring.erase(ring.begin() + static_cast<long>(i % n));
            guard = 0;
            if (i >= ring.size()) i = 0;
        } else {
            i = (i + 1) % n;
            ++guard;
        }
    }
    // With three left this is one triangle; a self-crossing leftover is fanned from ring[0].
    for (std::size_t k = 1; k + 1 < ring.size(); ++k) out.triangle(ids[ring[0]], ids[ring[k]], ids[ring[k + 1]]);
}

// A thick line along the points, mitred where the turn is gentle and
// bevelled where it is sharp. Closed strokes join their ends too.
void strokePolyline(std::vector<Point> pts, bool closed, double thickness, Rgba col, Triangles& out) {
    // Consecutive repeats go first, so every segment has nonzero length and normal() never divides
    // by zero.
    std::vector<Point> p;
    for (const Point& q : pts) {
        if (p.empty() || !samePoint(p.back(), q)) p.push_back(q);
    }
    if (closed && p.size() > 2 && samePoint(p.front(), p.back())) p.pop_back();
    if (p.size() < 2) return;
    // Two points cannot close: the closing segment would lie over the first.
    if (p.size() == 2) closed = false;
    // Half width; a thickness below 1 still gives a stroke one unit wide.
    const double h = std::max(thickness, 1.0) / 2;  // 0 is a hairline: one unit
    const std::size_t n = p.size();
    const std::size_t segments = closed ? n : n - 1;

    // Unit normal of segment s; the modulo gives the closing segment of a closed stroke.
    auto normal = [&](std::size_t s) {
        Point a = p[s], b = p[(s + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        return Point{-dy / len, dx / len};
    };
    // For each vertex: the (left, right) pair where the incoming segment ends
    // and the pair where the outgoing one starts.
    struct Pair {
        Point l, r;
    };
    std::vector<Pair> in(n), outgoing(n);
    for (std::size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0;
        bool hasNext = closed || i + 1 < n;
        Point v = p[i];
        // Ends of an open stroke are cut square, offset along their only segment's normal.
        if (!hasPrev || !hasNext) {
            Point nn = hasNext ? normal(i) : normal(i - 1);
            in[i] = outgoing[i] = {{v.x + nn.x * h, v.y + nn.y * h}, {v.x - nn.x * h, v.y - nn.y * h}};
            continue;
        }
        Point n1 = normal((i + n - 1) % n), n2 = normal(i % n);
        // The mitre offset is m * 2h / |m|^2, of length h / cos(half the turn): straight on, m =
        // 2n and the offset is n * h; at a right angle it is h * sqrt(2).
        Point m{n1.x + n2.x, n1.y + n2.y};
        double len2 = m.x * m.x + m.y * m.y;
        // A near-reversal makes m almost zero; it skips the mitre and is bevelled.
        if (len2 > 1e-6) {
            Point miter{m.x * 2 * h / len2, m.y * 2 * h / len2};
            // Mitre limit 4h, so only turns sharper than about 151 degrees are bevelled.
            if (std::hypot(miter.x, miter.y) <= 4 * h) {
                in[i] = outgoing[i] = {{v.x + miter.x, v.y + miter.y}, {v.x - miter.x, v.y - miter.y}};
                continue;
            }
        }
        // Bevel: each segment ends on its own normal, and two triangles from the vertex fill the
        // wedge on each side.
        in[i] = {{v.x + n1.x * h, v.y + n1.y * h}, {v.x - n1.x * h, v.y - n1.y * h}};
        outgoing[i] = {{v.x + n2.x * h, v.y + n2.y * h}, {v.x - n2.x * h, v.y - n2.y * h}};
        out.triangle(v, in[i].l, outgoing[i].l, col);
        out.triangle(v, in[i].r, outgoing[i].r, col);
    }
    // One quad per segment, from the start pair of s to the end pair at the next vertex; on a
    // closed stroke the last wraps to vertex 0.
    for (std::size_t s = 0; s < segments; ++s) {
        const Pair& a = outgoing[s];
        const Pair& b = in[(s + 1) % n];
        int i0 = out.add(a.l, col), i1 = out.add(b.l, col), i2 = out.add(b.r, col), i3 = out.add(a.r, col);
        out.triangle(i0, i1, i2);
        out.triangle(i0, i2, i3);
    }
}

// 12 to 128 points around the circle, starting at angle 0 (cx + r, cy), with no repeated last
// point.
std::vector<Point> circlePoints(double cx, double cy, double r) {
    // r = 10 gives 8 + 12 = 20 points; r = 150 gives 132, cut to 128.
    int n = std::clamp(static_cast<int>(std::ceil(r * 0.8)) + 12, 12, 128);
    std::vector<Point> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        double a = 2 * std::numbers::pi * i / n;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// Quadratic curve split into 2 to 48 pieces by its control polygon's length over 6: a length of 60
// gives 10. Only the points after p0 are appended, since p0 is the pen.
void flattenCurve(Point p0, Point c, Point p1, std::vector<Point>& out) {
    double len = std::hypot(c.x - p0.x, c.y - p0.y) + std::hypot(p1.x - c.x, p1.y - c.y);
    int n = std::clamp(static_cast<int>(std::ceil(len / 6)), 2, 48);
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        out.push_back({u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y});
    }
}

void tileQuads(const gfx::DrawTiles& t, GraphicsBatch& batch) {
    const auto& sheet = *t.sheet;
    if (!sheet.image) return;
    // Doubles per entry, set by the flags.
    const int stride = openfl::display::Tilesheet::stride(t.flags);
    const double iw = sheet.image->width(), ih = sheet.image->height();
    using openfl::display::Tilesheet;
    // The colour follows the position and the transform values.
    const int colourAt = Tilesheet::stride(t.flags & ~(Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA));
    // A trailing partial entry is ignored.
    for (std::size_t at = 0; at + stride <= t.data.size(); at += stride) {
        const double* e = &t.data[at];
        // Tile ids outside the sheet are skipped, not clamped.
        int id = static_cast<int>(e[2]);
        if (id < 0 || id >= static_cast<int>(sheet.tiles.size())) continue;
        const auto& tile = sheet.tiles[id];
        flash::geom::Matrix m = sheet.tileMatrix(e, t.flags);
        int k = colourAt;
        Rgba c{255, 255, 255, 255};
        if (t.flags & openfl::display::Tilesheet::TILE_RGB) {
            c.r = unit(e[k]);
            c.g = unit(e[k + 1]);
            c.b = unit(e[k + 2]);
            k += 3;
        }
        if (t.flags & openfl::display::Tilesheet::TILE_ALPHA) c.a = unit(e[k]);
        // Fully transparent tiles add no quad.
        if (c.a == 0) continue;
        const double w = tile.rect.width, h = tile.rect.height, cx = tile.centre.x, cy = tile.centre.y;
        const double u0 = tile.rect.x / iw, v0 = tile.rect.y / ih, u1 = (tile.rect.x + w) / iw,
                     v1 = (tile.rect.y + h) / ih;
        // Corners around the tile's centre, in the same order as the uv pairs and pushQuadIndices.
        const Point corners[4] = {{-cx, -cy}, {w - cx, -cy}, {w - cx, h - cy}, {-cx, h - cy}};
        const float uv[4][2] = {{float(u0), float(v0)}, {float(u1), float(v0)}, {float(u1), float(v1)},
                                {float(u0), float(v1)}};
        int first = static_cast<int>(batch.vertices.size());
        for (int q = 0; q < 4; ++q) {
            Point p = m.transform(corners[q].x, corners[q].y);
            batch.vertices.push_back(
                {static_cast<float>(p.x), static_cast<float>(p.y), c.r, c.g, c.b, c.a, uv[q][0], uv[q][1]});
        }
        pushQuadIndices(batch.indices, first);
    }
}

class Tessellator {
public:
    // The final endStroke and closeFill finish a stroke and fill that the record left open.
    GraphicsMesh run(const std::vector<flash::display::GraphicsCommand>& commands) {
        for (const auto& c : commands) std::visit([this](const auto& cmd) { on(cmd); }, c);
        endStroke();
        closeFill();
        flushSolid();
        return std::move(mesh_);
    }

private:
    // The stroke in progress is drawn in the old style first; no thickness means no outline.
    void on(const gfx::LineStyle& s) {
        endStroke();
        line_ = s.thickness ? std::optional<double>(*s.thickness) : std::nullopt;
        lineColour_ = rgba(s.color, s.alpha);
    }
    // A new fill closes any open one; its subpath and the stroke restart at the pen.
    void on(const gfx::BeginFill& f) {
        endStroke();
        closeFill();
        fill_ = rgba(f.color, f.alpha);
        subpath_ = {pen_};
        stroke_ = {pen_};
    }
    void on(const gfx::EndFill&) {
        endStroke();
        closeFill();
        fill_.reset();
    }
    // The pen moves to the rectangle's origin afterwards, ending the stroke and, with a fill on,
    // starting a new subpath there.
    void on(const gfx::DrawRect& r) {
        endStroke();
        std::vector<Point> pts = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height},
                                  {r.x, r.y + r.height}};
        shape(pts);
        moveTo({r.x, r.y});
    }
    // The pen ends on the circle's first point, its right side.
    void on(const gfx::DrawCircle& c) {
        endStroke();
        shape(circlePoints(c.x, c.y, c.radius));
        moveTo({c.x + c.radius, c.y});
    }
    void on(const gfx::MoveTo& m) { moveTo({m.x, m.y}); }
    void on(const gfx::LineTo& l) { lineTo({l.x, l.y}); }
    // Flattened points go through lineTo, so strokes and fills treat them as straight lines.
    void on(const gfx::CurveTo& c) {
        std::vector<Point> pts;
        flattenCurve(pen_, {c.controlX, c.controlY}, {c.anchorX, c.anchorY}, pts);
        for (const Point& p : pts) lineTo(p);
    }
    // Everything pending is flushed first, so triangles drawn before the tiles stay under them and
    // later ones go above. A fill stays on, with a new subpath from the pen.
    void on(const gfx::DrawTiles& t) {
        endStroke();
        closeFill();
        flushSolid();
        if (!t.sheet) return;
        GraphicsBatch batch;
        batch.sheet = t.sheet;
        batch.smooth = t.smooth;
        batch.blend = (t.flags & openfl::display::Tilesheet::TILE_BLEND_ADD) ? Blend::Add : Blend::Normal;
        tileQuads(t, batch);
        if (!batch.vertices.empty()) mesh_.batches.push_back(std::move(batch));
        if (fill_) subpath_ = {pen_};
    }

    // A subpath ended here is kept only with at least three points.
    void moveTo(Point p) {
        endStroke();
        if (fill_) {
            finishSubpath();
            subpath_ = {p};
        }
        pen_ = p;
        stroke_ = {p};
    }
    void lineTo(Point p) {
        if (stroke_.empty()) stroke_.push_back(pen_);
        stroke_.push_back(p);
        if (fill_) {
            if (subpath_.empty()) subpath_.push_back(pen_);
            subpath_.push_back(p);
        }
        pen_ = p;
    }

    // A closed shape of its own: filled now (when a fill is on), outlined.
    void shape(const std::vector<Point>& pts) {
        if (fill_) {
            finishSubpath();
            subpath_.clear();
            fillPolygon(pts, *fill_, fillTris_);
        }
        if (line_) strokePolyline(pts, true, *line_, lineColour_, fill_ ? strokeTris_ : solid_);
    }

    void endStroke() {
        if (line_ && stroke_.size() >= 2) {
            // Closed only when more than two points end where they began.
            bool closed = stroke_.size() > 2 && samePoint(stroke_.front(), stroke_.back());
            strokePolyline(stroke_, closed, *line_, lineColour_, fill_ ? strokeTris_ : solid_);
        }
        stroke_ = {pen_};
    }
    void finishSubpath() {
        if (subpath_.size() >= 3) subpaths_.push_back(subpath_);
        subpath_.clear();
    }
    // The fill goes under the outlines drawn while it was open.
    void closeFill() {
        if (!fill_) return;
        finishSubpath();
        for (const auto& sp : subpaths_) fillPolygon(sp, *fill_, fillTris_);
        subpaths_.clear();
        solid_.append(fillTris_);
        solid_.append(strokeTris_);
        fillTris_.clear();
        strokeTris_.clear();
        subpath_ = {pen_};
    }
    // The batch has no sheet, so it is drawn untextured.
    void flushSolid() {
        if (solid_.empty()) return;
        GraphicsBatch batch;
        batch.vertices = std::move(solid_.vertices);
        batch.indices = std::move(solid_.indices);
        mesh_.batches.push_back(std::move(batch));
        solid_.clear();
    }

    GraphicsMesh mesh_;
    Triangles solid_;
    Triangles fillTris_;
    Triangles strokeTris_;
    // Unset means no outline; fill_ unset means no open fill.
    std::optional<double> line_;
    Rgba lineColour_;
    std::optional<Rgba> fill_;
    Point pen_{0, 0};
    std::vector<Point> stroke_{Point{0, 0}};
    std::vector<Point> subpath_;
    std::vector<std::vector<Point>> subpaths_;
};

}  // namespace

GraphicsMesh tessellate(const std::vector<flash::display::GraphicsCommand>& commands) {
    return Tessellator().run(commands);
}

// Rebuilt when there is no cache or the version moved; the reference holds until the next rebuild.
const GraphicsMesh& meshFor(flash::display::Graphics& graphics) {
    if (!graphics.renderCache || graphics.renderCacheVersion != graphics.version()) {
        graphics.renderCache = std::make_shared<GraphicsMesh>(tessellate(graphics.commands()));
        graphics.renderCacheVersion = graphics.version();
    }
    return *std::static_pointer_cast<GraphicsMesh>(graphics.renderCache);
}

void drawGraphics(RenderContext& ctx, flash::display::Graphics& graphics, const flash::geom::Matrix& world,
                  double worldAlpha) {
    if (graphics.empty()) return;
    const GraphicsMesh& mesh = meshFor(graphics);
    auto& verts = ctx.scratchVertices();
    const auto& m = world;
    // Each vertex alpha is scaled by this: 200 at 0.5 gives 100.
    const double alpha = std::clamp(worldAlpha, 0.0, 1.0);
    for (const GraphicsBatch& batch : mesh.batches) {
        SDL_Texture* texture = nullptr;
        if (batch.sheet) {
            texture = ctx.textureFor(*batch.sheet->image, batch.smooth);
            // A batch whose texture cannot be made is skipped; the others still draw.
            if (!texture) continue;
        }
        // The scratch array is reused for every batch and draw.
        verts.resize(batch.vertices.size());
        for (std::size_t i = 0; i < verts.size(); ++i) {
            const Vertex& v = batch.vertices[i];
            Vertex& o = verts[i];
            o = v;
            o.x = static_cast<float>(m.a * v.x + m.c * v.y + m.tx);
            o.y = static_cast<float>(m.b * v.x + m.d * v.y + m.ty);
            o.a = static_cast<std::uint8_t>(std::lround(v.a * alpha));
        }
        ctx.drawGeometry(texture, verts, batch.indices, batch.blend);
    }
}

}  // namespace platform::backend
