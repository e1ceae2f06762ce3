#pragma once
// A frame-rate readout: a text field that counts the frames of the last second.

#include <deque>

#include "platform/flash/text/TextField.h"

namespace openfl::display {

class FPS : public flash::text::TextField {
public:
    FPS(double x = 10, double y = 10, unsigned color = 0x000000);

    int currentFPS() const { return currentFPS_; }

private:
    void onEnterFrame();
    std::deque<double> times_;
    int currentFPS_ = 0;
};

}  // namespace openfl::display
