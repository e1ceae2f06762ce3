#include "screens/CustomButtonClip.h"

#include "game/SoundManager.h"
#include "screens/LabelRecipe.h"
#include "utils/SliceDrawUtil.h"

namespace com::quillonworks::tumblewing {

CustomButtonClip::CustomButtonClip(std::shared_ptr<aze::display::TileClip> tSprite, std::function<void()> onClick,
                                   const std::string& label, double size) {
    _tSprite = std::move(tSprite);
    _baseYtSprite = _tSprite->y;
    _onClick = std::move(onClick);
    _label = label;
    _size = size;
    setup();
}

void CustomButtonClip::addTextField() {
    LabelSpec spec;
    spec.addTo = LabelSpec::AddTo::Nowhere;  // setup adds it, under the hit area
    spec.size = _size;
    spec.align = flash::text::TextFormatAlign::CENTER;
    spec.color = 0xFF9600;
    spec.bold = true;
    spec.width = _tSprite->size.width * _tSprite->_scaleX;
    spec.height = _tSprite->size.height * _tSprite->_scaleY / 2;
    spec.place = LabelSpec::Place::AfterGlow;
    spec.x = [this](const flash::text::TextField&) { return hitSprite->x; };
    spec.y = [this](const flash::text::TextField& tf) { return hitSprite->y + tf.get_height() / 2; };
    spec.text = "" + _label;
    spec.glowColor = 0x331406;
    spec.glowAlpha = 1;
    spec.glowSize = 8;
    _scoresTextTF = makeLabel(spec);
}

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
    const double w = _tSprite->size.width * _tSprite->_scaleX;
    const double h = _tSprite->size.height * _tSprite->_scaleY;
    hitSprite = std::make_shared<flash::display::Sprite>();
    hitSprite->x = _tSprite->x - w / 2;
    hitSprite->y = _tSprite->y - h / 2;
    utils::SliceDrawUtil::drawRectangle(hitSprite->graphics, 0, 0, w, h, 0, 0x333333, 0.01, 0x666666, 0.01);
    addTextField();
    flash::display::DisplayObjectContainer* holder = _tSprite->layer->view->parent();
    holder->addChild(_scoresTextTF);
    holder->addChild(hitSprite);
    if (_onClick) {
        hitSprite->addEventListener(flash::events::MouseEvent::CLICK,
                                    [this](flash::events::Event& e) { onClick(&e); });
    }
}

}  // namespace com::quillonworks::tumblewing
