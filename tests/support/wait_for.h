#pragma once
// Waiting on a condition with a generous limit, never on a fixed short sleep.
#include <chrono>
#include <thread>

namespace testsupport {

// Polls `condition` every millisecond until it holds (true) or `seconds` have passed
// (false).
template <typename Condition>
bool waitFor(Condition condition, double seconds = 30.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
