#pragma once
// Hand-made store texts whose field names are long texts named again and
// again, just under `bytes` long, each with the text the writer gives back
// for it. Reading one must cost in proportion to its size, whatever its
// names are made of.

#include <cstddef>
#include <string>
#include <vector>

namespace skitter_test {

enum class NameShape {
    OneField,             // one object naming one long text again and again
    TenFields,            // the same with nine short names first: the object is indexed
    ManyObjects,          // many objects of ten fields, one of them the long text
    TwoEqualTexts,        // many objects naming two long texts written out alike
    TextsAlikeButTheEnd,  // the same with texts that differ in their last byte only
};

inline const std::vector<NameShape>& allNameShapes() {
    static const std::vector<NameShape> shapes = {NameShape::OneField, NameShape::TenFields, NameShape::ManyObjects,
                                                  NameShape::TwoEqualTexts, NameShape::TextsAlikeButTheEnd};
    return shapes;
}

inline const char* nameShapeLabel(NameShape shape) {
    switch (shape) {
        case NameShape::OneField: return "one field";
        case NameShape::TenFields: return "ten fields";
        case NameShape::ManyObjects: return "many objects";
        case NameShape::TwoEqualTexts: return "two equal texts";
        case NameShape::TextsAlikeButTheEnd: return "texts alike but the end";
    }
    return "?";
}

struct NameRecord {
    std::string text;     // as read
    std::string written;  // as the writer gives it back
};

inline NameRecord nameRecord(NameShape shape, std::size_t bytes) {
    auto repeat = [](const std::string& piece, std::size_t times) {
        std::string out;
        out.reserve(piece.size() * times);
        for (std::size_t i = 0; i < times; ++i) out += piece;
        return out;
    };
    auto longText = [](std::size_t length, char last) {
        return "y" + std::to_string(length) + ":" + std::string(length - 1, 'A') + last;
    };
    std::string shortNames;  // texts "b" to "j"
    for (char c = 'b'; c <= 'j'; ++c) shortNames += std::string("y1:") + c;

    switch (shape) {
        case NameShape::OneField:
        case NameShape::TenFields: {
            std::string head = "o";
            if (shape == NameShape::TenFields) {
                for (char c = 'b'; c <= 'j'; ++c) head += std::string("y1:") + c + "z";
            }
            const std::string reference = shape == NameShape::OneField ? "R0z" : "R9z";
            head += longText(bytes / 2, 'A') + "z";
            const std::size_t times = (bytes - head.size() - 1) / reference.size();
            return {head + repeat(reference, times) + "g", head + "g"};
        }
        case NameShape::ManyObjects: {
            const std::string head = "a" + longText(bytes / 2, 'A') + shortNames;
            const std::string object = "oR1zR2zR3zR4zR5zR6zR7zR8zR9zR0zg";
            const std::string text = head + repeat(object, (bytes - head.size() - 1) / object.size()) + "h";
            return {text, text};
        }
        case NameShape::TwoEqualTexts:
        case NameShape::TextsAlikeButTheEnd: {
            const bool equal = shape == NameShape::TwoEqualTexts;
            const std::string first = longText(bytes / 4, 'B');
            const std::string head = "a" + first + longText(bytes / 4, equal ? 'B' : 'C');
            const std::size_t times = (bytes - head.size() - 1) / 8;
            const std::string text = head + repeat("oR0zR1zg", times) + "h";
            // Equal texts are one text to the writer, and one name to an object.
            return {text, equal ? "a" + first + "R0" + repeat("oR0zg", times) + "h" : text};
        }
    }
    return {};
}

}  // namespace skitter_test
