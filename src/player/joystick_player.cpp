#include "player/joystick_player.h"

#include <cmath>
#include <utility>

#include "common/tuning.h"
#include "input/force_joystick.h"

namespace {

// Codes of ForceJoystick::bump: the side of the wall the step ran into.
constexpr int bumpSmallerX = 0;
constexpr int bumpLargerX = 1;
constexpr int bumpSmallerZ = 2;
constexpr int bumpLargerZ = 3;

}  // namespace

JoystickPlayer::JoystickPlayer(Maze* maze, void* window, WalkerMemory& memory)
    : JoystickPlayer(maze, window, memory, std::make_unique<ForceJoystick>()) {}

JoystickPlayer::JoystickPlayer(Maze* gameMaze, void* window, WalkerMemory& memory,
                               std::unique_ptr<ForceJoystick> forceJoystick)
    : Player(memory) {
    maze = gameMaze;
    placeAtStart();
    joystick = std::move(forceJoystick);
    if (!joystick->setUp(window)) ready = false;
}

// Out of line, where the joystick's type is complete.
JoystickPlayer::~JoystickPlayer() = default;

void JoystickPlayer::update(double dt) {
    joystick->poll();
    StickAxes axes = joystick->getAxes();
    double mx = walkSpeed * axes.x * dt;
    double mz = walkSpeed * axes.y * dt;
    if (std::sqrt(mx * mx + mz * mz) < joystickDeadZone) {
        mx = 0;
        mz = 0;
    }
    double x = position.x;
    double z = position.z;
    FloorPoint target{x + mx, z + mz};
    if (maze->isWalkable(target)) {
        move(target);
        return;
    }
    // Keep the part of the step that is free, so the walker slides along the wall,
    // and push the stick back from the wall's side.
    if (!maze->isWalkable({target.x, z})) {
        int code = x > target.x ? bumpSmallerX : bumpLargerX;
        target = {x, target.z};
        joystick->bump(code);
    } else if (!maze->isWalkable({x, target.z})) {
        int code = z > target.z ? bumpSmallerZ : bumpLargerZ;
        target = {target.x, z};
        joystick->bump(code);
    } else {
        target = {x, z};  // only the diagonal cell is a wall
    }
    move(target);
}
