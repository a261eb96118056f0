#pragma once
// What "where am I" tells of a place in a maze: the facts; the sentence is made by the
// phrases.
#include <string>

#include "maze/maze.h"

struct PlaceFacts {
    int column = 0;                       // from 0 at the west edge
    int row = 0;                          // from 0 at the north edge
    const std::string* region = nullptr;  // its name; null outside every region
    // The four neighbouring cells a walker can stand on (outside the grid counts as
    // closed): north, east, south, west.
    bool open[4] = {};
};

// The facts of the cell under `position` (which must lie on the grid); the region's
// name stays the maze's.
PlaceFacts describePlace(const Maze& maze, Position position);
