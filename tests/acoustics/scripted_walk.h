#pragma once
// A maze played the way the game plays it, with the keys scripted and the sound rendered
// by the real OpenAL backend on its loopback device: the keyboard walker, its cane, the
// listening (paths, front focus) and the spoken events (the exit, the reward), one game
// frame of 1/60 s at a time. The maze's files are read from the mounted folder.
#include <string>
#include <vector>

#include "audio/sound_output.h"

namespace scriptedwalk {

constexpr int rate = 44100;
constexpr double dt = 1.0 / 60;
constexpr int chunk = rate / 60;  // frames mixed per game frame

// An arrow key held (0: none) for a number of game frames.
struct Leg {
    int key;
    int frames;
};

struct Walk {
    std::vector<float> mix;        // both channels, interleaved, `chunk` frames a game frame
    std::vector<int> sweepStates;  // the cane's state after each game frame
    int exitFrame = -1;            // the game frame the exit was found in; -1: never
};

// Plays the maze at `mazePath` (a host file) through the legs. Once the exit is found the
// walker stands still, as the game would have left the maze, while the rest of the legs'
// frames play on what was spoken and placed.
Walk walk(const std::string& mazePath, SoundOutput output, const std::vector<Leg>& legs);

}  // namespace scriptedwalk
