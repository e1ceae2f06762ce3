#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/flash/display/Sprite.h"

namespace flash::display {

enum class StageDisplayState { NORMAL, FULL_SCREEN, FULL_SCREEN_INTERACTIVE };
enum class StageAlign { TOP, TOP_LEFT, TOP_RIGHT, LEFT, RIGHT, BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER };
enum class StageScaleMode { NO_SCALE, SHOW_ALL, EXACT_FIT, NO_BORDER };

class Stage : public Sprite {
public:
    Stage(int width, int height);

    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    double frameRate = 60;
    unsigned color = 0x000000;
    StageAlign align = StageAlign::TOP_LEFT;
    StageScaleMode scaleMode = StageScaleMode::NO_SCALE;

    StageDisplayState get_displayState() const { return displayState_; }
    // Switches the real window; the new size arrives as a "resize" event.
    void set_displayState(StageDisplayState state);

    DisplayObject* get_focus() const { return focus_; }
    // Focus moves only to objects that take it; anything else (the stage
    // itself included) leaves nothing focused.
    void set_focus(DisplayObject* object);

    // Called by the window layer: a new size, reported with "resize".
    void resizeInternal(int width, int height);
    // The window layer's hook for display-state switches.
    std::function<void(StageDisplayState)> onDisplayStateRequest;

private:
    int stageWidth_;
    int stageHeight_;
    StageDisplayState displayState_ = StageDisplayState::NORMAL;
    DisplayObject* focus_ = nullptr;
};

}  // namespace flash::display
