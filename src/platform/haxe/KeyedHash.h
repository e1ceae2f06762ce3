#pragma once
// A hash for tables that outside input fills (the store file's field names
// and texts, the characters of a pasted or stored name). The standard
// library's string hash is fixed and public, so keys that all land in one
// bucket can be made in closed form and turn every lookup into a walk of the
// whole table. SipHash-1-3 keyed with random bits drawn once per process
// leaves nothing to aim at.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace haxe {

std::uint64_t keyedHash(const void* data, std::size_t size);

inline std::uint64_t keyedHash(std::string_view text) { return keyedHash(text.data(), text.size()); }

// For std::unordered_map and friends; transparent, so a table keyed by
// std::string can be searched with a std::string_view.
struct KeyedStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return static_cast<std::size_t>(keyedHash(text)); }
    std::size_t operator()(const std::string& text) const { return (*this)(std::string_view(text)); }
    std::size_t operator()(const char* text) const { return (*this)(std::string_view(text)); }
};

// Integers (characters, glyph ids) hashed through the same key.
struct KeyedIntHash {
    std::size_t operator()(std::uint64_t v) const { return static_cast<std::size_t>(keyedHash(&v, sizeof v)); }
};

}  // namespace haxe
