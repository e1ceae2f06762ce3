#pragma once
// Characters of UTF-8 text as the text fields count them: a character starts
// at every byte that is not a continuation byte (10xxxxxx), so malformed text
// still splits somewhere and never inside a well-formed character.

#include <cstddef>
#include <string_view>

namespace platform::backend::utf8 {

inline bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The start of the character after the one at `i` (the size at the end).
inline std::size_t next(std::string_view s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && continues(s[i])) ++i;
    return i;
}

inline std::size_t previous(std::string_view s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && continues(s[i])) --i;
    return i;
}

// The code point of the character [i, end); U+FFFD when its bytes are not
// one well-formed UTF-8 sequence.
inline char32_t decode(std::string_view s, std::size_t i, std::size_t end) {
    constexpr char32_t BAD = 0xFFFD;
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = end - i;
    if (lead < 0x80) return n == 1 ? lead : BAD;
    std::size_t want;
    char32_t cp;
    if ((lead & 0xE0) == 0xC0) {
        want = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        want = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        want = 4;
        cp = lead & 0x07;
    } else {
        return BAD;
    }
    if (n != want) return BAD;
    for (std::size_t k = i + 1; k < end; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[want] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return BAD;
    return cp;
}

}  // namespace platform::backend::utf8
