#pragma once
// Quadratic curves: easeIn e(k) = k^2, easeOut e(k) = -k(k - 2),
// easeInOut the two halves joined at k = 0.5.

#include <memory>

#include "platform/motion/easing/IEasing.h"

namespace motion::easing {

class Quad {
public:
    static std::shared_ptr<IEasing> get_easeIn();
    static std::shared_ptr<IEasing> get_easeOut();
    static std::shared_ptr<IEasing> get_easeInOut();
};

}  // namespace motion::easing
