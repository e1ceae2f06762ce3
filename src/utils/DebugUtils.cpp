#include "utils/DebugUtils.h"

#include <cstdio>
#include <memory>

#include "game/Game.h"
#include "platform/flash/Lib.h"
#include "platform/flash/display/Stage.h"
#include "platform/flash/text/TextField.h"
#include "platform/openfl/Assets.h"
#include "utils/SliceDrawUtil.h"

namespace utils {

using com::quillonworks::tumblewing::Game;

void DebugUtils::traceEx(const haxe::Dynamic&) {}

void DebugUtils::showMessageBox(const std::string& message) {
    std::shared_ptr<flash::display::Sprite> root = flash::Lib::current();
    const flash::display::Stage* stage = root ? root->stage() : nullptr;
    if (!stage || !Game::utilsLayer) {
        // Nothing to show it on yet (no stage, or the game has not made its
        // overlay layer): the message must still reach someone.
        std::fprintf(stderr, "%s\n", message.c_str());
        return;
    }

    auto box = std::make_shared<flash::display::Sprite>();
    double width = stage->stageWidth();
    double height = stage->stageHeight();
    SliceDrawUtil::drawRectangle(box->graphics, width * 0.25, height * 0.25, width * 0.5, height * 0.5);

    auto field = std::make_shared<flash::text::TextField>();
    field->set_text(message);
    field->set_autoSize(flash::text::TextFieldAutoSize::LEFT);
    field->embedFonts = true;

    std::shared_ptr<openfl::text::Font> font = openfl::Assets::getFont(FONT_ID);
    flash::text::TextFormat format(font ? font->fontName : std::string(), FONT_SIZE);
    field->selectable = false;
    field->mouseEnabled = false;
    field->set_defaultTextFormat(format);
    field->setTextFormat(format);

    // Centred on the stage by the size the text took.
    width = stage->stageWidth();
    height = stage->stageHeight();
    field->x = width * 0.5 - field->get_width() * 0.5;
    field->y = height * 0.5 - field->get_height() * 0.5;

    box->addChild(field);
    Game::utilsLayer->addChild(box);
}

}  // namespace utils
