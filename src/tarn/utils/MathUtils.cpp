#include "tarn/utils/MathUtils.h"

#include <cmath>

#include "platform/haxe/Math.h"

namespace tarn::utils {

double MathUtils::randomNumBetween(double min, double max) {
    double r = haxe::Math::random();
    // The rounded step count is a whole number, so min + steps keeps min's fraction.
    double steps = std::floor(r * (max - min) + 0.5);
    return min + steps;
}

bool MathUtils::intToBool(int value) { return value != 0; }

bool MathUtils::floatToBool(double value) { return value != 0 && !std::isnan(value); }

}  // namespace tarn::utils
