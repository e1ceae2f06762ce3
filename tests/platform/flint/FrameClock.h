#pragma once
// A fresh runtime on a hand-stepped clock, for emitters that step themselves
// on the frame clock.

#include <gtest/gtest.h>

#include <memory>

#include "platform/haxe/Math.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

namespace skitter_test {

class FrameClockFixture : public ::testing::Test {
protected:
    static constexpr double FPS = 63;

    void SetUp() override {
        haxe::Math::reseed(20140326);
        platform::Runtime::get().reset(1024, 768, FPS, clock);
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(1000.0 / FPS);
            platform::Runtime::get().frame();
        }
    }
    // Frames covering the given seconds, with a check after each.
    template <class Check>
    void runFor(double seconds, Check&& check) {
        const int n = static_cast<int>(seconds * FPS + 0.5);
        for (int i = 0; i < n; ++i) {
            frame();
            check(i);
        }
    }
    void runFor(double seconds) {
        runFor(seconds, [](int) {});
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
};

}  // namespace skitter_test
