#pragma once
// The process's one uniform random source. Everything random in the game
// (pipe gaps, backgrounds, pick-ups, particles) draws from here, so a test can
// make a whole run reproducible by reseeding this one generator.

#include <cstdint>

namespace haxe {

class Math {
public:
    static constexpr double PI = 3.141592653589793;

    // A double r with 0 <= r < 1. Seeds itself from the clock on first use.
    static double random();

    // Seeds from the wall clock, a high-resolution counter and the process id,
    // so two runs started in the same second still differ.
    static void seedFromClock();

    // Test hook: a fixed seed gives a fixed sequence of draws.
    static void reseed(std::uint64_t seed);
};

}  // namespace haxe
