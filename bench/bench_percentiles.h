// Per-iteration timings for benchmarks whose iterations differ (a collapsing castle, a crowd on
// the move): the caller times each iteration, this reports the 50th and 99th percentiles.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

class StepTimes {
public:
    template <class F>
    void Time(benchmark::State& state, F&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        m_micros.push_back(seconds * 1e6);
    }

    void Report(benchmark::State& state) {
        if (m_micros.empty()) return;
        std::sort(m_micros.begin(), m_micros.end());
        auto at = [&](double q) { return m_micros[static_cast<size_t>(q * static_cast<double>(m_micros.size() - 1))]; };
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = m_micros.back();
    }

private:
    std::vector<double> m_micros;
};
