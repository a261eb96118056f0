#pragma once
// The walker driven by the four arrow keys of the keyboard table.
#include "player/player.h"

class KeyboardPlayer : public Player {
public:
    explicit KeyboardPlayer(Maze* maze);
    // Moves walkSpeed cells per second along each axis whose key is held; moves (a zero
    // step) also when no key is held, so the footsteps fade.
    void update(double dt) override;
};
