/*
 * Builds a button from a tile that is already placed. setup makes the hit area, then the label
 * sized from it, and attaches both, adding a click listener only when a callback was given. The
 * tile, label and hit area are always moved and shown together, and the disableView flag overrides
 * every request to show them.
 */
#include "screens/CustomButton.h"

#include "game/SoundManager.h"
#include "screens/ButtonParts.h"

namespace com::quillonworks::tumblewing {

CustomButton::CustomButton(std::shared_ptr<aze::display::TileSprite> tSprite, std::function<void()> onClick,
                           const std::string& label, double size, bool disableView) {
    _disableView = false;
    _disableView = disableView;
    _tSprite = std::move(tSprite);
    _baseYtSprite = _tSprite->y;
    _onClick = std::move(onClick);
    _label = label;
    _size = size;
    setup();
    // A disabled button is hidden right after construction; set_invisible keeps it hidden after
    // that.
    if (_disableView) {
        hitSprite->visible = false;
        _tSprite->visible = false;
        _scoresTextTF->visible = false;
    }
}

double CustomButton::set_setY(double d) {
    // Each call adds d to the current positions. Two calls with 5 move everything by 10, while
    // get_setY returns 5.
    _tSprite->y += d;
    _scoresTextTF->y += d;
    hitSprite->y += d;
    _setY = d;
    return d;
}

double CustomButton::get_setY() { return _setY; }

void CustomButton::addTextField() { _scoresTextTF = buttons::makeLabel(*_tSprite, *hitSprite, _label, _size); }

bool CustomButton::set_invisible(bool v) {
    hitSprite->visible = !v;
    _tSprite->visible = !v;
    _scoresTextTF->visible = !v;
    // Applied after the visibility update, so showing a disabled button has no effect.
    if (_disableView) {
        hitSprite->visible = false;
        _tSprite->visible = false;
        _scoresTextTF->visible = false;
    }
    _invisible = v;
    return v;
}

bool CustomButton::get_invisible() { return _invisible; }

void CustomButton::onClick(flash::events::Event* event) {
    (void)event;
    SoundManager::playSound("buttons");
    _onClick();
}

void CustomButton::setup() {
    hitSprite = buttons::makeHitArea(*_tSprite);
    addTextField();
    std::function<void(flash::events::Event&)> listener;
    // With no callback no listener is registered, so onClick never calls an empty function.
    if (_onClick) listener = [this](flash::events::Event& e) { onClick(&e); };
    buttons::attach(*_tSprite, _scoresTextTF, hitSprite, std::move(listener));
}

}  // namespace com::quillonworks::tumblewing
