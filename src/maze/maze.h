#pragma once
// The model of one maze: a grid of cells, named coloured regions, the sounds it places
// (as descriptions: the game makes them audible) and a description. Filled by the
// loader (maze/maze_loader.h), written by the writer (maze/maze_writer.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "maze/cell_kind.h"

struct FloorPoint {
    double x;
    double z;
};

struct Position {
    double x;
    double y;
    double z;
};

class MazeCell {
public:
    char getType() const { return type_; }
    void setType(char type) { type_ = type; }
    const CellTraits& traits() const { return cellTraits(type_); }
    int getRegion() const { return region_; }
    void setRegion(int region) { region_ = region; }

private:
    char type_ = ' ';
    int region_ = 0;
};

struct MazeRegion {
    MazeRegion(int number, uint32_t colour, const std::string& name)
        : number(number), colour(colour), name(name) {}
    int number;
    uint32_t colour;  // red in the lowest byte, then green, then blue
    std::string name;
};

// One sound as the maze file places it, at the precision the sound layer plays it with.
struct MazeSound {
    int loopMode = 0;  // more than 0: the sound loops
    unsigned int tag = 0;
    double position[3] = {0, 0, 0};  // x, y (height), z
    bool flag = false;
    std::string name;
    double volume = 0;
    double auxA = 0;
    double auxB = 0;
    std::string soundPath;  // a path of the virtual file system
};

inline bool isWalkableType(char type) { return cellTraits(type).walkable; }

class Maze {
public:
    Maze();  // empty maze, nothing read
    ~Maze();
    Maze(const Maze&) = delete;
    Maze& operator=(const Maze&) = delete;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    void allocateGrid(int width, int height);
    // Clamped lookup; null only for a maze with an empty grid. On an empty grid every
    // query below answers as for a wall: not walkable, no exit, no start, no region.
    const MazeCell* cellAt(int column, int row) const;
    MazeCell* cellAt(int column, int row);
    bool isWalkable(FloorPoint point) const;
    bool isExit(Position position) const;
    bool isStart(Position position) const;
    FloorPoint startPosition() const;
    const MazeRegion* regionAt(int column, int row) const;
    const MazeRegion* regionAtPosition(Position position) const;

    int height = 0;
    int width = 0;
    std::vector<MazeCell> cells;
    std::vector<std::unique_ptr<MazeRegion>> regions;
    std::vector<MazeSound> sounds;
    std::string description;

private:
    // The cell under a floor point (truncated and clamped); null for an empty grid.
    const MazeCell* cellUnder(double x, double z) const;
};
