#pragma once
// The shortest walk through a maze, counted as the walker walks: a step to a side
// neighbour is 1, a step to a diagonal neighbour (the only way between two walls that
// touch at a corner) is 2, the two side steps it stands for.
class Maze;

// From the start cell (Maze::startPosition) to the nearest exit; -1 when no exit can be
// reached (or the maze has no grid).
int shortestWalkToExit(const Maze& maze);
