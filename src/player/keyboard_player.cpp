#include "player/keyboard_player.h"

#include "common/tuning.h"
#include "input/commands.h"

KeyboardPlayer::KeyboardPlayer(Maze* walkedMaze, WalkerMemory& memory, const HeldCommands& commands)
    : Player(memory), commands_(commands) {
    maze = walkedMaze;
    placeAtStart();
}

void KeyboardPlayer::update(double dt) {
    FloorPoint target{position.x, position.z};
    double step = walkSpeed * dt;
    if (commands_.held(Command::walkWest)) target.x -= step;
    if (commands_.held(Command::walkNorth)) target.z -= step;
    if (commands_.held(Command::walkSouth)) target.z += step;
    if (commands_.held(Command::walkEast)) target.x += step;
    move(target);
}
