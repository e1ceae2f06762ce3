/*
 * Keeps every part of the button in public fields: the clip, its hit area and label, the click
 * callback, the label text and size, the hidden flag and the clip's starting y. Copying is
 * deleted, so each button owns one set of these display objects. The methods are virtual, so a
 * subclass can change how the label is made, how setup wires the click, and how visibility and
 * clicks behave.
 */
#pragma once
// A two-state button over an atlas clip: like CustomButton, and each click
// flips the clip between frames 0 and 1 before the callback runs.

#include <functional>
#include <memory>
#include <string>

#include "platform/aze/display/TileLayer.h"
#include "platform/flash/display/Sprite.h"
#include "platform/flash/events/Event.h"
#include "platform/flash/text/TextField.h"

namespace com::quillonworks::tumblewing {

class CustomButtonClip {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.CustomButtonClip";

    CustomButtonClip(std::shared_ptr<aze::display::TileClip> tSprite, std::function<void()> onClick,
                     const std::string& label, double size);
    virtual ~CustomButtonClip() = default;
    CustomButtonClip(const CustomButtonClip&) = delete;
    CustomButtonClip& operator=(const CustomButtonClip&) = delete;

    std::shared_ptr<aze::display::TileClip> _tSprite;
    std::shared_ptr<flash::display::Sprite> hitSprite;
    std::function<void()> _onClick;
    bool _invisible = false;
    std::string _label;
    double _size = 0;
    std::shared_ptr<flash::text::TextField> _scoresTextTF;
    double _baseYtSprite = 0;

    virtual void addTextField();
    // Returns its argument unchanged, so a caller can use the new value in the same expression.
    virtual bool set_invisible(bool v);
    virtual bool get_invisible();
    virtual void onClick(flash::events::Event* event);
    virtual void setup();
};

}  // namespace com::quillonworks::tumblewing
