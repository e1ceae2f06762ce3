#include "utils/MathUtils.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/haxe/Math.h"

namespace utils {

namespace {
// Rounding half up, the game's one rounding rule.
double roundHalfUp(double v) { return std::floor(v + 0.5); }
}  // namespace

int MathUtils::randRange(int min, int max) {
    double r = haxe::Math::random();
    // In doubles throughout: max - min + 1 overflows int for the widest ranges.
    double v = r * (static_cast<double>(max) - min + 1) + (min - 0.5);
    return static_cast<int>(roundHalfUp(v));
}

int MathUtils::getAngleVectorAbsol(int x1, int y1, int x2, int y2) {
    if (x1 == x2) return y2 < y1 ? 90 : 270;
    if (y1 == y2) return x2 < x1 ? 180 : 0;
    double quotient = (static_cast<double>(y1) - y2) / (static_cast<double>(x1) - x2);
    int e = static_cast<int>(roundHalfUp(std::atan(quotient) * 180 / std::numbers::pi));
    double dx = static_cast<double>(x2) - x1;
    double dy = static_cast<double>(y2) - y1;
    if (dx < 0) return 180 - e;  // up-left and down-left alike
    if (dy < 0) return -e;       // up-right
    return e == 0 ? 0 : 360 - e;  // down-right; a nearly flat line stays 0, not 360
}

double MathUtils::getLenVector(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1;
    double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

std::string MathUtils::floatToText(double value, int digits) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    std::string text = buffer;
    std::size_t point = text.find('.');
    long p = point == std::string::npos ? -1 : static_cast<long>(point);
    long keep = p + digits;
    if (keep <= 0) return "";
    return text.substr(0, static_cast<std::size_t>(keep));
}

}  // namespace utils
