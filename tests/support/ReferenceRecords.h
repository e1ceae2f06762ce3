#pragma once
// Hand-made store texts of one long text and many references to it, just
// under `bytes` long: nearly half of them the text (that many "x"), the other
// half "R2" (text 2, the long one) a quarter as many times. Cheap to read,
// since every reference shares the one text; what the game does with them
// afterwards must cost in proportion too.

#include <cstddef>
#include <string>

namespace skitter_test {

enum class ReferencesAt {
    ExtraField,  // an array in a field the game never reads: it only writes it back
    NameCell,    // the name cell of the best classic row, score 50
};

inline std::string referencesRecord(ReferencesAt where, std::size_t bytes) {
    const std::size_t length = bytes / 2 - 64;  // room for the rest
    const std::size_t references = bytes / 4;
    std::string text = where == ReferencesAt::ExtraField ? "oy12:displayStatezy5:extraa"
                                                         : "oy12:displayStatezy18:classicScoresTableaaa";
    text.reserve(bytes);
    text += "y" + std::to_string(length) + ":";
    text.append(length, 'x');
    for (std::size_t i = 0; i < references; ++i) text += "R2";
    text += where == ReferencesAt::ExtraField ? "hg" : "hi50hhg";
    return text;
}

}  // namespace skitter_test
