/*
 * Draws onto a Graphics in the order its calls expect: set a line style and a fill, draw the
 * shape, end the fill, then call lineStyle with no arguments. drawRectangle is the shared
 * rectangle step, and dravDebugRectangle measures the sprite and passes the result to it.
 * addDebugRectangleSprite repeats the same steps on a new child sprite. drawWedge builds one
 * closed outline from straight edges and quadratic curves, one curve per segment of at most 45
 * degrees.
 */
#include "utils/SliceDrawUtil.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/flash/display/Sprite.h"

namespace utils {

using flash::display::Graphics;
using flash::display::Sprite;

void SliceDrawUtil::drawline(Graphics& graphics, double x1, double y1, double x2, double y2, double thickness,
                             unsigned color, double alpha) {
    graphics.lineStyle(thickness, color, alpha);
    // moveTo starts a fresh subpath, so this line never joins on to whatever was drawn before it.
    graphics.moveTo(x1, y1);
    graphics.lineTo(x2, y2);
    graphics.lineStyle();
}

void SliceDrawUtil::dravDebugRectangle(Sprite& sprite, bool centred) {
    Graphics& graphics = sprite.graphics;
    graphics.clear();
    // Read after clearing, so this is the children's extent only.
    double w = sprite.get_width();
    double h = sprite.get_height();
    // Centred example: a 100x40 extent gives a rectangle from (-50, -20) to (50, 20); not centred,
    // from (0, 0) to (100, 40).
    double x = centred ? -w * 0.5 : 0;
    double y = centred ? -h * 0.5 : 0;
    // An outline of thickness 2 in 0xFF3333 at full alpha, and a fill with alpha 0, so only the
    // outline shows.
    drawRectangle(graphics, x, y, w, h, 2, 0xFF3333, 1, 0x000000, 0);
}

void SliceDrawUtil::drawRectangle(Graphics& graphics, double x, double y, double width, double height,
                                  double lineThickness, unsigned lineColor, double lineAlpha, unsigned fillColor,
                                  double fillAlpha) {
    graphics.lineStyle(lineThickness, lineColor, lineAlpha);
    graphics.beginFill(fillColor, fillAlpha);
    graphics.drawRect(x, y, width, height);
    // The fill is ended while the line style is still set, so the rectangle's outline uses the
    // style given.
    graphics.endFill();
    graphics.lineStyle();
}

void SliceDrawUtil::addDebugRectangleSprite(Sprite& parent, double x, double y, double width, double height,
                                            double rotation, double lineThickness, unsigned lineColor,
                                            double lineAlpha, unsigned fillColor, double fillAlpha) {
    auto sprite = std::make_shared<Sprite>();
    // The child goes on the parent first; it is drawn at its own origin and only afterwards moved
    // and turned.
    parent.addChild(sprite);
    Graphics& graphics = sprite->graphics;
    graphics.lineStyle(lineThickness, lineColor, lineAlpha);
    graphics.beginFill(fillColor, fillAlpha);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
    graphics.lineStyle();
    sprite->x = x;
    sprite->y = y;
    sprite->rotation = rotation;
}

void SliceDrawUtil::drawWedge(Graphics& graphics, double x, double y, double startAngle, double arc, double xRadius,
                              double yRadius, double innerXRadius, double innerYRadius, unsigned color,
                              double alpha) {
    // No segment wider than 45 degrees keeps the quadratic close to the ellipse.
    int segments = static_cast<int>(std::ceil(std::fabs(arc) / 45));
    // Example: arc 100 gives ceil(100 / 45) = 3 segments of about 33.3 degrees; arc -100 gives 3
    // segments of -33.3, running the other way. Arc 0 gives no segments and theta 0, so both loops
    // are skipped and only the straight edges remain.
    double theta = segments > 0 ? arc / segments : 0;
    auto rad = [](double degrees) { return degrees / 180 * std::numbers::pi; };
    // Screen y grows downward, so counter-clockwise angles subtract from y.
    auto pointX = [&](double rx, double angle) { return x + rx * std::cos(rad(angle)); };
    auto pointY = [&](double ry, double angle) { return y - ry * std::sin(rad(angle)); };
    // Control points sit where the tangents at a segment's two ends meet.
    double controlScale = 1 / std::cos(rad(theta / 2));

    // The outline starts on the inner ellipse at startAngle and steps out to the outer one. It
    // then follows the outer arc forward, steps in at the end angle and follows the inner arc
    // back, so endFill closes it where it began.
    graphics.beginFill(color, alpha);
    graphics.moveTo(pointX(innerXRadius, startAngle), pointY(innerYRadius, startAngle));
    graphics.lineTo(pointX(xRadius, startAngle), pointY(yRadius, startAngle));

    double angle = startAngle;
    for (int i = 0; i < segments; ++i) {
        angle += theta;
        // middle is the centre angle of the segment just covered. Its control point sits
        // 1/cos(theta/2) times the radius out: about 1.082 times for 45-degree segments.
        double middle = angle - theta / 2;
        graphics.curveTo(pointX(xRadius * controlScale, middle), pointY(yRadius * controlScale, middle),
                         pointX(xRadius, angle), pointY(yRadius, angle));
    }

    double end = startAngle + arc;
    graphics.lineTo(pointX(innerXRadius, end), pointY(innerYRadius, end));

    angle = end;
    // The inner arc is walked backwards so the outline runs round the ring once without crossing
    // itself.
    for (int i = 0; i < segments; ++i) {
        angle -= theta;
        double middle = angle + theta / 2;
        graphics.curveTo(pointX(innerXRadius * controlScale, middle), pointY(innerYRadius * controlScale, middle),
                         pointX(innerXRadius, angle), pointY(innerYRadius, angle));
    }
    // Unlike the other helpers, nothing here resets the line style; whatever style the caller set
    // stays in force.
    graphics.endFill();
}

}  // namespace utils
