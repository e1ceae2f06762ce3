/*
 * Stage setters that act only on a real change: a display-state switch is stored and passed to the
 * window layer's hook, and a new size is stored and then announced with a non-bubbling resize
 * event.
 */
#include "platform/flash/display/Stage.h"

namespace flash::display {

Stage::Stage(int width, int height) : stageWidth_(width), stageHeight_(height) {
    stage_ = this;
    name = "stage";
}

void Stage::set_displayState(StageDisplayState state) {
    if (state == displayState_) return;
    displayState_ = state;
    if (onDisplayStateRequest) onDisplayStateRequest(state);
}

void Stage::set_focus(DisplayObject* object) {
    focus_ = (object && object->acceptsFocus()) ? object : nullptr;
}

void Stage::resizeInternal(int width, int height) {
    if (width == stageWidth_ && height == stageHeight_) return;
    stageWidth_ = width;
    stageHeight_ = height;
    events::Event e(events::Event::RESIZE);
    dispatchEvent(e);
}

}  // namespace flash::display
