#pragma once
// The walker driven by a force-feedback joystick: the stick's deflection becomes a
// step at walking speed; a step into a wall keeps its free part (sliding along the
// wall) and pushes the stick back from the wall's side.
#include <memory>

#include "player/player.h"

class ForceJoystick;

class JoystickPlayer : public Player {
public:
    // Sets up the first attached force-feedback controller; isReady() is false when
    // that fails (the message is on the console). window: the program's window
    // handle, opaque, may be null. `memory` outlives the player.
    JoystickPlayer(Maze* maze, void* window, WalkerMemory& memory);
    // Same, with a joystick built by the caller (not yet set up).
    JoystickPlayer(Maze* maze, void* window, WalkerMemory& memory, std::unique_ptr<ForceJoystick> joystick);
    // Releases the effect and the device.
    ~JoystickPlayer() override;

    void update(double dt) override;

    std::unique_ptr<ForceJoystick> joystick;
};
