#pragma once
// A window system that does nothing but hold a clipboard text, handed out as
// a copy as the real window's is: enough for Ctrl+V in an input field.

#include <string>

#include "platform/runtime/Runtime.h"

namespace skitter_test {

class ClipboardHost : public platform::Host {
public:
    std::string clipboard;
    void pumpEvents() override {}
    void renderFrame(flash::display::Stage&) override {}
    void setDisplayState(flash::display::StageDisplayState) override {}
    void waitUntil(double) override {}
    std::string clipboardText() override { return clipboard; }
};

}  // namespace skitter_test
