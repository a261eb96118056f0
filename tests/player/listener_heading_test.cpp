// The listener's heading: the walker's last step, turned to over about 150 ms.
#include <gtest/gtest.h>

#include <cmath>

#include "common/tuning.h"
#include "player/listener_heading.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// Follows `step` for `seconds` in frames of 1/60 s.
void followFor(ListenerHeading& heading, Position step, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) heading.follow(step, 1.0 / 60);
}

}  // namespace

TEST(ListenerHeading, FacesNorthAtTheStartWithTheFixedForward) {
    ListenerHeading heading;
    float forward[3];
    heading.forward(forward);
    EXPECT_EQ(heading.angle(), 0);
    EXPECT_EQ(forward[0], 0.0f);
    EXPECT_FALSE(std::signbit(forward[0])) << "a positive zero, as the fixed forward has it";
    EXPECT_EQ(forward[1], 0.0f);
    EXPECT_EQ(forward[2], 1.0f);
}

TEST(ListenerHeading, TurnsToTheLastStepsDirection) {
    struct Case {
        const char* what;
        Position step;
        double angle;     // compass: 0 north, pi/2 east
        float forwardX, forwardZ;
    } cases[] = {
        {"east", {0.025, 0, 0}, pi / 2, -1, 0},
        {"south", {0, 0, 0.025}, pi, 0, -1},
        {"west", {-0.025, 0, 0}, -pi / 2, 1, 0},
        {"north-east diagonal", {0.025, 0, -0.025}, pi / 4, -0.70710678f, 0.70710678f},
        {"a slow joystick step south-west", {-0.004, 0, 0.004}, -3 * pi / 4, 0.70710678f, -0.70710678f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListenerHeading heading;
        followFor(heading, c.step, 1.0);
        EXPECT_NEAR(std::remainder(heading.angle() - c.angle, 2 * pi), 0, 1e-6);
        float forward[3];
        heading.forward(forward);
        EXPECT_NEAR(forward[0], c.forwardX, 1e-5);
        EXPECT_NEAR(forward[2], c.forwardZ, 1e-5);
    }
}

TEST(ListenerHeading, GlidesOverAboutAHundredAndFiftyMilliseconds) {
    ListenerHeading heading;
    const Position east{0.025, 0, 0};
    followFor(heading, east, 0.05);
    EXPECT_GT(heading.angle(), 0.2 * pi / 2) << "moving at once";
    EXPECT_LT(heading.angle(), 0.85 * pi / 2) << "not a jump";
    followFor(heading, east, listenerTurnSeconds - 0.05);
    EXPECT_GT(heading.angle(), 0.93 * pi / 2) << "nearly there after the turn time";
}

TEST(ListenerHeading, StandingStillKeepsTheHeadingAndTurnsGoTheShortWay) {
    ListenerHeading heading;
    followFor(heading, {-0.025, 0, 0}, 1.0);  // west
    followFor(heading, {0, 0, 0}, 1.0);       // standing: a zero step
    followFor(heading, {0.002, 0, 0}, 1.0);   // shorter than a step counts
    EXPECT_NEAR(heading.angle(), -pi / 2, 1e-6);
    // From west to south-south-west the short way is through south-west (decreasing),
    // never through north.
    double lowest = heading.angle();
    for (int f = 0; f < 60; ++f) {
        heading.follow({-0.01, 0, 0.025}, 1.0 / 60);
        lowest = std::min(lowest, std::remainder(heading.angle(), 2 * pi));
        EXPECT_LT(std::remainder(heading.angle(), 2 * pi), -pi / 2 + 1e-9) << f;
    }
    EXPECT_NEAR(std::remainder(heading.angle() - std::atan2(-0.01, -0.025), 2 * pi), 0, 1e-4);
}
