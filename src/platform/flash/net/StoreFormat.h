#pragma once
// The store file's text: one value written as letters, numbers and escaped
// texts, the form the game's saves have always had. Encoding and decoding are
// byte-exact, and they agree: whatever encode produces, decode reads back to
// an equal value, within a budget that grows with the text's length only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/haxe/Dynamic.h"

namespace flash::net {

class StoreFormat {
public:
    // The decoder's budget, in bytes it may allocate while it reads a text of
    // N bytes: BUDGET_PER_BYTE * N + BUDGET_BASE. Everything a value holds is
    // charged before it is allocated: each element's slot, each container,
    // each field, each text's storage. A text read again through a reference
    // shares the first copy's storage, so a reference costs its slot alone;
    // a text written out in full again shares it too.
    // The densest form the writer produces (a one-letter element, an empty
    // array or object in an array) costs at most BUDGET_PER_BYTE per byte it
    // takes, so every text encode produces decodes within this budget, and no
    // text, hostile or not, makes the decoder hold more than a fixed multiple
    // of its own size.
    static constexpr std::size_t BUDGET_PER_BYTE = 64;
    static constexpr std::size_t BUDGET_BASE = std::size_t(1) << 20;
    // Missing array elements are the one thing the writer compresses: a run
    // of them is "u" and its length, a few bytes for any number. They are
    // counted against this fixed allowance instead of the budget, so a text's
    // re-encoding, however much shorter, never needs more than it had.
    static constexpr std::size_t MAX_MISSING_ELEMENTS = std::size_t(1) << 16;
    // Arrays and objects nested deeper than this are refused both ways. The
    // game's own records are three levels deep.
    static constexpr int MAX_DEPTH = 200;

    // The value as one line of text. Throws flash::errors::Error for what the
    // decoder would not read back: a C++ reference, a value that contains
    // itself, nesting deeper than MAX_DEPTH, more than MAX_MISSING_ELEMENTS
    // missing elements.
    static std::string encode(const haxe::Dynamic& value);

    // The first complete value of the text (anything after it is ignored), or
    // nullopt when the text is damaged or would need more than its budget.
    static std::optional<haxe::Dynamic> decode(std::string_view text);
};

}  // namespace flash::net
