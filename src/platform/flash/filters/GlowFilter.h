/*
 * Filter data only. BitmapFilter is a polymorphic base, so filters of any kind can sit in a
 * FilterList of shared pointers. GlowFilter holds its settings as public fields filled by one
 * constructor.
 */
#pragma once

#include <memory>
#include <vector>

namespace flash::filters {

class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
};

// A soft halo of one colour under the filtered object.
class GlowFilter : public BitmapFilter {
public:
    // Every argument has a default, so GlowFilter() alone is valid.
    explicit GlowFilter(unsigned color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality),
          inner(inner), knockout(knockout) {}

    unsigned color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    bool inner;
    bool knockout;
};

using FilterList = std::vector<std::shared_ptr<BitmapFilter>>;

}  // namespace flash::filters
