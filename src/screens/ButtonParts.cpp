/*
 * Builds the two display objects that sit over a button's tile and puts them on the display list.
 * One is a nearly transparent hit rectangle the size of the scaled tile, centred on the tile's
 * position; the other is a centred label band described through LabelSpec. makeLabel takes the hit
 * area, whose x and y place the label, so makeHitArea must run first. attach then adds both to the
 * container that holds the tile layer's view.
 */
#include "screens/ButtonParts.h"

#include "screens/LabelRecipe.h"
#include "utils/SliceDrawUtil.h"

namespace com::quillonworks::tumblewing::buttons {

std::shared_ptr<flash::display::Sprite> makeHitArea(const aze::display::TileSprite& tile) {
    const double w = tile.size.width * tile._scaleX;
    const double h = tile.size.height * tile._scaleY;
    auto hit = std::make_shared<flash::display::Sprite>();
    // The tile's x, y are taken as its middle. For example, a 100 by 40 tile at (200, 80) with
    // scale 1 gives a hit area whose corner is at (150, 60).
    hit->x = tile.x - w / 2;
    hit->y = tile.y - h / 2;
    // Practically invisible, yet a filled shape, so it takes the mouse.
    utils::SliceDrawUtil::drawRectangle(hit->graphics, 0, 0, w, h, 0, 0x333333, 0.01, 0x666666, 0.01);
    return hit;
}

std::shared_ptr<flash::text::TextField> makeLabel(const aze::display::TileSprite& tile,
                                                  const flash::display::Sprite& hitArea, const std::string& text,
                                                  double size) {
    LabelSpec spec;
    spec.addTo = LabelSpec::AddTo::Nowhere;  // attach adds it, under the hit area
    spec.size = size;
    spec.align = flash::text::TextFormatAlign::CENTER;
    spec.color = 0xFF9600;
    spec.bold = true;
    // The hit area's size: the tile's frame times its scale.
    spec.width = tile.size.width * tile._scaleX;
    // Half the hit area's height, set a quarter of that height down. A 40 pixel high button gets a
    // band from 10 to 30 below its top.
    spec.height = tile.size.height * tile._scaleY / 2;
    spec.place = LabelSpec::Place::AfterGlow;
    spec.x = [&hitArea](const flash::text::TextField&) { return hitArea.x; };
    spec.y = [&hitArea](const flash::text::TextField& tf) { return hitArea.y + tf.get_height() / 2; };
    spec.text = "" + text;
    spec.glowColor = 0x331406;
    spec.glowAlpha = 1;
    spec.glowSize = 8;
    return com::quillonworks::tumblewing::makeLabel(spec);
}

void attach(const aze::display::TileSprite& tile, const std::shared_ptr<flash::text::TextField>& label,
            const std::shared_ptr<flash::display::Sprite>& hitArea,
            std::function<void(flash::events::Event&)> onClick) {
    // The tile's layer, its view and the view's parent must all exist when this runs.
    flash::display::DisplayObjectContainer* holder = tile.layer->view->parent();
    holder->addChild(label);
    // Added after the label, so it lies above it and takes presses that land on the text.
    holder->addChild(hitArea);
    if (onClick) hitArea->addEventListener(flash::events::MouseEvent::CLICK, std::move(onClick));
}

}  // namespace com::quillonworks::tumblewing::buttons
