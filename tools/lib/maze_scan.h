#pragma once
// Finds where each part of a maze file stands (line and column), reading it with
// the game's own reading primitives in the game's order, and notes every structural
// problem on the way. The model itself (grid, regions, sounds, description) is left
// to the game's loader; this index only says where things are.
#include <string>
#include <vector>

#include "diagnostics.h"

struct ScannedSound {
    FilePosition at;      // loop mode, first field of the sound
    FilePosition pathAt;  // the sound path
};

struct MazeScan {
    Diagnostics problems;
    bool sized = false;  // width and height were read and are at least 1
    bool gridComplete = false;  // every grid row is in the file (rows were not made up)
    int width = 0;
    int height = 0;
    int gridFirstLine = 0;
    // The file with the magic line, the line of the height and the grid rows mended
    // (rows cut or padded with walls), so the rest can still be loaded and checked.
    // Every line keeps its number.
    std::string repaired;
    // Where the game's loader meets a structural error in the original file.
    FilePosition loaderStop;
    std::vector<FilePosition> regionLines;
    std::vector<FilePosition> regionCells;  // row-major; shorter when reading stopped early
    std::vector<ScannedSound> sounds;
    bool regionGridRead = false;  // the region numbers of every cell were read as meant
    bool descriptionReached = false;
    size_t descriptionOffset = 0;  // in `repaired`

    FilePosition cell(int column, int row) const { return {gridFirstLine + row, column + 1}; }
};

// `bytes` is the file as stored.
MazeScan scanMaze(const std::string& bytes);
