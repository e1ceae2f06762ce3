#pragma once
// Small number helpers of the tarn package (apart from utils::MathUtils).

namespace tarn::utils {

class MathUtils {
public:
    // min plus a whole number of steps: min + round(r * (max - min)), r
    // uniform in [0, 1), rounded half up. The two ends are half as likely as
    // the values between them.
    static double randomNumBetween(double min, double max);
    static bool intToBool(int value);
    // True for any value other than 0 and NaN (fractions included).
    static bool floatToBool(double value);
};

}  // namespace tarn::utils
