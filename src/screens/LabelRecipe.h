#pragma once
// The one way the game builds its label and value text fields: embedded
// font, format, size, placement, glow — always in the same order. The
// counters, the buttons and the lives label depart from it in where the
// field is added and when it is placed; the spec's options say how.

#include <functional>
#include <memory>
#include <string>

#include "platform/flash/display/DisplayObject.h"
#include "platform/flash/text/TextField.h"

namespace com::quillonworks::tumblewing {

struct LabelSpec {
    enum class AddTo { WhenCreated, Last, Nowhere };
    enum class Place { BeforeFormat, AfterGlow, Nowhere };

    flash::display::DisplayObjectContainer* parent = nullptr;
    AddTo addTo = AddTo::WhenCreated;
    double size = 12;
    flash::text::TextFormatAlign align = flash::text::TextFormatAlign::CENTER;
    unsigned color = 0xFFFFFF;
    bool bold = false;
    double width = 100;
    double height = 100;
    // Positions may read the field's own width and height, already set.
    std::function<double(const flash::text::TextField&)> x;
    std::function<double(const flash::text::TextField&)> y;
    Place place = Place::BeforeFormat;
    std::string text;
    unsigned glowColor = 0x000000;
    double glowAlpha = 1;
    double glowSize = 4;
};

std::shared_ptr<flash::text::TextField> makeLabel(const LabelSpec& spec);

// The asset id of the font every text field of the game uses.
inline constexpr const char* GAME_FONT = "fnt/calibrib.ttf";

}  // namespace com::quillonworks::tumblewing
