#pragma once
// The two score counters' shared look: a near-invisible box the size of the
// counter (so it has its full size before any digit is drawn) and a yellow,
// green-glowing field over it, at the counter's origin.

#include <memory>
#include <string>

#include "platform/flash/display/Sprite.h"
#include "platform/flash/text/TextField.h"
#include "screens/LabelRecipe.h"
#include "utils/SliceDrawUtil.h"

namespace com::quillonworks::tumblewing {

inline std::shared_ptr<flash::text::TextField> addCounterField(flash::display::Sprite& counter, double size,
                                                               double wd, double hd, int count) {
    utils::SliceDrawUtil::drawRectangle(counter.graphics, 0, 0, wd, hd, 0, 0x333333, 0.01, 0x666666, 0.01);
    LabelSpec spec;
    spec.parent = &counter;
    spec.place = LabelSpec::Place::Nowhere;  // the controller places the counter itself
    spec.size = size;
    spec.color = 0xFFFF00;
    spec.width = wd;
    spec.height = hd;
    spec.text = std::to_string(count);
    spec.glowColor = 0x008040;
    spec.glowSize = 4;
    return makeLabel(spec);
}

}  // namespace com::quillonworks::tumblewing
