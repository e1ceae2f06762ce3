#pragma once
// Repeating timers and one-shot delayed calls, polled once per frame by the
// frame loop on its one thread.
//
// A repeating timer fires at most once per poll, when its due time has
// passed; each firing moves the due time one period on from the previous due
// time, so it never drifts, and ticks missed by a late frame follow one per
// frame. A stopped timer is gone for good; a new one counts its first period
// from its creation.

#include <functional>
#include <memory>
#include <vector>

namespace haxe {

class Timer : public std::enable_shared_from_this<Timer> {
public:
    // Creates and starts a repeating timer; set `run` to give it work.
    static std::shared_ptr<Timer> create(int periodMs);
    // Runs `fn` once, `ms` milliseconds from now.
    static std::shared_ptr<Timer> delay(std::function<void()> fn, int ms);

    std::function<void()> run;
    void stop();
    bool stopped() const { return stopped_; }
    int periodMs() const { return periodMs_; }

    Timer(int periodMs, bool once, double startMs);

private:
    friend class Scheduler;
    int periodMs_;
    bool once_;
    bool stopped_ = false;
    double dueMs_;
};

// The timers of one runtime. The frame loop calls poll(now) once per frame.
class Scheduler {
public:
    void add(const std::shared_ptr<Timer>& timer);
    void poll(double nowMs);
    void clear();
    std::size_t pending() const { return timers_.size(); }

private:
    std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace haxe
