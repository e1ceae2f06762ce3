/*
 * Builds tables that map property names to getters and setters over a tile or a display object.
 * The lambdas hold raw pointers into the object, which stay valid because the TweenTarget also
 * holds the object's shared owner.
 */
#include "platform/motion/TweenTarget.h"

#include "platform/aze/display/TileLayer.h"
#include "platform/flash/display/DisplayObject.h"

namespace motion {

// A miss gives null, which GenericActuator's constructor turns into std::invalid_argument.
const TweenProperty* TweenTarget::find(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : &it->second;
}

namespace {

// A property that is a plain double field of the object.
TweenProperty field(double& value) {
    // Both lambdas capture the field itself by reference, so reads see its current value and
    // writes go straight into the object.
    return {[&value] { return value; }, [&value](double v) { value = v; }};
}

}  // namespace

std::shared_ptr<TweenTarget> TweenTarget::of(std::shared_ptr<aze::display::TileSprite> tile) {
    aze::display::TileSprite* t = tile.get();
    // Position and alpha are direct fields; scale and rotation go through the tile's accessors, so
    // their side effects run on every step.
    std::map<std::string, TweenProperty> props{
        {"x", field(t->x)},
        {"y", field(t->y)},
        {"alpha", field(t->alpha)},
        {"scaleX", {[t] { return t->get_scaleX(); }, [t](double v) { t->set_scaleX(v); }}},
        {"scaleY", {[t] { return t->get_scaleY(); }, [t](double v) { t->set_scaleY(v); }}},
        {"scale", {[t] { return t->get_scale(); }, [t](double v) { t->set_scale(v); }}},
        {"rotation", {[t] { return t->get_rotation(); }, [t](double v) { t->set_rotation(v); }}},
    };
    return std::make_shared<TweenTarget>(std::move(tile), std::move(props));
}

std::shared_ptr<TweenTarget> TweenTarget::of(std::shared_ptr<flash::display::DisplayObject> object) {
    flash::display::DisplayObject* o = object.get();
    // Width and height go through accessors, while the remaining properties are written directly
    // as fields.
    std::map<std::string, TweenProperty> props{
        {"x", field(o->x)},
        {"y", field(o->y)},
        {"scaleX", field(o->scaleX)},
        {"scaleY", field(o->scaleY)},
        {"rotation", field(o->rotation)},
        {"alpha", field(o->alpha)},
        {"width", {[o] { return o->get_width(); }, [o](double v) { o->set_width(v); }}},
        {"height", {[o] { return o->get_height(); }, [o](double v) { o->set_height(v); }}},
    };
    return std::make_shared<TweenTarget>(std::move(object), std::move(props));
}

}  // namespace motion
