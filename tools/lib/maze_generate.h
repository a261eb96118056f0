#pragma once
// Random mazes in the game's file format: a start, an exit reached from it, named
// coloured regions, a bell beacon at the exit, region sounds and a description.
#include <cstdint>
#include <string>

constexpr int generatedMinSide = 5;
// Large enough for the view's frame-rate benchmark; the loader reads a region row's
// numbers whatever the row's length.
constexpr int generatedMaxSide = 1001;

// The maze file's text, or "" when a side is outside generatedMinSide..generatedMaxSide.
// The same width, height and seed always give the same text.
std::string generateMaze(int width, int height, uint64_t seed);
