#include "player/keyboard_player.h"

#include "input/key_table.h"
#include "common/tuning.h"

KeyboardPlayer::KeyboardPlayer(Maze* walkedMaze) {
    maze = walkedMaze;
    placeAtStart();
}

void KeyboardPlayer::update(double dt) {
    FloorPoint target{position.x, position.z};
    double step = walkSpeed * dt;
    if (isKeyDown(keyLeft)) target.x -= step;
    if (isKeyDown(keyUp)) target.z -= step;
    if (isKeyDown(keyDown)) target.z += step;
    if (isKeyDown(keyRight)) target.x += step;
    move(target);
}
