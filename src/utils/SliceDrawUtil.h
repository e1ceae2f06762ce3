#pragma once
// Small vector-drawing helpers over flash::display::Graphics. Each helper
// that sets a line style switches the outline off again when it is done, so
// what is drawn next starts without one.

namespace flash::display {
class Graphics;
class Sprite;
}  // namespace flash::display

namespace utils {

class SliceDrawUtil {
public:
    // One more line from (x1, y1) to (x2, y2).
    static void drawline(flash::display::Graphics& graphics, double x1, double y1, double x2, double y2,
                         double thickness = 1, unsigned color = 0xFFFFFF, double alpha = 1);

    // Clears the sprite's own drawing and outlines the bounds of its children
    // (centred on the origin when asked), with an invisible fill.
    static void dravDebugRectangle(flash::display::Sprite& sprite, bool centred = false);

    // One more filled, outlined rectangle; never clears what is there.
    static void drawRectangle(flash::display::Graphics& graphics, double x, double y, double width, double height,
                              double lineThickness = 1, unsigned lineColor = 0x333333, double lineAlpha = 1,
                              unsigned fillColor = 0x666666, double fillAlpha = 1);

    // A new sprite showing one rectangle from its origin, added on top of the
    // parent and then placed and rotated (degrees, about its top-left corner).
    static void addDebugRectangleSprite(flash::display::Sprite& parent, double x, double y, double width,
                                        double height, double rotation = 0, double lineThickness = 1,
                                        unsigned lineColor = 0x333333, double lineAlpha = 1,
                                        unsigned fillColor = 0xFF0000, double fillAlpha = 1);

    // Fills the ring sector between two concentric ellipses centred on (x, y),
    // from startAngle over arc degrees, counter-clockwise on screen. Inner
    // radii of 0 give a pie slice. Uses whatever line style is current.
    static void drawWedge(flash::display::Graphics& graphics, double x, double y, double startAngle, double arc,
                          double xRadius, double yRadius, double innerXRadius, double innerYRadius,
                          unsigned color = 0xFF0000, double alpha = 1);
};

}  // namespace utils
