#pragma once
// The walker: position, last step, flags, its four sounds, the move step and the
// cane sweep. KeyboardPlayer and JoystickPlayer supply the input.
#include <memory>

#include "common/tuning.h"
#include "maze/maze.h"

class SoundEntity;

// What every walker of a run shares: the footsteps' level, which a new game takes over
// from the last, and the point the cane tested last.
struct WalkerMemory {
    int footstepVolume = footstepVolumeMax;
    FloorPoint sweepProbe{0, 0};
};

class Player {
public:
    // `memory` outlives the player.
    explicit Player(WalkerMemory& memory);
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    virtual void update(double dt) = 0;
    void placeAtStart();
    void move(FloorPoint target);
    void smackWall();
    void sweep(double dt);
    Position getPosition() const { return position; }
    bool isReady() const { return ready; }
    bool hasFoundExit() const { return foundExit; }
    double stepLength() const;  // length of velocity, the last step taken
    // The straight-ahead probe of the sweep's silent ticks; (dx, dz): the walking direction.
    void probeAhead(double dx, double dz, double dt);

    int sweepState = 0;
    double sweepTimer = 0;
    std::unique_ptr<SoundEntity> smackSound;
    std::unique_ptr<SoundEntity> footstepSound;
    std::unique_ptr<SoundEntity> tapSound;
    std::unique_ptr<SoundEntity> sweepSmackSound;
    Position position{0, 0, 0};
    bool ready = true;
    bool foundExit = false;
    Maze* maze = nullptr;
    Position velocity{0, 0, 0};
    WalkerMemory& memory;
};
