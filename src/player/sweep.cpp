// The cane sweep: a probe one cell away, ahead and alternately right and left,
// answered by a tap on open floor or a smack on a wall.
#include <GL/glut.h>

#include <cstdio>

#include "audio/sound_entity.h"
#include "common/display_state.h"
#include "common/tuning.h"
#include "player/player.h"

FloorPoint sweepProbe{0, 0};

namespace {

// Drawn in the maze view's model-view with its current colour.
void drawProbeMarker() {
    glPushMatrix();
    glTranslated(sweepProbe.x, 0.5, sweepProbe.z);
    glutSolidCube(0.5);
    glPopMatrix();
}

}  // namespace

void Player::sweep(double dt) {
    if (!drawingOff) drawProbeMarker();

    sweepTimer -= dt;
    if (sweepTimer > 0) return;
    sweepTimer += sweepPeriod;

    double speed = stepLength();
    if (speed < minStepLength) return;
    double dx = velocity.x / speed;
    double dz = velocity.z / speed;

    switch (sweepState) {
    case 2:
        sweepState = 3;
        sweepProbe = FloorPoint{position.x + sweepReachAhead * dx - sweepReachAside * dz,
                                position.z + sweepReachAhead * dz + sweepReachAside * dx};
        break;
    case 4:
        sweepState = 1;
        sweepProbe = FloorPoint{position.x + sweepReachAhead * dx + sweepReachAside * dz,
                                position.z + sweepReachAhead * dz - sweepReachAside * dx};
        break;
    case 3:
        sweepState = 4;
        return;
    default:  // 0 and 1
        sweepState = 2;
        return;
    }

    printf("pos(%f, %f)   test(%f, %f)\n", position.x, position.z, sweepProbe.x, sweepProbe.z);
    bool open = maze->isWalkable(sweepProbe);
    Channel* channel = open ? tapSound->channel : sweepSmackSound->channel;
    channel->pause();
    channel->play();
    channel->setPosition(static_cast<float>(sweepProbe.x), 0.0f, static_cast<float>(sweepProbe.z));
    channel->setLoop(false);
    channel->setVolume(open ? sweepTapVolume : sweepSmackVolume);
    printf("%s", open ? "Yes" : "No");
}
