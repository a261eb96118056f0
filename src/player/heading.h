#pragma once
// The way the walker faces: the direction of its last step longer than minStepLength
// (north before the first), as a unit vector on the floor (north is -z, east +x).
#include "maze/maze.h"

// The compass word nearest to a direction: "north", "north-east", ... "north-west".
const char* compassWord(FloorPoint direction);
