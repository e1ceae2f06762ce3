#pragma once
// Characters of UTF-8 text as the text fields count them: a character starts
// at every byte that is not a continuation byte (10xxxxxx), so malformed text
// still splits somewhere and never inside a well-formed character. Typed and
// pasted text is made well-formed before it enters a field (see sequence()),
// so there the count is exact; a text set from elsewhere is taken as it is.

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

// U+FFFD REPLACEMENT CHARACTER, in UTF-8.
inline constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// The bytes at `i` (< s.size()) as UTF-8 reads them: one well-formed
// character, or else the maximal ill-formed subpart there (the longest start
// of a well-formed sequence, at least one byte), which stands for one U+FFFD
// as Unicode recommends. So a lone continuation byte, a byte that never
// starts a character (C0, C1, F5 to FF), and the first byte of an overlong
// form or an encoded surrogate are each one bad byte, and a truncated
// sequence is one bad run.
struct Sequence {
    std::size_t size;
    bool wellFormed;
};
inline Sequence sequence(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return {1, true};
    std::size_t want;
    // The second byte's range excludes overlong forms (E0, F0), surrogates
    // (ED) and values past U+10FFFF (F4); later bytes are any continuation.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        want = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        want = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        want = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {1, false};
    }
    std::size_t n = 1;
    while (n < want && i + n < s.size()) {
        const auto b = static_cast<unsigned char>(s[i + n]);
        if (n == 1 ? b < low || b > high : !continues(s[i + n])) break;
        ++n;
    }
    return {n, n == want};
}

// The code point of the character [i, end); U+FFFD when its bytes are not
// one well-formed UTF-8 sequence.
inline char32_t decode(std::string_view s, std::size_t i, std::size_t end) {
    const Sequence seq = sequence(s.substr(0, end), i);
    if (!seq.wellFormed || seq.size != end - i) return 0xFFFD;
    const auto lead = static_cast<unsigned char>(s[i]);
    if (seq.size == 1) return lead;
    // The lead keeps 5, 4 or 3 bits of a 2-, 3- or 4-byte character.
    char32_t cp = lead & (0x7F >> seq.size);
    for (std::size_t k = i + 1; k < end; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    return cp;
}

}  // namespace platform::backend::utf8
