#include "app/clock.h"

#include <chrono>
#include <thread>

#include "app/game_state.h"

namespace {

class SteadyMillisecondClock : public MillisecondClock {
public:
    uint32_t now() override {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        // Truncation to 32 bits is the wrap-around the readers expect.
        return static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void wait(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

MillisecondClock& shellClock() {
    static SteadyMillisecondClock steadyClock;
    MillisecondClock* installed = gameState().clock;
    return installed != nullptr ? *installed : steadyClock;
}

void setShellClock(MillisecondClock* clock) { gameState().clock = clock; }
