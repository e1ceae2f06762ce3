#pragma once

#include "platform/flash/display/Sprite.h"
#include "platform/flash/events/Event.h"

namespace com::quillonworks::tumblewing {

// The entry class: opens the player record, restores the display state and
// puts itself on the stage, where it creates the game controller.
class Main : public flash::display::Sprite {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.Main";

    Main();

    bool inited = false;

    virtual void added(flash::events::Event* event);
    virtual void init();
    virtual void resize(flash::events::Event* event);

    static void main();
    // Listens for key releases: Escape saves and quits.
    static void onKeyDown(flash::events::KeyboardEvent& event);

private:
    flash::events::ListenerId addedListener_ = 0;
};

// Declared by the game's package and referred to by nothing.
class GlobalConfig {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.GlobalConfig";
};

}  // namespace com::quillonworks::tumblewing
