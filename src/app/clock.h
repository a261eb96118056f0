#pragma once
// The shell's millisecond clock: an unsigned 32-bit count that wraps around, read with
// modular subtraction. Only the window thread uses it.
#include <cstdint>

class MillisecondClock {
public:
    virtual ~MillisecondClock() = default;
    virtual uint32_t now() = 0;            // current count in milliseconds
    virtual void wait(uint32_t ms) = 0;    // returns after about ms milliseconds
};

// The clock the shell reads: a steady clock unless a test installed its own.
MillisecondClock& shellClock();
// Installs a clock (not owned); null restores the steady clock.
void setShellClock(MillisecondClock* clock);
