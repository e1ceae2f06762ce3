#pragma once
// A push button over an atlas tile: a label band over the middle half of the
// tile and, above it, an almost transparent hit rectangle exactly over the
// tile, both added to the container of the tile layer's view. A click plays
// "buttons" and then calls the callback.

#include <functional>
#include <memory>
#include <string>

#include "platform/aze/display/TileLayer.h"
#include "platform/flash/display/Sprite.h"
#include "platform/flash/events/Event.h"
#include "platform/flash/text/TextField.h"

namespace com::quillonworks::tumblewing {

class CustomButton {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.CustomButton";

    // The tile must already be on a layer whose view has a parent. A disabled
    // button is hidden at once and stays hidden.
    CustomButton(std::shared_ptr<aze::display::TileSprite> tSprite, std::function<void()> onClick,
                 const std::string& label, double size, bool disableView = false);
    virtual ~CustomButton() = default;
    CustomButton(const CustomButton&) = delete;
    CustomButton& operator=(const CustomButton&) = delete;

    std::shared_ptr<aze::display::TileSprite> _tSprite;
    std::shared_ptr<flash::display::Sprite> hitSprite;
    std::function<void()> _onClick;
    bool _invisible = false;
    double _setY = 0;
    std::string _label;
    double _size = 0;
    std::shared_ptr<flash::text::TextField> _scoresTextTF;
    double _baseYtSprite = 0;
    bool _disableView = false;

    // Moves the tile, the label and the hit area by d along y; keeps d (not a sum).
    virtual double set_setY(double d);
    virtual double get_setY();
    virtual void addTextField();
    // True hides the tile, the hit area and the label; a disabled button stays hidden.
    virtual bool set_invisible(bool v);
    virtual bool get_invisible();
    // The hit area's "click" listener; the event is not read.
    virtual void onClick(flash::events::Event* event);
    virtual void setup();
};

}  // namespace com::quillonworks::tumblewing
