#include "player/player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/game_sound.h"
#include "common/console.h"
#include "common/printed_address.h"
#include "common/tuning.h"
#include "speech/speech_queue.h"
#include "vfs/vfs.h"

Player::Player(WalkerMemory& memory) : memory(memory) {
    consolePrint("Build me a player!\n");
    cues = std::make_unique<CueSounds>();
}

// The sounds go after the player's line.
Player::~Player() {
    consolePrint("deleting Player (%x)\n", printedAddress(this));
    cues.reset();
}

GameSound& Player::sound(Cue cue) { return (*cues)[cue]; }

double Player::stepLength() const {
    return std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
}

void Player::placeAtStart() {
    FloorPoint start = maze->startPosition();
    position = Position{start.x, walkerHeight, start.z};
}

// The smack is never placed: it is heard at the listener.
void Player::smackWall() {
    GameSound& smack = sound(Cue::smackSound);
    if (!smack.isSounding()) smack.play();
}

void Player::move(FloorPoint target) {
    bool wasAtStart = maze->isStart(position);

    if (maze->isWalkable(target)) {
        velocity = Position{target.x - position.x, 0, target.z - position.z};
        position.x = target.x;
        position.z = target.z;
        sound(Cue::smackSound).stop();
    } else {
        smackWall();
    }

    if (maze->isExit(position)) {
        speak("You found the exit");
        const std::unique_ptr<NameList> rewards = listFolder("\\rewards\\");
        if (rewards->count() > 0) {
            const char* reward = rewards->itemAt(rand() % rewards->count());
            speak((std::string("rewards\\") + reward).c_str());
        }
        sound(Cue::footstepSound).setLevel(0);
        foundExit = true;
    }

    if (maze->isStart(position) && !wasAtStart) speak("Back at the start");

    int& footstepVolume = memory.footstepVolume;
    if (stepLength() > minStepLength) {
        if (footstepVolume < footstepVolumeMax) footstepVolume += footstepVolumeStep;
    } else {
        if (footstepVolume > 0) footstepVolume -= footstepVolumeStep;
    }
    GameSound& footsteps = sound(Cue::footstepSound);
    footsteps.setLevel(footstepVolume);
    footsteps.place(static_cast<float>(position.x), static_cast<float>(position.y),
                    static_cast<float>(position.z));
}
