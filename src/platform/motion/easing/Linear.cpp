/*
 * Hands out the identity easing curve as a single stateless instance, built on the first request
 * and shared by every later caller.
 */
#include "platform/motion/easing/Linear.h"

namespace motion::easing {

namespace {
class LinearNone : public IEasing {
public:
    double calculate(double k) const override { return k; }
};
}  // namespace

std::shared_ptr<IEasing> Linear::get_easeNone() {
    static const auto curve = std::make_shared<LinearNone>();
    return curve;
}

}  // namespace motion::easing
