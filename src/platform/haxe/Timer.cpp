/*
 * Timers are registered with the runtime's scheduler as they are made, and it holds them by shared
 * pointer until they stop; poll fires each due timer at most once, then drops the stopped ones.
 */
#include "platform/haxe/Timer.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace haxe {

// The first due time is one period after creation: create(100) at now 1000 first fires on a poll
// at 1100 or later.
Timer::Timer(int periodMs, bool once, double startMs) : periodMs_(periodMs), once_(once), dueMs_(startMs + periodMs) {}

std::shared_ptr<Timer> Timer::create(int periodMs) {
    auto& rt = platform::Runtime::get();
    auto t = std::make_shared<Timer>(periodMs, false, rt.now());
    rt.scheduler().add(t);
    return t;
}

std::shared_ptr<Timer> Timer::delay(std::function<void()> fn, int ms) {
    auto& rt = platform::Runtime::get();
    auto t = std::make_shared<Timer>(ms, true, rt.now());
    t->run = std::move(fn);
    rt.scheduler().add(t);
    return t;
}

void Timer::stop() { stopped_ = true; }

void Scheduler::add(const std::shared_ptr<Timer>& timer) { timers_.push_back(timer); }

void Scheduler::poll(double nowMs) {
    // Timers made by a handler during this poll wait for the next one.
    auto snapshot = timers_;
    for (auto& t : snapshot) {
        // A timer stopped by an earlier handler in this same poll is skipped here, because
        // stopped_ is checked per timer.
        if (t->stopped_ || nowMs < t->dueMs_) continue;
        if (t->once_) {
            t->stopped_ = true;
        } else {
            // Counted from the previous due time: with period 100, due 1100 and a poll at 1350,
            // the next due is 1200, so the missed ticks fire on the following polls.
            t->dueMs_ += t->periodMs_;
        }
        if (t->run) t->run();
    }
    // Runs after the loop, so the snapshot is not disturbed; a one-shot timer is removed in the
    // poll that fires it.
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return t->stopped_; });
}

void Scheduler::clear() { timers_.clear(); }

}  // namespace haxe
