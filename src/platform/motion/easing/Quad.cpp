/*
 * Three quadratic easing curves, each a stateless instance built on its first request and shared
 * after that.
 */
#include "platform/motion/easing/Quad.h"

namespace motion::easing {

namespace {

class QuadEaseIn : public IEasing {
public:
    double calculate(double k) const override { return k * k; }
};

class QuadEaseOut : public IEasing {
public:
    // Equal to 2k - k^2: it rises fast and flattens to slope 0 at k = 1. For example, k = 0.5
    // gives 0.75.
    double calculate(double k) const override { return -k * (k - 2); }
};

class QuadEaseInOut : public IEasing {
public:
    double calculate(double k) const override {
        // The two halves meet at k = 0.5 with value 0.5. For example, k = 0.75 gives u = -0.25 and
        // 1 - 0.125 = 0.875.
        if (k < 0.5) return 2 * k * k;
        double u = k - 1;
        return 1 - 2 * u * u;
    }
};

}  // namespace

// Curves hold no state: one shared instance of each is enough.
std::shared_ptr<IEasing> Quad::get_easeIn() {
    static const auto curve = std::make_shared<QuadEaseIn>();
    return curve;
}

std::shared_ptr<IEasing> Quad::get_easeOut() {
    static const auto curve = std::make_shared<QuadEaseOut>();
    return curve;
}

std::shared_ptr<IEasing> Quad::get_easeInOut() {
    static const auto curve = std::make_shared<QuadEaseInOut>();
    return curve;
}

}  // namespace motion::easing
