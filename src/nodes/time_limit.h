// The clock bound on one node build, so that a map the builder cannot end
// on fails like any other build instead of hanging the save that asked.
#pragma once

#include <chrono>
#include <string>

namespace nodes {

class TimeLimit {
public:
    using Clock = std::chrono::steady_clock;
    explicit TimeLimit(std::chrono::milliseconds limit) : limit_(limit), end_(Clock::now() + limit)
    {
    }
    bool passed() const { return Clock::now() >= end_; }
    // "it ran past its time limit of 30 s"
    std::string failure() const
    {
        const long long ms = limit_.count();
        return "it ran past its time limit of " +
               (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms");
    }

private:
    std::chrono::milliseconds limit_;
    Clock::time_point end_;
};

} // namespace nodes
