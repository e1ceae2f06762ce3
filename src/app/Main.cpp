/*
 * Starts the game. main resets the record's last scores and lives, hooks Escape on key release,
 * applies the saved display state and adds a Main to the stage. That addChild fires
 * ADDED_TO_STAGE, whose handler removes itself, listens for resizes and calls init, which creates
 * the Game. The inited flag stops a later resize from creating a second one.
 */
#include "app/Main.h"

#include "game/Game.h"
#include "game/Player.h"
#include "platform/flash/Lib.h"
#include "platform/flash/display/Stage.h"

namespace com::quillonworks::tumblewing {

using flash::Lib;
using flash::display::StageDisplayState;
using flash::events::Event;
using flash::events::KeyboardEvent;

void Main::main() {
    Player::init();
    // The last scores and the lives start afresh at every start.
    Player::saveClassicScore(0);
    Player::saveAdvancedScore(0);
    Player::saveCountHearth(3);
    auto& stage = *Lib::current()->stage();
    stage.addEventListener(KeyboardEvent::KEY_UP, [](Event& e) { onKeyDown(static_cast<KeyboardEvent&>(e)); });
    stage.align = flash::display::StageAlign::TOP_LEFT;
    stage.scaleMode = flash::display::StageScaleMode::NO_SCALE;
    // A saved state other than 0 or 1 leaves the stage's display state as it is.
    if (Player::loadDisplayState() == 0) {
        stage.set_displayState(StageDisplayState::NORMAL);
    } else if (Player::loadDisplayState() == 1) {
        stage.set_displayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    }
    // The whole start-up chain of the game runs inside this addChild.
    Lib::current()->addChild(std::make_shared<Main>());
}

void Main::onKeyDown(KeyboardEvent& event) {
    if (event.keyCode == 27) {
        // The record is flushed before the exit, so the save is written first.
        Player::flush();
        Lib::exit();
    }
}

Main::Main() {
    addedListener_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) { added(&e); });
}

void Main::added(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, addedListener_);
    stage()->addEventListener(Event::RESIZE, [this](Event& e) { resize(&e); });
    init();
}

void Main::init() {
    if (inited) return;
    inited = true;
    addChild(std::make_shared<Game>());
}

void Main::resize(Event*) {
    if (!inited) init();
}

}  // namespace com::quillonworks::tumblewing
