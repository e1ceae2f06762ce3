#include "platform/flash/text/TextField.h"

#include <algorithm>
#include <vector>

#include "platform/backend/Fonts.h"
#include "platform/openfl/Assets.h"

namespace flash::text {

namespace {

// UTF-8 continuation bytes are 10xxxxxx; every other byte starts a character.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t nextBoundary(const std::string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && continues(s[i])) ++i;
    return i;
}

std::size_t previousBoundary(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && continues(s[i])) --i;
    return i;
}

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::changed() {
    ++version_;
    updateAutoSize();
    keepCaretInView();
}

void TextField::set_text(const std::string& value) {
    // Fields take line feeds; a carriage return counts as one.
    std::string t = value;
    std::replace(t.begin(), t.end(), '\r', '\n');
    if (t == text_) return;
    text_ = std::move(t);
    caret_ = text_.size();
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
    keepCaretInView();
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

double TextField::measure(const std::string& utf8) const {
    auto path = openfl::text::Font::pathFor(style_.font);
    if (!path || utf8.empty()) return 0;
    return platform::backend::measureText(*path, style_.size, utf8).width;
}

void TextField::keepCaretInView() {
    // Measured once per change, so moving the caret through a long text
    // costs two measurements, not one per question asked.
    const bool oneLine = type_ == TextFieldType::INPUT && text_.find('\n') == std::string::npos;
    lineWidth_ = oneLine ? measure(text_) : 0;
    caretAdvance_ = oneLine ? measure(text_.substr(0, caret_)) : 0;
    const double inner = std::max(0.0, width_ - 2 * GUTTER);
    overflows_ = oneLine && lineWidth_ > inner;
    if (!overflows_) {
        scrollH_ = 0;
        return;
    }
    // No blank space after the end of the text, then the least move that
    // brings the caret back between the gutters.
    scrollH_ = std::clamp(scrollH_, 0.0, lineWidth_ - inner);
    scrollH_ = std::clamp(scrollH_, caretAdvance_ - inner, caretAdvance_);
}

double TextField::lineX() const {
    if (overflows_) return GUTTER - scrollH_;
    const double w = type_ == TextFieldType::INPUT && text_.find('\n') == std::string::npos
                         ? lineWidth_
                         : measure(text_.substr(0, text_.find('\n')));
    switch (style_.align) {
        case TextFormatAlign::CENTER: return (width_ - w) / 2;
        case TextFormatAlign::RIGHT: return width_ - GUTTER - w;
        default: return GUTTER;
    }
}

double TextField::caretX() const {
    if (type_ == TextFieldType::INPUT && text_.find('\n') == std::string::npos) return lineX() + caretAdvance_;
    return lineX() + measure(text_.substr(0, caret_));
}

int TextField::get_caretIndex() const {
    return static_cast<int>(std::count_if(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(caret_),
                                          [](char c) { return !continues(c); }));
}

void TextField::setCaret(std::size_t byte) {
    if (byte == caret_) return;
    caret_ = byte;
    ++version_;  // the caret is drawn from the field's picture, and the view may scroll
    keepCaretInView();
}

void TextField::moveCaretLeft() {
    if (type_ == TextFieldType::INPUT) setCaret(previousBoundary(text_, caret_));
}

void TextField::moveCaretRight() {
    if (type_ == TextFieldType::INPUT) setCaret(nextBoundary(text_, caret_));
}

void TextField::moveCaretHome() {
    if (type_ == TextFieldType::INPUT) setCaret(0);
}

void TextField::moveCaretEnd() {
    if (type_ == TextFieldType::INPUT) setCaret(text_.size());
}

void TextField::placeCaretAt(double localX) {
    if (type_ != TextFieldType::INPUT) return;
    const std::size_t lineEnd = std::min(text_.find('\n'), text_.size());
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 0; i < lineEnd;) bounds.push_back(i = std::min(nextBoundary(text_, i), lineEnd));
    // Prefix widths grow with the prefix: search for the first boundary at or
    // right of the press, then take whichever neighbour is nearer.
    const double start = lineX();
    auto at = [&](std::size_t k) { return start + measure(text_.substr(0, bounds[k])); };
    std::size_t lo = 0, hi = bounds.size() - 1;
    if (at(hi) <= localX) {
        lo = hi;
    } else {
        while (lo < hi) {
            std::size_t mid = (lo + hi) / 2;
            if (at(mid) < localX) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        if (lo > 0 && localX - at(lo - 1) < at(lo) - localX) --lo;
    }
    setCaret(bounds[lo]);
}

void TextField::inputText(const std::string& utf8) {
    if (type_ != TextFieldType::INPUT) return;
    // One line only: line breaks (typed Enter, pasted lines) are dropped.
    std::string t;
    t.reserve(utf8.size());
    for (char c : utf8) {
        if (c != '\r' && c != '\n') t += c;
    }
    if (maxChars > 0) {
        // Only as many characters as there is room for, cut where a character starts.
        const auto held = std::count_if(text_.begin(), text_.end(), [](char c) { return !continues(c); });
        std::ptrdiff_t room = std::max<std::ptrdiff_t>(0, maxChars - held);
        std::size_t cut = 0;
        while (cut < t.size() && room-- > 0) cut = nextBoundary(t, cut);
        t.resize(cut);
    }
    if (t.empty()) return;
    text_.insert(caret_, t);
    caret_ += t.size();
    changed();
}

void TextField::inputBackspace() {
    if (type_ != TextFieldType::INPUT || caret_ == 0) return;
    std::size_t from = previousBoundary(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    changed();
}

void TextField::inputDelete() {
    if (type_ != TextFieldType::INPUT || caret_ >= text_.size()) return;
    text_.erase(caret_, nextBoundary(text_, caret_) - caret_);
    changed();
}

}  // namespace flash::text
