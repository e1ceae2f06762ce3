#include "platform/flash/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/backend/Fonts.h"
#include "platform/backend/TextLayout.h"
#include "platform/backend/Utf8.h"
#include "platform/openfl/Assets.h"

namespace flash::text {

namespace {

using platform::backend::utf8::continues;
using platform::backend::utf8::next;
using platform::backend::utf8::previous;
using platform::backend::utf8::REPLACEMENT;
using platform::backend::utf8::sequence;
using platform::backend::utf8::Sequence;

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::changed() {
    ++version_;
    updateAutoSize();
    keepCaretInView();
}

void TextField::set_text(const std::string& value) {
    // Fields take line feeds; a carriage return counts as one. The search
    // comes first: most texts have none, and a stored name can be megabytes.
    if (value.find('\r') == std::string::npos) {
        if (value == text_) return;
        text_ = value;
    } else {
        std::string t = value;
        std::replace(t.begin(), t.end(), '\r', '\n');
        if (t == text_) return;
        text_ = std::move(t);
    }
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

struct TextField::Layout {
    TTF_Font* font = nullptr;
    platform::backend::GlyphAdvances* advances = nullptr;
    int pixelSize = 0;
};

TextField::Layout TextField::layout() const {
    auto path = openfl::text::Font::pathFor(style_.font);
    if (!path) return {};
    // Field units are pixels at the field's own size.
    const int pixelSize = static_cast<int>(std::lround(style_.size));
    return {platform::backend::openFont(*path, pixelSize), &platform::backend::glyphAdvances(*path, pixelSize),
            pixelSize};
}

void TextField::keepCaretInView() {
    // Only what the view and the caret need is measured: the text up to the
    // caret, and after it only until it fills the box, so a key costs the
    // same in a short name as in a long one.
    overflows_ = false;
    lineWidth_ = caretAdvance_ = lineStartX_ = 0;
    if (type_ != TextFieldType::INPUT || text_.find('\n') != std::string::npos) {
        scrollH_ = 0;
        return;
    }
    const Layout l = layout();
    if (!l.advances) {
        scrollH_ = 0;
        return;
    }
    const double inner = std::max(0.0, width_ - 2 * GUTTER);
    const platform::backend::LineFit fit = platform::backend::fitLine(l.font, *l.advances, text_, inner, l.pixelSize);
    caretAdvance_ = static_cast<double>(platform::backend::penAt(*l.advances, text_, caret_)) / 64;
    if (fit.fits) {
        lineWidth_ = fit.width;
        lineStartX_ = penStart(fit.width, true, text_);
        scrollH_ = 0;
        return;
    }
    overflows_ = true;
    // What follows the caret counts only while it is narrower than the box.
    const std::string_view after = std::string_view(text_).substr(caret_);
    lineWidth_ = caretAdvance_ +
                 static_cast<double>(platform::backend::widthUpTo(*l.advances, after, std::llround((inner + 1) * 64))) / 64;
    // No blank space after the end of the text, then the least move that
    // brings the caret back between the gutters.
    scrollH_ = std::clamp(scrollH_, 0.0, lineWidth_ - inner);
    scrollH_ = std::clamp(scrollH_, caretAdvance_ - inner, caretAdvance_);
}

double TextField::penStart(double width, bool fits, std::string_view line) const {
    // A line that fits keeps its alignment; a wider one starts at the left
    // gutter whatever its alignment, as a line that overflows does in Flash.
    double x = GUTTER;
    if (fits && style_.align == TextFormatAlign::CENTER) x = (width_ - width) / 2;
    if (fits && style_.align == TextFormatAlign::RIGHT) x = width_ - GUTTER - width;
    // A glyph whose ink reaches left of its pen moves the line's picture, not its pen.
    const Layout l = layout();
    if (l.advances && !line.empty()) {
        x += l.advances->leftReach(platform::backend::utf8::decode(line, 0, next(line, 0)));
    }
    return x;
}

double TextField::lineX() const {
    if (overflows_) return GUTTER - scrollH_;
    if (type_ == TextFieldType::INPUT && text_.find('\n') == std::string::npos) return lineStartX_;
    // Other fields: their first line.
    const Layout l = layout();
    if (!l.advances) return GUTTER;
    const std::string_view first = std::string_view(text_).substr(0, text_.find('\n'));
    const platform::backend::LineFit fit =
        platform::backend::fitLine(l.font, *l.advances, first, std::max(0.0, width_ - 2 * GUTTER), l.pixelSize);
    return penStart(fit.width, fit.fits, first);
}

double TextField::caretX() const {
    if (type_ == TextFieldType::INPUT && text_.find('\n') == std::string::npos) return lineX() + caretAdvance_;
    const Layout l = layout();
    if (!l.advances) return lineX();
    const std::string_view first = std::string_view(text_).substr(0, text_.find('\n'));
    return lineX() + static_cast<double>(platform::backend::penAt(*l.advances, first, caret_)) / 64;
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
    if (type_ == TextFieldType::INPUT) setCaret(previous(text_, caret_));
}

void TextField::moveCaretRight() {
    if (type_ == TextFieldType::INPUT) setCaret(next(text_, caret_));
}

void TextField::moveCaretHome() {
    if (type_ == TextFieldType::INPUT) setCaret(0);
}

void TextField::moveCaretEnd() {
    if (type_ == TextFieldType::INPUT) setCaret(text_.size());
}

void TextField::placeCaretAt(double localX) {
    if (type_ != TextFieldType::INPUT) return;
    const Layout l = layout();
    if (!l.advances) return;
    // Walk the first line's boundaries up to the first at or right of the
    // press, then take whichever of it and the one before is nearer.
    const std::string_view line = std::string_view(text_).substr(0, text_.find('\n'));
    const double target = (localX - lineX()) * 64;
    platform::backend::PenWalk walk(*l.advances, line);
    std::size_t before = 0;
    double beforePen = 0;
    while (walk.pen() < target && !walk.atEnd()) {
        before = walk.byte();
        beforePen = static_cast<double>(walk.pen());
        walk.next();
    }
    const bool pastEnd = walk.pen() < target;
    const bool beforeIsNearer = walk.byte() > 0 && target - beforePen < static_cast<double>(walk.pen()) - target;
    setCaret(!pastEnd && beforeIsNearer ? before : walk.byte());
}

void TextField::inputText(const std::string& utf8) {
    if (type_ != TextFieldType::INPUT) return;
    // Characters there is room for; reading stops there, as a clipboard may
    // hold megabytes of which a few characters fit.
    std::size_t room = std::string::npos;
    if (maxChars > 0) {
        const auto held = std::count_if(text_.begin(), text_.end(), [](char c) { return !continues(c); });
        room = held < maxChars ? static_cast<std::size_t>(maxChars - held) : 0;
    }
    // Only well-formed UTF-8 enters, each ill-formed run as U+FFFD: a
    // character is then at most four bytes, so the limit bounds the bytes too.
    std::string t;
    for (std::size_t i = 0; i < utf8.size() && room > 0;) {
        // One line only: line breaks (typed Enter, pasted lines) are dropped.
        if (utf8[i] == '\r' || utf8[i] == '\n') {
            ++i;
            continue;
        }
        const Sequence s = sequence(utf8, i);
        if (s.wellFormed) {
            t.append(utf8, i, s.size);
        } else {
            t += REPLACEMENT;
        }
        i += s.size;
        --room;
    }
    if (t.empty()) return;
    text_.insert(caret_, t);
    caret_ += t.size();
    changed();
}

void TextField::inputBackspace() {
    if (type_ != TextFieldType::INPUT || caret_ == 0) return;
    std::size_t from = previous(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    changed();
}

void TextField::inputDelete() {
    if (type_ != TextFieldType::INPUT || caret_ >= text_.size()) return;
    text_.erase(caret_, next(text_, caret_) - caret_);
    changed();
}

}  // namespace flash::text
