#pragma once
// Distinct 16-byte keys that all share one value of the standard library's
// string hash (libstdc++ on 64-bit: MurmurHash64A with seed 0xc70f6907), made
// in closed form the way an attacker would: each of the hash's steps can be
// undone, so for any first half the second half that lands on the chosen
// value can be worked out.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace skitter_test {

inline std::vector<std::string> stdHashCollisions(std::size_t count) {
    constexpr std::uint64_t mul = (std::uint64_t(0xc6a4a793) << 32) + 0x5bd1e995;
    constexpr std::uint64_t seed = 0xc70f6907;
    // The inverse of mul modulo 2^64, by Newton's iteration.
    std::uint64_t inv = mul;
    for (int i = 0; i < 6; ++i) inv *= 2 - mul * inv;
    auto shiftMix = [](std::uint64_t v) { return v ^ (v >> 47); };  // its own inverse
    constexpr std::uint64_t target = 0x5eed5eed5eed5eedULL;  // the state after both blocks

    std::vector<std::string> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t first = 0x796b000000000000ULL | i;  // "...ky" with the counter in front
        std::uint64_t h = seed ^ (16 * mul);
        h = (h ^ (shiftMix(first * mul) * mul)) * mul;
        const std::uint64_t mixed = h ^ (target * inv);
        const std::uint64_t second = shiftMix(mixed * inv) * inv;
        std::string key(16, '\0');
        std::memcpy(key.data(), &first, 8);
        std::memcpy(key.data() + 8, &second, 8);
        keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace skitter_test
