#pragma once
// The in-game error overlay: a grey box in the middle of the stage with one
// message, put on the game's shared overlay layer.

#include <string>

#include "platform/haxe/Dynamic.h"

namespace utils {

class DebugUtils {
public:
    static constexpr const char* FONT_ID = "fnt/calibrib.ttf";
    static constexpr double FONT_SIZE = 20;

    // Takes a value to trace and does nothing: the game ships without tracing.
    static void traceEx(const haxe::Dynamic& value);

    // Adds one more box, covering the middle half of the stage, with the
    // message centred on the stage, on top of Game::utilsLayer. Earlier boxes
    // stay. Without an overlay layer (nothing on stage yet) the message goes
    // to stderr instead, so it is never lost.
    static void showMessageBox(const std::string& message);
};

}  // namespace utils
