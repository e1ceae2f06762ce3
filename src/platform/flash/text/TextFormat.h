/*
 * Styling values for text fields: the alignment, auto-size and field-type enums, and a partial
 * format that TextField merges into its resolved style.
 */
#pragma once

#include <optional>
#include <string>

namespace flash::text {

enum class TextFormatAlign { LEFT, CENTER, RIGHT, JUSTIFY };
enum class TextFieldAutoSize { NONE, LEFT, CENTER, RIGHT };
enum class TextFieldType { DYNAMIC, INPUT };

// Unset members leave the field's current value alone when applied.
struct TextFormat {
    TextFormat() = default;
    // Sets the font and the three values after it; align can be set only by assigning the member
    // afterwards.
    TextFormat(std::string font, std::optional<double> size = std::nullopt,
               std::optional<unsigned> color = std::nullopt, std::optional<bool> bold = std::nullopt)
        : font(std::move(font)), size(size), color(color), bold(bold) {}

    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<unsigned> color;
    std::optional<bool> bold;
    std::optional<TextFormatAlign> align;
};

}  // namespace flash::text
