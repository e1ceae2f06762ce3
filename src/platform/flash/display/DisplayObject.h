#pragma once
// The display list: objects with a position, scale, rotation (degrees) and
// alpha, placed by their top-left corner inside their parent.

#include <memory>
#include <string>
#include <vector>

#include "platform/flash/events/EventDispatcher.h"
#include "platform/flash/display/LoaderInfo.h"
#include "platform/flash/geom/Geom.h"

namespace platform::backend {
class RenderContext;
}

namespace flash::display {

class DisplayObjectContainer;
class Stage;

class DisplayObject : public events::EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    ~DisplayObject() override = default;

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // degrees, clockwise on screen
    double alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;
    std::string name;
    std::shared_ptr<LoaderInfo> loaderInfo;

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const;

    // Size of the bounds in the parent's units; setting them rescales.
    virtual double get_width() const;
    virtual void set_width(double value);
    virtual double get_height() const;
    virtual void set_height(double value);

    geom::Matrix localMatrix() const;
    // Local to stage coordinates (the stage's own scale is not part of it).
    geom::Matrix concatenatedMatrix() const;
    geom::Point localToGlobal(geom::Point p) const { return concatenatedMatrix().transform(p.x, p.y); }
    geom::Point globalToLocal(geom::Point p) const { return concatenatedMatrix().inverted().transform(p.x, p.y); }

    // Bounds of this object and its children in its own coordinates.
    virtual geom::Bounds localBounds() const { return selfBounds(); }
    // Bounds of this object's own content (graphics, text, bitmap).
    virtual geom::Bounds selfBounds() const { return {}; }
    // True when the local point hits this object's own content.
    virtual bool hitTestSelf(double localX, double localY) const {
        (void)localX;
        (void)localY;
        return false;
    }
    // Keyboard focus and typed text go only to objects that accept them.
    virtual bool acceptsFocus() const { return false; }

    // Draws this object's own content with its concatenated matrix and alpha;
    // children are drawn by the renderer afterwards.
    virtual void drawSelf(platform::backend::RenderContext& ctx, const geom::Matrix& world, double worldAlpha) {
        (void)ctx;
        (void)world;
        (void)worldAlpha;
    }

    events::EventDispatcher* bubbleParent() const override;

    // For the display list's own bookkeeping.
    void setParentInternal(DisplayObjectContainer* p) { parent_ = p; }
    virtual void setStageInternal(Stage* s);

protected:
    Stage* stage_ = nullptr;

private:
    DisplayObjectContainer* parent_ = nullptr;
};

class DisplayObjectContainer : public DisplayObject {
public:
    bool mouseChildren = true;

    // Adds the child on top; a child already here (or elsewhere) moves on top.
    // "addedToStage" reaches the joining subtree before this returns.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    bool contains(const DisplayObject* child) const;
    int numChildren() const { return static_cast<int>(children_.size()); }
    std::shared_ptr<DisplayObject> getChildAt(int index) const { return children_.at(index); }
    int getChildIndex(const DisplayObject* child) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    geom::Bounds localBounds() const override;
    void setStageInternal(Stage* s) override;

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace flash::display
