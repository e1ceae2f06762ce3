/*
 * Sprite and Shape both draw and size themselves from a public Graphics record. Sprite is also a
 * container and answers hit tests from the record's filled areas, while Shape overrides no hit
 * test.
 */
#pragma once

#include "platform/flash/display/DisplayObject.h"
#include "platform/flash/display/Graphics.h"

namespace flash::display {

class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics;

    geom::Bounds selfBounds() const override { return graphics.bounds(); }
    bool hitTestSelf(double lx, double ly) const override { return graphics.hitTest(lx, ly); }
    void drawSelf(platform::backend::RenderContext& ctx, const geom::Matrix& world, double worldAlpha) override;
};

// Shapes draw but never take the mouse.
class Shape : public DisplayObject {
public:
    Graphics graphics;

    geom::Bounds selfBounds() const override { return graphics.bounds(); }
    void drawSelf(platform::backend::RenderContext& ctx, const geom::Matrix& world, double worldAlpha) override;
};

}  // namespace flash::display
