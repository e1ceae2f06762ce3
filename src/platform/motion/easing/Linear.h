#pragma once
// The straight line e(k) = k: the curve a tween follows until eased otherwise.

#include <memory>

#include "platform/motion/easing/IEasing.h"

namespace motion::easing {

class Linear {
public:
    static std::shared_ptr<IEasing> get_easeNone();
};

}  // namespace motion::easing
