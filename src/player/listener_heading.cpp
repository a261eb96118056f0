#include "player/listener_heading.h"

#include <cmath>

#include "common/glide.h"
#include "common/tuning.h"

void ListenerHeading::follow(Position step, double dt) {
    if (std::hypot(step.x, step.z) > minStepLength) target_ = std::atan2(step.x, -step.z);
    angle_ += angleBetween(angle_, target_) * glideShare(dt, listenerTurnSeconds);
}

void ListenerHeading::forward(float out[3]) const {
    // 0.0f - ... keeps a zero a positive zero, as the fixed (0, 0, 1) has it.
    out[0] = 0.0f - static_cast<float>(std::sin(angle_));
    out[1] = 0.0f;
    out[2] = static_cast<float>(std::cos(angle_));
}
