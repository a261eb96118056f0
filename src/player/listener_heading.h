#pragma once
// The way the listener faces while the walker plays: the direction of the walker's last
// step (a diagonal step faces the diagonal), turned to over listenerTurnSeconds; north at
// the start of a game. A walker pushing into a wall keeps the step it last took, and so
// its heading.
#include "maze/maze.h"

class ListenerHeading {
public:
    // step: the walker's last step taken (Player::velocity); dt: the frame's time step.
    void follow(Position step, double dt);
    // Compass angle in radians: 0 north (toward smaller z), pi/2 east (larger x).
    double angle() const { return angle_; }
    // The forward vector as setListener takes it: in the game's listener frame (0, 0, 1)
    // faces north, so a heading toward (dx, dz) on the floor is (-dx, 0, -dz).
    void forward(float out[3]) const;

private:
    double angle_ = 0;
    double target_ = 0;
};
