#pragma once
// The large maze of the benchmarks: 1000 by 1000 cells with walls in every fourth
// column (open every seventh row), 20 regions over a region grid, and 100 water sounds
// at volume 128 spread over the maze.
#include <string>

namespace testsupport {

constexpr int bigMazeSide = 1000;
constexpr int bigMazeRegions = 20;
constexpr int bigMazeSounds = 100;

std::string bigMazeFile();

}  // namespace testsupport
