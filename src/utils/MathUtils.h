#pragma once
// Numeric helpers of the game. randRange is the one the game draws with.

#include <map>
#include <string>

namespace utils {

class MathUtils {
public:
    // A uniform integer from min to max, both included (for max >= min),
    // drawn from haxe::Math::random.
    static int randRange(int min, int max);

    // Direction from point 1 to point 2 on screen (y down) in whole degrees,
    // counter-clockwise from the positive x axis: 0 right, 90 up, 0 to 359.
    static int getAngleVectorAbsol(int x1, int y1, int x2, int y2);

    static double getLenVector(double x1, double y1, double x2, double y2);

    // The "%.10g" text of value, cut digits characters after the position of
    // its point (3.14159 -> "3.1" with the default). A text without a point
    // keeps digits - 1 characters; nothing at all when that is 0 or less.
    static std::string floatToText(double value, int digits = 2);

    // A shallow copy: the values are shared, the maps are not.
    template <class Value>
    static std::map<std::string, Value> copyMapParams(const std::map<std::string, Value>& map) {
        std::map<std::string, Value> copy;
        for (const auto& [key, value] : map) copy[key] = value;
        return copy;
    }
};

}  // namespace utils
