#pragma once
// What a tween moves: an object with numeric properties reached by name
// through a getter and a setter. Adapters for tiles and display objects are
// here; anything else can be tweened by building a target with its own table.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace aze::display {
class TileSprite;
}
namespace flash::display {
class DisplayObject;
}

namespace motion {

// End values of a tween by property name, e.g. {{"scaleX", 0.5}, {"scaleY", 0.5}}.
using Properties = std::vector<std::pair<std::string, double>>;

struct TweenProperty {
    std::function<double()> get;
    std::function<void(double)> set;
};

class TweenTarget {
public:
    // `owner` is the tweened object: it is kept alive while tweens run, and
    // tweens of the same owner overwrite each other.
    TweenTarget(std::shared_ptr<void> owner, std::map<std::string, TweenProperty> properties)
        : owner_(std::move(owner)), properties_(std::move(properties)) {}

    const void* identity() const { return owner_.get(); }
    // Null when the target has no property of that name.
    const TweenProperty* find(const std::string& name) const;

    // x, y, scaleX, scaleY, scale (both at once), alpha, rotation (radians).
    static std::shared_ptr<TweenTarget> of(std::shared_ptr<aze::display::TileSprite> tile);
    // x, y, scaleX, scaleY, rotation (degrees), alpha, width, height.
    static std::shared_ptr<TweenTarget> of(std::shared_ptr<flash::display::DisplayObject> object);

private:
    std::shared_ptr<void> owner_;
    std::map<std::string, TweenProperty> properties_;
};

}  // namespace motion
