/*
 * Builds one text field from a LabelSpec in a fixed sequence: create, optionally attach, load the
 * game font, size, optionally place, format, text, glow, optionally place again, optionally attach
 * last. The spec's addTo and place values only choose where in this sequence attaching and placing
 * happen; Nowhere skips that step.
 */
#include "screens/LabelRecipe.h"

#include <stdexcept>

#include "platform/flash/filters/GlowFilter.h"
#include "platform/openfl/Assets.h"

namespace com::quillonworks::tumblewing {

using flash::text::TextField;
using flash::text::TextFormat;

std::shared_ptr<TextField> makeLabel(const LabelSpec& spec) {
    auto tf = std::make_shared<TextField>();
    tf->embedFonts = true;
    if (spec.addTo == LabelSpec::AddTo::WhenCreated && spec.parent) spec.parent->addChild(tf);

    auto font = openfl::Assets::getFont(GAME_FONT);
    // A missing font asset ends the build with an exception, but a field already attached by
    // WhenCreated stays on its parent.
    if (!font) throw std::runtime_error(std::string("Cannot load the font ") + GAME_FONT);
    TextFormat format(font->fontName, spec.size);
    format.align = spec.align;
    format.color = spec.color;
    if (spec.bold) format.bold = true;

    tf->selectable = false;
    tf->set_width(spec.width);
    tf->set_height(spec.height);
    // Runs only after the width and height are set, so the position functions can read the field's
    // own size. With BeforeFormat they run before the format, text and glow are applied.
    auto placeNow = [&] {
        if (spec.x) tf->x = spec.x(*tf);
        if (spec.y) tf->y = spec.y(*tf);
    };
    if (spec.place == LabelSpec::Place::BeforeFormat) placeNow();
    tf->mouseEnabled = false;
    tf->set_defaultTextFormat(format);
    tf->setTextFormat(format);
    tf->set_text(spec.text);
    tf->set_filters({std::make_shared<flash::filters::GlowFilter>(spec.glowColor, spec.glowAlpha, spec.glowSize,
                                                                  spec.glowSize, spec.glowSize, 1, false, false)});
    if (spec.place == LabelSpec::Place::AfterGlow) placeNow();
    if (spec.addTo == LabelSpec::AddTo::Last && spec.parent) spec.parent->addChild(tf);
    return tf;
}

}  // namespace com::quillonworks::tumblewing
