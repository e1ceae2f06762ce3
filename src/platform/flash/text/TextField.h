#pragma once
// Text drawn with an embedded TrueType font. Everything that changes the
// picture goes through a setter so the rasterised text is made again only
// when it has to be.

#include <memory>
#include <string>
#include <string_view>

#include "platform/flash/display/DisplayObject.h"
#include "platform/flash/filters/GlowFilter.h"
#include "platform/flash/text/TextFormat.h"

namespace flash::text {

class TextField : public display::DisplayObject {
public:
    TextField();
    ~TextField() override;

    bool embedFonts = false;
    bool selectable = true;
    bool wordWrap = false;
    bool multiline = false;
    // Input fields: the most characters (UTF-8 code points) typing or pasting
    // may leave in the field; 0 for no limit. Setting `text` is not limited.
    int maxChars = 0;

    const std::string& get_text() const { return text_; }
    void set_text(const std::string& value);

    TextFieldType get_type() const { return type_; }
    void set_type(TextFieldType value);

    TextFieldAutoSize get_autoSize() const { return autoSize_; }
    void set_autoSize(TextFieldAutoSize value);

    unsigned get_textColor() const { return textColor_; }
    void set_textColor(unsigned value);

    const TextFormat& get_defaultTextFormat() const { return defaultFormat_; }
    void set_defaultTextFormat(const TextFormat& format);
    // Applies the format to the whole text (the only form the game uses).
    void setTextFormat(const TextFormat& format);

    const filters::FilterList& get_filters() const { return filters_; }
    void set_filters(filters::FilterList value);

    // A text field's width and height are its box, not its content.
    double get_width() const override;
    void set_width(double value) override;
    double get_height() const override;
    void set_height(double value) override;

    // Size of the text itself, in the field's units.
    double textWidth() const;
    double textHeight() const;

    // The resolved look of the text, merged from the formats applied so far.
    struct Style {
        std::string font;  // a font name known to openfl::Assets::getFont
        double size = 12;
        unsigned color = 0x000000;
        bool bold = false;
        TextFormatAlign align = TextFormatAlign::LEFT;
    };
    const Style& style() const { return style_; }

    geom::Bounds selfBounds() const override;
    bool hitTestSelf(double lx, double ly) const override;
    bool acceptsFocus() const override { return type_ == TextFieldType::INPUT; }
    void drawSelf(platform::backend::RenderContext& ctx, const geom::Matrix& world, double worldAlpha) override;

    // Input fields: typed or pasted text and editing keys, delivered by the
    // runtime to the focused field. The caret stands between characters;
    // setting the text puts it after the last one.
    void inputText(const std::string& utf8);  // at the caret; line breaks are dropped
    void inputBackspace();                    // the character before the caret
    void inputDelete();                       // the character after it
    void moveCaretLeft();
    void moveCaretRight();
    void moveCaretHome();
    void moveCaretEnd();
    // A press at this x (field units): the caret goes to the nearest character boundary.
    void placeCaretAt(double localX);

    // Characters (not bytes) before the caret.
    int get_caretIndex() const;
    // The caret as a byte offset into the UTF-8 text, always at a character boundary.
    std::size_t caretByte() const { return caret_; }

    // A one-line input field whose text is wider than its box scrolls it
    // sideways so the caret stays in view; the text then starts at
    // GUTTER - scrollH. While the text fits, scrollH is 0 and the alignment holds.
    // In other fields a line wider than the box starts at the left gutter
    // whatever its alignment, as in Flash.
    double get_scrollH() const { return scrollH_; }
    bool scrolls() const { return overflows_; }
    // Where the first line's text starts and where the caret stands, in field units.
    double lineX() const;
    double caretX() const;
    static constexpr double GUTTER = 2;  // between the box and the text on every side

    // Grows with every visible change; the renderer keys its cache on it.
    unsigned long version() const { return version_; }
    std::shared_ptr<void> renderCache;

private:
    void changed();
    void applyFormat(const TextFormat& f);
    void updateAutoSize();
    void setCaret(std::size_t byte);
    void keepCaretInView();
    // The face at the field's size and its advance tables; empty when the font is unknown.
    struct Layout;
    Layout layout() const;
    // Where the pen starts on a line of this width that fits or not.
    double penStart(double width, bool fits, std::string_view line) const;

    std::string text_;
    TextFieldType type_ = TextFieldType::DYNAMIC;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
    unsigned textColor_ = 0x000000;
    TextFormat defaultFormat_;
    Style style_;
    filters::FilterList filters_;
    double width_ = 100;
    double height_ = 100;
    unsigned long version_ = 1;
    std::size_t caret_ = 0;
    double scrollH_ = 0;
    bool overflows_ = false;
    // A one-line input's text, in units: its width (while it overflows, only
    // up to a box's width past the caret), where its pen starts while it
    // fits, and the pen's advance to the caret.
    double lineWidth_ = 0;
    double lineStartX_ = 0;
    double caretAdvance_ = 0;
};

}  // namespace flash::text
