#pragma once
// The maze's sounds heard along their ways: each playing frame, every maze sound is
// placed where its way to the listener comes into view, at the way's length, muffled by
// its bends (or through the wall, or not at all beyond its range), gliding there over
// soundPathGlideSeconds so that nothing clicks or jumps.
#include <memory>
#include <vector>

#include "maze/sound_paths.h"

#include "hearing/maze_sounds.h"

class FrontFocus;
class GameSound;

// A maze sound as the paths see it.
struct PathSound {
    Position position;
    double volume;     // 0-255, as placed in the maze
    GameSound* playing;  // not owned
};

// The paths' view of the maze's playing sounds, in their order.
std::vector<PathSound> pathSoundsOf(const MazeSoundEntities& sounds);

class MazeSoundPaths {
public:
    // Builds the grid, and the fields of the sounds within reach of the maze's start
    // (the others are searched a little each frame as the listener comes near them).
    MazeSoundPaths(const Maze& maze, const std::vector<PathSound>& sounds);
    ~MazeSoundPaths();
    MazeSoundPaths(const MazeSoundPaths&) = delete;
    MazeSoundPaths& operator=(const MazeSoundPaths&) = delete;

    // Places every sound for a listener at `listener`; dt is the frame's time step. With
    // a focus, each sound is focused for a listener facing compass angle `facing`, by
    // where it is heard from.
    void place(Position listener, double dt, FrontFocus* focus = nullptr, double facing = 0);

    size_t size() const { return tracked_.size(); }
    // How sound `index` was heard at the last place() (tests and benchmarks).
    const HeardSound& heard(size_t index) const;

private:
    struct Tracked;
    HeardSound hear(Tracked& sound, FloorPoint listener, int& hearingsLeft) const;
    void growFields(FloorPoint listener);
    static double straightTo(const Tracked& sound, FloorPoint listener);

    OpenGrid grid_;
    std::vector<std::unique_ptr<Tracked>> tracked_;
};

// A sound's range: the way length beyond which it counts as inaudible.
double audibleRange(double volume);
