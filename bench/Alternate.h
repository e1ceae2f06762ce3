#pragma once
// Times two kinds of frame alternately in one run, so their ratio comes from
// the same conditions, and reports both means and first / second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace skitter_bench {

template <class First, class Second>
void timeAlternately(benchmark::State& state, const std::string& firstName, First first,
                     const std::string& secondName, Second second) {
    using clock = std::chrono::steady_clock;
    double firstMs = 0, secondMs = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        first();
        auto t1 = clock::now();
        second();
        auto t2 = clock::now();
        firstMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        secondMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[firstName] = firstMs / n;
    state.counters[secondName] = secondMs / n;
    state.counters["ratio"] = secondMs > 0 ? firstMs / secondMs : 0;
}

}  // namespace skitter_bench
