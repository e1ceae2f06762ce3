#pragma once
// Vector drawing. Every call is recorded in order (tests read the record);
// the renderer tessellates the record once and keeps the triangles until the
// drawing changes.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/flash/geom/Geom.h"

namespace openfl::display {
class Tilesheet;
}

namespace flash::display {

namespace gfx {
struct LineStyle {
    // No thickness at all means "no outline from here on".
    std::optional<double> thickness;
    unsigned color = 0;
    double alpha = 1;
};
struct BeginFill {
    unsigned color = 0;
    double alpha = 1;
};
struct EndFill {};
struct DrawRect {
    double x, y, width, height;
};
struct DrawCircle {
    double x, y, radius;
};
struct MoveTo {
    double x, y;
};
struct LineTo {
    double x, y;
};
struct CurveTo {
    double controlX, controlY, anchorX, anchorY;
};
struct DrawTiles {
    std::shared_ptr<openfl::display::Tilesheet> sheet;
    std::vector<double> data;
    bool smooth = false;
    int flags = 0;
};
}  // namespace gfx

using GraphicsCommand = std::variant<gfx::LineStyle, gfx::BeginFill, gfx::EndFill, gfx::DrawRect, gfx::DrawCircle,
                                     gfx::MoveTo, gfx::LineTo, gfx::CurveTo, gfx::DrawTiles>;

class Graphics {
public:
    // drawTiles takes the flags of openfl::display::Tilesheet.
    void lineStyle();
    void lineStyle(double thickness, unsigned color = 0, double alpha = 1);
    void beginFill(unsigned color, double alpha = 1);
    void endFill();
    void drawRect(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawTiles(std::shared_ptr<openfl::display::Tilesheet> sheet, std::vector<double> data, bool smooth = false,
                   int flags = 0);
    void clear();

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

    // Grows with every change, so caches built from the record know when to rebuild.
    unsigned long version() const { return version_; }

    // Bounding box of everything drawn (outlines included), in local units.
    geom::Bounds bounds() const;
    // True when the local point lies inside a filled shape.
    bool hitTest(double x, double y) const;

    // Opaque slot for the renderer's cached triangles.
    std::shared_ptr<void> renderCache;
    unsigned long renderCacheVersion = 0;

private:
    void record(GraphicsCommand c);
    std::vector<GraphicsCommand> commands_;
    unsigned long version_ = 1;
};

}  // namespace flash::display
