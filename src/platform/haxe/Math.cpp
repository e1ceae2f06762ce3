/*
 * Keeps one 64-bit Mersenne Twister in a function-local static, built on first use; random() seeds
 * it from the clock if neither seedFromClock nor reseed has run, then turns each 64-bit draw into
 * a double in [0, 1).
 */
#include "platform/haxe/Math.h"

#include <chrono>
#include <random>
#include <unistd.h>

namespace haxe {

namespace {

struct Source {
    std::mt19937_64 engine;
    bool seeded = false;
};

Source& source() {
    static Source s;
    return s;
}

}  // namespace

void Math::seedFromClock() {
    auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto tick = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    auto pid = static_cast<std::uint64_t>(::getpid());
    // Both 32-bit halves of each clock count go in, so every bit of the wall time and the counter
    // reaches the engine's seed.
    std::seed_seq seq{static_cast<std::uint32_t>(wall), static_cast<std::uint32_t>(wall >> 32),
                      static_cast<std::uint32_t>(tick), static_cast<std::uint32_t>(tick >> 32),
                      static_cast<std::uint32_t>(pid)};
    source().engine.seed(seq);
    source().seeded = true;
}

// Calling this after draws have been made restarts the sequence: the same seed always yields the
// same draws from here on.
void Math::reseed(std::uint64_t seed) {
    source().engine.seed(seed);
    source().seeded = true;
}

double Math::random() {
    Source& s = source();
    if (!s.seeded) seedFromClock();
    // The top 53 bits scaled by 2^-53: every value is exact and 1 is never reached.
    return static_cast<double>(s.engine() >> 11) * 0x1.0p-53;
}

}  // namespace haxe
