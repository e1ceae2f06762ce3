#include "platform/flash/text/TextField.h"

#include <algorithm>

#include "platform/backend/Fonts.h"
#include "platform/openfl/Assets.h"

namespace flash::text {

namespace {
// The framework leaves two units between the box and the text on every side.
constexpr double GUTTER = 2;
}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::changed() {
    ++version_;
    updateAutoSize();
}

void TextField::set_text(const std::string& value) {
    // Fields take line feeds; a carriage return counts as one.
    std::string t = value;
    std::replace(t.begin(), t.end(), '\r', '\n');
    if (t == text_) return;
    text_ = std::move(t);
    changed();
}

void TextField::set_type(TextFieldType value) {
    type_ = value;
    changed();
}

void TextField::set_autoSize(TextFieldAutoSize value) {
    autoSize_ = value;
    changed();
}

void TextField::set_textColor(unsigned value) {
    textColor_ = value;
    style_.color = value;
    changed();
}

void TextField::applyFormat(const TextFormat& f) {
    if (f.font) style_.font = *f.font;
    if (f.size) style_.size = *f.size;
    if (f.color) {
        style_.color = *f.color;
        textColor_ = *f.color;
    }
    if (f.bold) style_.bold = *f.bold;
    if (f.align) style_.align = *f.align;
}

void TextField::set_defaultTextFormat(const TextFormat& format) {
    defaultFormat_ = format;
    applyFormat(format);
    changed();
}

void TextField::setTextFormat(const TextFormat& format) {
    applyFormat(format);
    changed();
}

void TextField::set_filters(filters::FilterList value) {
    filters_ = std::move(value);
    changed();
}

double TextField::get_width() const { return width_ * scaleX; }
void TextField::set_width(double value) {
    width_ = scaleX != 0 ? value / scaleX : value;
    ++version_;
}
double TextField::get_height() const { return height_ * scaleY; }
void TextField::set_height(double value) {
    height_ = scaleY != 0 ? value / scaleY : value;
    ++version_;
}

double TextField::textWidth() const {
    auto path = openfl::text::Font::pathFor(style_.font);
    if (!path || text_.empty()) return 0;
    return platform::backend::measureText(*path, style_.size, text_).width;
}

double TextField::textHeight() const {
    auto path = openfl::text::Font::pathFor(style_.font);
    if (!path) return 0;
    if (text_.empty()) return platform::backend::lineHeight(*path, style_.size);
    return platform::backend::measureText(*path, style_.size, text_).height;
}

void TextField::updateAutoSize() {
    if (autoSize_ == TextFieldAutoSize::NONE) return;
    double oldWidth = width_;
    width_ = textWidth() + 2 * GUTTER;
    height_ = textHeight() + 2 * GUTTER;
    // The named edge stays where it was.
    if (autoSize_ == TextFieldAutoSize::CENTER) x += (oldWidth - width_) * scaleX / 2;
    if (autoSize_ == TextFieldAutoSize::RIGHT) x += (oldWidth - width_) * scaleX;
}

geom::Bounds TextField::selfBounds() const {
    geom::Bounds b;
    b.add(0, 0);
    b.add(width_, height_);
    return b;
}

bool TextField::hitTestSelf(double lx, double ly) const {
    return lx >= 0 && ly >= 0 && lx <= width_ && ly <= height_;
}

void TextField::inputText(const std::string& utf8) {
    if (type_ != TextFieldType::INPUT) return;
    for (char c : utf8) {
        if (c == '\r' || c == '\n') return;  // one-line entry
    }
    text_ += utf8;
    changed();
}

void TextField::inputBackspace() {
    if (type_ != TextFieldType::INPUT || text_.empty()) return;
    // Remove one whole UTF-8 character: continuation bytes are 10xxxxxx.
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    changed();
}

}  // namespace flash::text
