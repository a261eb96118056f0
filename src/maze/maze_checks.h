#pragma once
// What can be wrong with a maze as the game plays it, found in the model: the start and
// the exits and the ways between them, walking as the keyboard walker can; the regions
// the open cells name; the sounds' files and places; the description. Facts only, with
// the cells they concern: the maze checker says them at the places of a file, the
// editor speaks them with their columns and rows.
#include <cstddef>
#include <string>
#include <vector>

#include "maze/maze.h"

struct GridCell {
    int column = 0;  // from 0 at the west edge
    int row = 0;     // from 0 at the north edge
};

inline bool operator==(GridCell a, GridCell b) { return a.column == b.column && a.row == b.row; }

// Walking as the keyboard walker does: to any of the eight neighbours, since only the
// target cell is tested.
struct WalkFacts {
    std::vector<GridCell> starts;  // row by row, each row from the west
    std::vector<GridCell> exits;   // row by row
    GridCell start;                // where the walker begins (Maze::startPosition's cell)
    bool exitReachable = false;    // some exit can be walked to from the start
    // An exit that can be walked to only by squeezing diagonally between two walls
    // that touch at a corner, and the cell the squeeze leads into.
    struct Squeeze {
        GridCell exit;
        GridCell into;
    };
    std::vector<Squeeze> squeezes;  // in the order of `exits`
};
// Needs a maze with a grid. The ways are searched only when there are a start and an exit.
WalkFacts walkFacts(const Maze& maze);

// The regions as the open cells (those a walker can stand on) use them.
struct RegionFacts {
    // A number open cells carry that no region has, and the first such cell (in the
    // order of the cells); in order of the numbers.
    struct Unnamed {
        int number;
        GridCell firstCell;
    };
    std::vector<Unnamed> unnamed;
    // Regions (indexes into Maze::regions) with the number of an earlier region: their
    // cells only ever get the earlier one.
    std::vector<size_t> repeated;
    // Regions no open cell carries (repeats not counted again).
    std::vector<size_t> unused;
};
RegionFacts regionFacts(const Maze& maze);

// A sound's file is found as the game finds it: through the virtual file system's
// mounted folders, ignoring letter case, and never a folder.
bool soundFileFound(const std::string& path);
// A sound's floor point lies on the grid.
bool soundOnGrid(const Maze& maze, const MazeSound& sound);

// The description has something to say, and nothing the voice would read as markup.
bool hasDescription(const std::string& description);
bool descriptionHasMarkup(const std::string& description);

// Everything a maze made to be played must not have, in one list: what the facts above
// find, each where it is.
struct MazeProblem {
    enum Kind {
        noStart,
        extraStart,          // a start besides the one the walker begins on: at it
        noExit,
        noWayToExit,         // at the start
        exitBySqueezeOnly,   // at the squeeze; `other` is the exit
        unnamedCells,        // open cells with a number no region has: at the first
        unusedRegion,        // `name` is the region's; at its first cell, if any
        repeatedRegion,      // `name` is the later region's
        soundFileMissing,    // `name` is the sound's, `path` its file; at the sound
        soundOffGrid,        // `name` is the sound's
        noDescription,
        descriptionMarkup,
    };
    Kind kind;
    bool placed = false;  // `at` is a cell of the grid
    GridCell at;
    GridCell other;
    std::string name;
    std::string path;
};
// In this order: the start, the exits and the ways, the regions, the sounds, the
// description. Empty for a maze ready to play.
std::vector<MazeProblem> mazeProblems(const Maze& maze);
