#include "player/player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/game_sound.h"
#include "common/console.h"
#include "common/printed_address.h"
#include "common/tuning.h"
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

void Player::tell(WalkerEvent::Kind kind, const std::string& reward) { tell(WalkerEvent{kind, reward}); }

void Player::tell(const WalkerEvent& event) {
    if (events_ != nullptr) events_->happened(event);
}

namespace {

// One of nine ways, never 0: the signs of a step across and down.
int wayOf(FloorPoint toward) {
    const auto sign = [](double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    return 1 + (sign(toward.x) + 1) * 3 + (sign(toward.z) + 1);
}

}  // namespace

void Player::move(FloorPoint target) {
    bool wasAtStart = maze->isStart(position);
    const FloorPoint before{position.x, position.z};
    const FloorPoint toward{target.x - position.x, target.z - position.z};

    if (maze->isWalkable(target)) {
        velocity = Position{target.x - position.x, 0, target.z - position.z};
        position.x = target.x;
        position.z = target.z;
        sound(Cue::smackSound).stop();
        // Creeping on toward the wall, as frames of other lengths let it, is not leaving it.
        if (stepLength() > minStepLength && wayOf(toward) != blockedWay_) blockedWay_ = 0;
        const int across = std::abs(static_cast<int>(std::floor(position.x)) - static_cast<int>(std::floor(before.x)));
        const int down = std::abs(static_cast<int>(std::floor(position.z)) - static_cast<int>(std::floor(before.z)));
        if (across + down > 0) {
            WalkerEvent entered{WalkerEvent::enteredCell, ""};
            entered.steps = across + down;
            tell(entered);
        }
    } else {
        smackWall();
        const int way = wayOf(toward);
        if (way != blockedWay_) {
            blockedWay_ = way;
            WalkerEvent bump{WalkerEvent::bumpedWall, ""};
            bump.toward = toward;
            tell(bump);
        }
    }

    if (maze->isExit(position)) {
        tell(WalkerEvent::foundExit);
        const std::unique_ptr<NameList> rewards = listFolder("\\rewards\\");
        if (rewards->count() > 0) tell(WalkerEvent::rewardChosen, rewards->itemAt(rand() % rewards->count()));
        sound(Cue::footstepSound).setLevel(0);
        foundExit = true;
    }

    if (maze->isStart(position) && !wasAtStart) tell(WalkerEvent::backAtStart);

    int& footstepVolume = memory.footstepVolume;
    if (stepLength() > minStepLength) {
        if (footstepVolume < footstepVolumeMax) footstepVolume += footstepVolumeStep;
    } else if (footstepVolume > 0) {
        footstepVolume -= footstepVolumeStep;
        if (footstepVolume == 0) tell(WalkerEvent::footstepsStopped);
    }
    GameSound& footsteps = sound(Cue::footstepSound);
    footsteps.setLevel(footstepVolume);
    footsteps.place(static_cast<float>(position.x), static_cast<float>(position.y),
                    static_cast<float>(position.z));
}
