#pragma once
// The walker: position, last step, flags, its sounds (every cue of cues.h), the move
// step and the cane sweep. KeyboardPlayer and JoystickPlayer supply the input.
#include <memory>
#include <string>

#include "audio/cues.h"
#include "maze/maze.h"

class CueSounds;
class GameSound;

// The footsteps' full level, the top of their ramp.
constexpr int footstepVolumeMax = cueRow(Cue::footstepSound).level;

// What every walker of a run shares: the footsteps' level, which a new game takes over
// from the last, and the point the cane tested last.
struct WalkerMemory {
    int footstepVolume = footstepVolumeMax;
    FloorPoint sweepProbe{0, 0};
};

// Where the cane touched, seen from the walker.
enum class CaneSide { ahead, right, left };

// What happens to the walker that the game above tells the player, as it happens.
struct WalkerEvent {
    enum Kind {
        foundExit,     // the walker stepped onto an exit
        rewardChosen,  // the reward sound to play for it: the file `reward` of the rewards folder
        backAtStart,   // the walker stepped back onto the start from elsewhere
        // The walker walked into a wall (the wall smack): the first step a wall stops
        // after the walker moved, or going another way than the last one stopped; a key
        // held against the wall, or let go and pressed again, is one bump.
        bumpedWall,
        enteredCell,       // the walker's cell changed; `steps` of the walker's
        footstepsStopped,  // the footsteps, fading while the walker stands, fell silent
        caneTapped,        // the cane tapped open floor, on `side`
        caneSmacked,       // the cane smacked a wall, on `side` (ahead: the wall before the walker)
    };
    Kind kind;
    std::string reward;
    // enteredCell: 1 for a step to a side neighbour, 2 for a diagonal (the two side
    // steps it stands for).
    int steps = 0;
    CaneSide side = CaneSide::ahead;
    // bumpedWall: the step the wall stopped (x, z), in cells.
    FloorPoint toward{0, 0};
};

class WalkerEvents {
public:
    virtual ~WalkerEvents() = default;
    virtual void happened(const WalkerEvent& event) = 0;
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
    GameSound& sound(Cue cue);  // the walker's loaded cue
    // Who is told of the walker's events (not owned; null: nobody).
    void tellEventsTo(WalkerEvents* events) { events_ = events; }

    int sweepState = 0;
    double sweepTimer = 0;
    std::unique_ptr<CueSounds> cues;
    Position position{0, 0, 0};
    bool ready = true;
    bool foundExit = false;
    Maze* maze = nullptr;
    Position velocity{0, 0, 0};
    WalkerMemory& memory;

private:
    void tell(WalkerEvent::Kind kind, const std::string& reward = "");
    void tell(const WalkerEvent& event);
    WalkerEvents* events_ = nullptr;
    // The way (of nine) the last stopped step went; 0 once the walker has moved another way.
    int blockedWay_ = 0;
};
