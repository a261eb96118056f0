#pragma once
// Gliding a value toward a new one: each frame covers the share glideShare(dt, seconds)
// of what is left, so a change is 95% done after `seconds` whatever the frame rate, and
// a value that keeps moving is followed smoothly.
#include <cmath>

inline double glideShare(double dt, double seconds) {
    if (!(seconds > 0)) return 1;
    if (!(dt > 0)) return 0;
    return 1 - std::exp(-3 * dt / seconds);
}

// The difference b - a of two angles (radians), taken the short way round: -pi to pi.
inline double angleBetween(double a, double b) {
    const double turn = 2 * std::acos(-1.0);
    double d = std::fmod(b - a, turn);
    if (d > turn / 2) d -= turn;
    if (d < -turn / 2) d += turn;
    return d;
}
