/*
 * Does the display list's geometry and membership. Each object's local matrix is built from x, y,
 * scale and rotation, and products of these up the parent chain give stage coordinates. Containers
 * own their children through shared_ptr while children keep plain parent pointers. addChildAt and
 * removeChild keep both sides in step and pass the stage pointer down. ADDED_TO_STAGE goes to each
 * object that moves from no stage to a stage, the parent before its children.
 */
#include "platform/flash/display/DisplayObject.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "platform/flash/display/Stage.h"

namespace flash::display {

Stage* DisplayObject::stage() const { return stage_; }

events::EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

geom::Matrix DisplayObject::localMatrix() const {
    // Rotation is stored in degrees and converted to radians here.
    return geom::Matrix::compose(x, y, scaleX, scaleY, rotation * std::numbers::pi / 180.0);
}

geom::Matrix DisplayObject::concatenatedMatrix() const {
    geom::Matrix m = localMatrix();
    // Each ancestor's local matrix is put in front, so the product maps this object's points into
    // the space of the stage's children. An object off the stage takes in every ancestor up to its
    // root.
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        if (p == stage_) break;  // the stage's window scale is applied by the renderer
        m = p->localMatrix() * m;
    }
    return m;
}

// Bounds are measured after the local matrix, so scale and rotation count: a 10 by 20 object
// rotated 90 degrees has a width of 20.
double DisplayObject::get_width() const { return localMatrix().transformBounds(localBounds()).rect().width; }

double DisplayObject::get_height() const { return localMatrix().transformBounds(localBounds()).rect().height; }

void DisplayObject::set_width(double value) {
    geom::Rectangle r = localBounds().rect();
    // Empty or zero-width bounds leave the scale unchanged and avoid a division by zero. Local
    // bounds ignore the object's own scale, so 50-wide bounds and set_width(100) give scaleX 2,
    // whatever scaleX was.
    if (r.width <= 0) return;
    // Rotation is not part of the rescale; the game sizes unrotated objects.
    scaleX = value / r.width;
}

void DisplayObject::set_height(double value) {
    geom::Rectangle r = localBounds().rect();
    if (r.height <= 0) return;
    scaleY = value / r.height;
}

void DisplayObject::setStageInternal(Stage* s) {
    // Only the step from no stage to a stage raises the event; leaving the stage, or moving from
    // one stage to another, raises nothing.
    bool joined = !stage_ && s;
    stage_ = s;
    if (joined) {
        events::Event e(events::Event::ADDED_TO_STAGE);
        dispatchEvent(e);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(child, -1);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("addChild: null child");
    if (child.get() == this) throw std::invalid_argument("addChild: an object cannot contain itself");
    // The child leaves its old parent first. When that parent is this container, the index is then
    // checked against the children that remain, so re-adding moves the child to the top.
    if (DisplayObjectContainer* old = child->parent()) {
        auto& siblings = old->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), child));
    }
    // An index out of range, the -1 from addChild included, means append.
    if (index < 0 || index > numChildren()) index = numChildren();
    children_.insert(children_.begin() + index, child);
    child->setParentInternal(this);
    // Stage arrival is reported from in here, so a sprite added to the root
    // starts its own set-up before addChild returns.
    if (stage_ && child->stage() != stage_) child->setStageInternal(stage_);
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // Only a direct child can be removed; deeper descendants throw invalid_argument.
    if (it == children_.end()) throw std::invalid_argument("removeChild: not a child");
    children_.erase(it);
    child->setParentInternal(nullptr);
    // Clearing the stage dispatches no event, and for a container it reaches its whole subtree.
    child->setStageInternal(nullptr);
    return child;
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const {
    // Walks up from the given object, so any descendant, and this object itself, counts.
    for (const DisplayObject* p = child; p; p = p->parent()) {
        if (p == this) return true;
    }
    return false;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (children_[i].get() == child) return i;
    }
    return -1;
}

geom::Bounds DisplayObjectContainer::localBounds() const {
    geom::Bounds b = selfBounds();
    // Each child's whole subtree bounds are mapped through that child's local matrix into this
    // container's space and joined with its own content.
    for (const auto& c : children_) b.add(c->localMatrix().transformBounds(c->localBounds()));
    return b;
}

void DisplayObjectContainer::setStageInternal(Stage* s) {
    bool joined = !stage_ && s;
    stage_ = s;
    if (joined) {
        // Parent first, then the children, as the framework reports arrival.
        events::Event e(events::Event::ADDED_TO_STAGE);
        dispatchEvent(e);
    }
    // Snapshot: a handler above may have added more children, which already
    // got the stage from addChild.
    auto kids = children_;
    for (auto& c : kids) {
        // Children already on s are skipped. Containers recurse, so the whole subtree gets the
        // stage and its events.
        if (c->stage() != s) c->setStageInternal(s);
    }
}

}  // namespace flash::display
