#pragma once
// An easing curve: maps the elapsed fraction of a tween (0 to 1) to the
// fraction of the way from the start value to the end value.

namespace motion::easing {

class IEasing {
public:
    virtual ~IEasing() = default;
    virtual double calculate(double k) const = 0;
};

}  // namespace motion::easing
