#pragma once
// The model of one maze: a grid of cells, named coloured regions, placed sounds and
// a description. Built by the loader (the constructor), then only queried.
#include <cstdint>
#include <string>
#include <vector>

class SoundEntity;
class MazeReader;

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

bool isWalkableType(char type);

class Maze {
public:
    Maze();                          // empty maze, nothing read
    explicit Maze(const char* path); // loads the file; errors go to the console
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
    std::vector<MazeRegion*> regions;
    std::vector<SoundEntity*> soundEntities;
    std::string description;
    // The message the loader printed when the file could not be loaded (missing,
    // too large, wrong version, a broken grid); empty when it loaded. Such a maze is
    // not played.
    std::string loadError;

private:
    // Throws the loader's own errors, caught by the constructor. `path` names the
    // file in the lines about its sound files.
    void load(MazeReader& in, const char* path);
    // The cell under a floor point (truncated and clamped); null for an empty grid.
    const MazeCell* cellUnder(double x, double z) const;
};
