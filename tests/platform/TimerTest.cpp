#include <gtest/gtest.h>

#include <vector>

#include "platform/haxe/Timer.h"
#include "platform/runtime/Runtime.h"

namespace {

struct Timers : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    void SetUp() override { platform::Runtime::get().reset(1024, 768, 63, clock); }
    // One frame after the clock moved on.
    void frameAt(double ms) {
        clock->set(ms);
        platform::Runtime::get().frame();
    }
};

}  // namespace

TEST_F(Timers, RepeatingTimerDoesNotDriftAndCatchesUpOnePerFrame) {
    auto t = haxe::Timer::create(100);
    std::vector<double> fired;
    t->run = [&] { fired.push_back(platform::Runtime::get().now()); };
    // Frames at 63 fps never land on the 100 ms marks; ticks stay on the grid.
    for (int i = 1; i <= 63; ++i) frameAt(i * 1000.0 / 63);
    EXPECT_EQ(fired.size(), 10u);
    // A 450 ms stall: the missed ticks follow one per frame, not all at once.
    fired.clear();
    frameAt(1450);
    EXPECT_EQ(fired.size(), 1u);
    frameAt(1451);
    frameAt(1452);
    frameAt(1453);
    EXPECT_EQ(fired.size(), 4u);  // due at 1100, 1200, 1300, 1400
    frameAt(1454);
    EXPECT_EQ(fired.size(), 4u);  // 1500 not due yet
    frameAt(1500);
    EXPECT_EQ(fired.size(), 5u);
}

TEST_F(Timers, StoppedTimerIsGoneAndANewOneCountsFromItsCreation) {
    int ticks = 0;
    auto t = haxe::Timer::create(100);
    t->run = [&] { ++ticks; };
    frameAt(250);
    EXPECT_EQ(ticks, 1);
    t->stop();
    frameAt(400);
    EXPECT_EQ(ticks, 1);
    auto again = haxe::Timer::create(100);  // created at 400: first tick at 500
    again->run = [&] { ++ticks; };
    frameAt(499);
    EXPECT_EQ(ticks, 1);
    frameAt(500);
    EXPECT_EQ(ticks, 2);
}

TEST_F(Timers, DelayedCallFiresOnceAndATimerCanStopItselfFromItsTick) {
    int once = 0;
    haxe::Timer::delay([&] { ++once; }, 1000);
    frameAt(999);
    EXPECT_EQ(once, 0);
    frameAt(1000);
    frameAt(3000);
    EXPECT_EQ(once, 1);

    int selfStopping = 0;
    auto t = haxe::Timer::create(5000);
    t->run = [&] {
        ++selfStopping;
        t->stop();
    };
    frameAt(9000);
    frameAt(20000);
    EXPECT_EQ(selfStopping, 1);
}
