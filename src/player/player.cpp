#include "player/player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/sound_entity.h"
#include "common/console.h"
#include "common/printed_address.h"
#include "common/tuning.h"
#include "speech/speech_queue.h"
#include "vfs/vfs.h"

Player::Player(WalkerMemory& memory) : memory(memory) {
    consolePrint("Build me a player!\n");
    smackSound = std::make_unique<SoundEntity>("player smack", "player\\drip1.wav");
    footstepSound = std::make_unique<SoundEntity>("player footsteps", "sounds\\step2.wav");
    tapSound = std::make_unique<SoundEntity>("sweep no hit", "player\\sweep_tap.wav");
    sweepSmackSound = std::make_unique<SoundEntity>("sweep no hit", "player\\sweep_smack.wav");
    // The cane sounds start only when the sweep plays them.
    tapSound->channel->pause();
    tapSound->channel->setLoop(false);
    sweepSmackSound->channel->pause();
    sweepSmackSound->channel->setLoop(false);
}

Player::~Player() {
    consolePrint("deleting Player (%x)\n", printedAddress(this));
    // In this order, which is not the reverse of their declaration.
    sweepSmackSound.reset();
    tapSound.reset();
    smackSound.reset();
    footstepSound.reset();
}

double Player::stepLength() const {
    return std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
}

void Player::placeAtStart() {
    FloorPoint start = maze->startPosition();
    position = Position{start.x, walkerHeight, start.z};
}

void Player::smackWall() {
    Channel* channel = smackSound->channel.get();
    if (!channel->isPlaying()) {
        channel->play();
        channel->setVolume(wallSmackVolume);
    }
}

void Player::move(FloorPoint target) {
    bool wasAtStart = maze->isStart(position);

    if (maze->isWalkable(target)) {
        velocity = Position{target.x - position.x, 0, target.z - position.z};
        position.x = target.x;
        position.z = target.z;
        smackSound->channel->stop();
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
        footstepSound->channel->setVolume(0);
        foundExit = true;
    }

    if (maze->isStart(position) && !wasAtStart) speak("Back at the start");

    int& footstepVolume = memory.footstepVolume;
    if (stepLength() > minStepLength) {
        if (footstepVolume < footstepVolumeMax) footstepVolume += footstepVolumeStep;
    } else {
        if (footstepVolume > 0) footstepVolume -= footstepVolumeStep;
    }
    footstepSound->channel->setVolume(footstepVolume);
    footstepSound->channel->setPosition(static_cast<float>(position.x),
                                        static_cast<float>(position.y),
                                        static_cast<float>(position.z));
}
