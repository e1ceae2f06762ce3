/*
 * A text field that shows the frame rate. The constructor places it, keeps it from taking the
 * mouse and subscribes onEnterFrame, which keeps one timestamp per frame from the runtime clock
 * for the last second.
 */
#include "platform/openfl/display/FPS.h"

#include "platform/runtime/Runtime.h"

namespace openfl::display {

FPS::FPS(double px, double py, unsigned color) {
    x = px;
    y = py;
    selectable = false;
    mouseEnabled = false;
    set_textColor(color);
    set_width(150);
    set_height(70);
    set_text("FPS: ");
    addEventListener(flash::events::Event::ENTER_FRAME, [this](flash::events::Event&) { onEnterFrame(); });
}

void FPS::onEnterFrame() {
    double now = platform::Runtime::get().now();
    times_.push_back(now);
    while (!times_.empty() && times_.front() < now - 1000) times_.pop_front();
    // The count is the number of stamps less than 1000 ms old, this frame included; the text is
    // rebuilt only when that number changes.
    if (static_cast<int>(times_.size()) != currentFPS_) {
        currentFPS_ = static_cast<int>(times_.size());
        set_text("FPS: " + std::to_string(currentFPS_));
    }
}

}  // namespace openfl::display
