#pragma once
// What both kinds of button build the same way around their tile: the
// near-invisible hit area over the tile's frame, the bold orange label over
// its middle half, and their place on the display list.

#include <functional>
#include <memory>
#include <string>

#include "platform/aze/display/TileLayer.h"
#include "platform/flash/display/Sprite.h"
#include "platform/flash/text/TextField.h"

namespace com::quillonworks::tumblewing::buttons {

// A sprite whose top-left corner is the tile's, covering its frame times its scale.
std::shared_ptr<flash::display::Sprite> makeHitArea(const aze::display::TileSprite& tile);

// The label band: the hit area's full width and the middle half of its height.
std::shared_ptr<flash::text::TextField> makeLabel(const aze::display::TileSprite& tile,
                                                  const flash::display::Sprite& hitArea, const std::string& text,
                                                  double size);

// Adds the label, then the hit area above it, to the container of the tile
// layer's view, and listens for clicks on the hit area when there is a handler.
void attach(const aze::display::TileSprite& tile, const std::shared_ptr<flash::text::TextField>& label,
            const std::shared_ptr<flash::display::Sprite>& hitArea,
            std::function<void(flash::events::Event&)> onClick);

}  // namespace com::quillonworks::tumblewing::buttons
