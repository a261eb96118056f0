#pragma once
// The walker driven by the four walking commands (the arrow keys).
#include "player/player.h"

class HeldCommands;

class KeyboardPlayer : public Player {
public:
    // `commands` outlives the player.
    KeyboardPlayer(Maze* maze, WalkerMemory& memory, const HeldCommands& commands);
    // Moves walkSpeed cells per second along each axis whose walking command is held;
    // moves (a zero step) also when none is held, so the footsteps fade.
    void update(double dt) override;

private:
    const HeldCommands& commands_;
};
