#pragma once
// What the "where am I" key says about a place in a maze.
#include <string>

#include "maze/maze.h"

// "<region or No region>, column C, row R[, facing F]. Open to the north and east."
// Columns and rows count from 1 at the north-west corner. The open ways are the four
// neighbouring cells a walker can stand on (outside the grid counts as closed), in the
// order north, east, south, west; with none: "No way open." `facing` null: left out.
std::string describePlace(const Maze& maze, Position position, const char* facing);
