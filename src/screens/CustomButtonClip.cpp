/*
 * Wraps an atlas clip as a clickable button with a text label. The constructor stores the clip,
 * its starting y, the callback, the label and the text size, then calls setup, which builds a hit
 * area from the clip, puts the label on it and attaches the click listener. A click plays the
 * button sound, flips the frame of a clip with more than one frame, then runs the callback.
 * set_invisible hides or shows the hit area, the clip and the label together.
 */
#include "screens/CustomButtonClip.h"

#include "game/SoundManager.h"
#include "screens/ButtonParts.h"

namespace com::quillonworks::tumblewing {

CustomButtonClip::CustomButtonClip(std::shared_ptr<aze::display::TileClip> tSprite, std::function<void()> onClick,
                                   const std::string& label, double size) {
    _tSprite = std::move(tSprite);
    _baseYtSprite = _tSprite->y;
    _onClick = std::move(onClick);
    _label = label;
    _size = size;
    // setup reads _tSprite, _label, _size and _onClick, so it must run after all four are set.
    setup();
}

void CustomButtonClip::addTextField() { _scoresTextTF = buttons::makeLabel(*_tSprite, *hitSprite, _label, _size); }

bool CustomButtonClip::set_invisible(bool v) {
    hitSprite->visible = !v;
    _tSprite->visible = !v;
    _scoresTextTF->visible = !v;
    _invisible = v;
    return v;
}

bool CustomButtonClip::get_invisible() { return _invisible; }

void CustomButtonClip::onClick(flash::events::Event* event) {
    (void)event;
    SoundManager::playSound("buttons");
    // A one-frame clip keeps its frame; otherwise 0 goes to 1 and anything else to 0.
    if (_tSprite->get_totalFrames() > 1) {
        _tSprite->set_currentFrame(_tSprite->get_currentFrame() == 0 ? 1 : 0);
    }
    _onClick();
}

void CustomButtonClip::setup() {
    hitSprite = buttons::makeHitArea(*_tSprite);
    addTextField();
    std::function<void(flash::events::Event&)> listener;
    // An empty callback gets no listener, so onClick, which would call the empty std::function,
    // never runs.
    if (_onClick) listener = [this](flash::events::Event& e) { onClick(&e); };
    buttons::attach(*_tSprite, _scoresTextTF, hitSprite, std::move(listener));
}

}  // namespace com::quillonworks::tumblewing
