// How long a game start spends looking for a force-feedback controller when none is
// attached (the player then walks with the keyboard): set-up and release of a
// ForceJoystick on the real controller layer, first in the process and repeated.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "common/console.h"
#include "input/force_joystick.h"
#include "support/paths.h"

namespace {

double setUpMs(bool& ready) {
    auto start = std::chrono::steady_clock::now();
    {
        ConsoleCapture quiet;
        ForceJoystick joystick;
        ready = joystick.setUp(nullptr);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main() {
    bool ready = false;
    double first = setUpMs(ready);
    std::vector<double> times;
    for (int i = 0; i < 30; ++i) times.push_back(setUpMs(ready));
    std::sort(times.begin(), times.end());
    std::printf("joystick set-up and release, %s\n",
                ready ? "a controller is attached" : "no controller attached");
    std::printf("  first in process: %.2f ms\n", first);
    std::printf("  repeated (30): min %.2f ms, median %.2f ms, max %.2f ms\n", times.front(),
                times[times.size() / 2], times.back());
    return 0;
}
