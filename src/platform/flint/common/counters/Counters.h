#pragma once
// Counters decide how many particles an emitter gives birth to.

namespace org::flintparticles::common {

namespace emitters {
class Emitter;
}

namespace counters {

class Counter {
public:
    virtual ~Counter() = default;
    // Particles to make at once when the emitter starts.
    virtual int startEmitter(emitters::Emitter& emitter) = 0;
    // Particles to make in a step of the given seconds.
    virtual int updateEmitter(emitters::Emitter& emitter, double time) = 0;
    // Stops and resumes births; the emitter runs on either way.
    virtual void stop() {}
    virtual void resume() {}
    // True once the counter will never emit again.
    virtual bool get_complete() const { return false; }
};

// No particles, ever: the counter of an emitter that has not been given one.
class ZeroCounter : public Counter {
public:
    int startEmitter(emitters::Emitter&) override { return 0; }
    int updateEmitter(emitters::Emitter&, double) override { return 0; }
    bool get_complete() const override { return true; }
};

// A constant rate per second. Fractions of a particle are carried from step
// to step, so short frames still add up to the rate.
class Steady : public Counter {
public:
    explicit Steady(double rate = 0) : rate_(rate) {}

    double get_rate() const { return rate_; }
    void set_rate(double rate) { rate_ = rate; }

    int startEmitter(emitters::Emitter& emitter) override;
    int updateEmitter(emitters::Emitter& emitter, double time) override;
    void stop() override { running_ = false; }
    void resume() override { running_ = true; }

private:
    double rate_;
    double owed_ = 0;  // the part of a particle not born yet
    bool running_ = true;
};

}  // namespace counters
}  // namespace org::flintparticles::common
