#pragma once

#include <chrono>

namespace platform {

// Milliseconds on some fixed origin. The frame loop and the timers read time
// only through this, so tests can step time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() = 0;
};

class SystemClock : public Clock {
public:
    double nowMs() override {
        using namespace std::chrono;
        return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock : public Clock {
public:
    double nowMs() override { return now_; }
    void advance(double ms) { now_ += ms; }
    void set(double ms) { now_ = ms; }

private:
    double now_ = 0;
};

}  // namespace platform
