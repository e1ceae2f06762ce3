/*
 * Records drawing calls as a list of command variants and answers bounds and hit-test queries by
 * replaying that list. Every change, clear included, raises version_ so readers can tell the
 * record changed. walk replays the commands while tracking the current line thickness and whether
 * a fill is open, and hands both to a visitor along with each command. bounds and hitTest are two
 * such visitors, each with its own pen starting at the origin.
 */
#include "platform/flash/display/Graphics.h"

#include <cmath>

#include "platform/openfl/display/Tilesheet.h"

namespace flash::display {

void Graphics::record(GraphicsCommand c) {
    commands_.push_back(std::move(c));
    ++version_;
}

// No thickness means no outline, which walk turns into a thickness of 0.
void Graphics::lineStyle() { record(gfx::LineStyle{std::nullopt, 0, 1}); }
void Graphics::lineStyle(double thickness, unsigned color, double alpha) {
    record(gfx::LineStyle{thickness, color, alpha});
}
void Graphics::beginFill(unsigned color, double alpha) { record(gfx::BeginFill{color, alpha}); }
void Graphics::endFill() { record(gfx::EndFill{}); }
void Graphics::drawRect(double x, double y, double width, double height) {
    record(gfx::DrawRect{x, y, width, height});
}
void Graphics::drawCircle(double x, double y, double radius) { record(gfx::DrawCircle{x, y, radius}); }
void Graphics::moveTo(double x, double y) { record(gfx::MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { record(gfx::LineTo{x, y}); }
void Graphics::curveTo(double cx, double cy, double ax, double ay) { record(gfx::CurveTo{cx, cy, ax, ay}); }
void Graphics::drawTiles(std::shared_ptr<openfl::display::Tilesheet> sheet, std::vector<double> data, bool smooth,
                         int flags) {
    record(gfx::DrawTiles{std::move(sheet), std::move(data), smooth, flags});
}
void Graphics::clear() {
    commands_.clear();
    // The version moves even though the list is now empty, so a reader comparing versions still
    // sees the change.
    ++version_;
}

namespace {

// Walks the record keeping the pen and the line style, handing every shape to
// the visitor with the outline thickness in effect (0 when none).
template <class Visit>
void walk(const std::vector<GraphicsCommand>& commands, Visit&& visit) {
    double line = 0;
    bool filling = false;
    for (const auto& c : commands) {
        if (auto* ls = std::get_if<gfx::LineStyle>(&c)) {
            // A negative thickness is clamped to 0.
            line = ls->thickness ? std::max(*ls->thickness, 0.0) : 0;
        } else if (std::holds_alternative<gfx::BeginFill>(c)) {
            filling = true;
        } else if (std::holds_alternative<gfx::EndFill>(c)) {
            filling = false;
        }
        // State is updated before the visitor runs, so a BeginFill command already arrives with
        // filling true.
        visit(c, line, filling);
    }
}

}  // namespace

geom::Bounds Graphics::bounds() const {
    geom::Bounds b;
    geom::Point pen{0, 0};
    walk(commands_, [&](const GraphicsCommand& c, double line, bool) {
        // Half the line thickness pads every edge: a rectangle 0,0,10,10 with thickness 2 has
        // bounds -1 to 11.
        double h = line / 2;
        if (auto* r = std::get_if<gfx::DrawRect>(&c)) {
            b.add(r->x - h, r->y - h);
            b.add(r->x + r->width + h, r->y + r->height + h);
        } else if (auto* ci = std::get_if<gfx::DrawCircle>(&c)) {
            b.add(ci->x - ci->radius - h, ci->y - ci->radius - h);
            b.add(ci->x + ci->radius + h, ci->y + ci->radius + h);
        } else if (auto* m = std::get_if<gfx::MoveTo>(&c)) {
            pen = {m->x, m->y};
        } else if (auto* l = std::get_if<gfx::LineTo>(&c)) {
            // Both ends of a segment are padded by half the thickness on each axis.
            b.add(pen.x - h, pen.y - h);
            b.add(pen.x + h, pen.y + h);
            pen = {l->x, l->y};
            b.add(pen.x - h, pen.y - h);
            b.add(pen.x + h, pen.y + h);
        } else if (auto* cu = std::get_if<gfx::CurveTo>(&c)) {
            // Curves add their end points and control point without padding; a quadratic curve
            // lies inside the triangle of those three points.
            b.add(pen.x, pen.y);
            b.add(cu->controlX, cu->controlY);
            pen = {cu->anchorX, cu->anchorY};
            b.add(pen.x, pen.y);
        } else if (auto* t = std::get_if<gfx::DrawTiles>(&c)) {
            // A tile command without a sheet adds nothing to the bounds.
            if (t->sheet) b.add(t->sheet->tileDataBounds(t->data, t->flags));
        }
    });
    return b;
}

bool Graphics::hitTest(double x, double y) const {
    bool hit = false;
    geom::Point pen{0, 0};
    geom::Bounds path;
    walk(commands_, [&](const GraphicsCommand& c, double, bool filling) {
        // After the first hit the rest of the replay does nothing.
        if (hit) return;
        if (auto* r = std::get_if<gfx::DrawRect>(&c)) {
            // Edges count as inside here, and a rectangle or circle drawn with no fill open never
            // hits.
            if (filling && x >= r->x && x <= r->x + r->width && y >= r->y && y <= r->y + r->height) hit = true;
        } else if (auto* ci = std::get_if<gfx::DrawCircle>(&c)) {
            double dx = x - ci->x, dy = y - ci->y;
            if (filling && dx * dx + dy * dy <= ci->radius * ci->radius) hit = true;
        } else if (auto* m = std::get_if<gfx::MoveTo>(&c)) {
            pen = {m->x, m->y};
            // Each MoveTo starts the path box again, so at EndFill only the points since the last
            // MoveTo count.
            path = {};
            path.add(pen.x, pen.y);
        } else if (auto* l = std::get_if<gfx::LineTo>(&c)) {
            path.add(pen.x, pen.y);
            pen = {l->x, l->y};
            path.add(pen.x, pen.y);
        } else if (auto* cu = std::get_if<gfx::CurveTo>(&c)) {
            path.add(cu->controlX, cu->controlY);
            pen = {cu->anchorX, cu->anchorY};
            path.add(pen.x, pen.y);
        } else if (std::holds_alternative<gfx::EndFill>(c)) {
            // A filled path counts by its bounding box: plenty for hit areas.
            if (!path.empty() && x >= path.minX && x <= path.maxX && y >= path.minY && y <= path.maxY) hit = true;
            // Cleared so that the next fill's box starts empty.
            path = {};
        } else if (auto* t = std::get_if<gfx::DrawTiles>(&c)) {
            if (t->sheet) {
                // Tiles hit by their bounding box whether or not a fill is open.
                auto tb = t->sheet->tileDataBounds(t->data, t->flags);
                if (!tb.empty() && x >= tb.minX && x <= tb.maxX && y >= tb.minY && y <= tb.maxY) hit = true;
            }
        }
    });
    return hit;
}

}  // namespace flash::display
