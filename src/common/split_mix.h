#pragma once
// A seeded generator of pseudo-random numbers (splitmix64): tiny, fast, and the same
// sequence on every platform and compiler, so that whatever is made from a seed (a
// sound, a maze) is made the same everywhere. Header-only: each user compiles it with
// its own floating-point rules.
#include <cstdint>

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double between(double low, double high) { return low + (high - low) * uniform(); }
    double bipolar() { return between(-1.0, 1.0); }

private:
    uint64_t state_;
};
