#pragma once
// How a sound placed in the maze reaches a listener, the way sound travels through a
// building of corridors: in a straight line when the listener can see it, otherwise
// along the walkable way, coming from where that way comes into view.
//
// Pure grid work: no sound library here. The caller turns a HeardSound into a playback's
// position, gain and filter.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "maze/maze.h"

// The walkable cells of a maze, copied once into a flat grid for fast lookups, with
// the connected areas the walker can move between (the eight neighbouring cells, as the
// walker may step diagonally even between two walls that touch at a corner).
class OpenGrid {
public:
    explicit OpenGrid(const Maze& maze);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return open_.empty(); }
    // Column or row of a coordinate: truncated toward zero, clamped to the grid.
    int column(double x) const;
    int row(double z) const;
    bool isOpen(int column, int row) const {
        return column >= 0 && row >= 0 && column < width_ && row < height_ &&
               open_[static_cast<size_t>(row) * width_ + column] != 0;
    }
    // Connected area of an open cell (0 and up); -1 for a blocked cell.
    int area(int column, int row) const { return area_[static_cast<size_t>(row) * width_ + column]; }

    // True when the segment from a to b enters no blocked cell other than b's own (a
    // sound may sit inside a wall) and touches no blocked cell's corner: a segment
    // through the point where four cells meet passes only when the cells beside it there
    // are open. Tested exactly on the grid.
    bool clearLine(FloorPoint a, FloorPoint b) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> open_;
    std::vector<int32_t> area_;
};

struct HeardSound {
    enum Kind {
        inView,       // straight from the sound's position
        aroundCorners, // from where the way to the sound comes into view
        throughWall,  // no way at all (a closed room): from its position, through the wall
        outOfRange,   // the way is longer than the sound's range: not heard
    };
    Kind kind = outOfRange;
    // The point the sound is heard from. Around corners: where the way comes into view,
    // turned about the listener, if need be, to lie soundPathInsideWayDegrees inside the
    // quarters of the compass that the first steps of the shortest ways open, so that it
    // never points between the way and a wall.
    FloorPoint from{0, 0};
    double distance = 0;    // straight distance (in view, through a wall) or length of the way
    // aroundCorners: the length of the way on from where it comes into view.
    double beyond = 0;
    // aroundCorners: how far the way turns out of view, in quarter turns (a right-angle
    // corner is 1), at most soundPathMaxCorners.
    double corners = 0;
};

// The lengths of the shortest walkable ways from one sound to every cell within its
// range, in the walker's steps: the way runs between cell centres, a side step costing 1
// and a diagonal one 2 (as the two side steps it stands for). The lengths are found by
// grow(), nearest cells first, all at once or a little at a time; until complete, cells
// not yet reached have no way.
class SoundPathField {
public:
    // range: in cells of way; beyond it the sound is not heard. The grid must outlive
    // the field. Nothing is searched yet.
    SoundPathField(const OpenGrid& grid, FloorPoint source, double range);

    // Settles up to `budget` more cells; true once every cell within range is settled.
    bool grow(size_t budget = static_cast<size_t>(-1));
    bool complete() const { return complete_; }

    HeardSound hear(const OpenGrid& grid, FloorPoint listener) const;

    // Length of the way from the cell to the sound; negative when it has none within range.
    double wayLength(int column, int row) const;
    FloorPoint source() const { return source_; }

private:
    // The next cell toward the sound from (column, row): the neighbour whose way is
    // shortest; false at the sound's own cell (or a cell with no way).
    bool nextCell(int& column, int& row) const;
    std::vector<int32_t> wayFrom(int column, int row) const;
    size_t lastInView(FloorPoint viewer, const std::vector<int32_t>& way, size_t from) const;
    uint16_t at(int column, int row) const;  // only ways already final
    size_t index(int column, int row) const;
    void startGrowing();

    const OpenGrid* grid_;
    FloorPoint source_;
    int left_ = 0, top_ = 0, columns_ = 0, rows_ = 0;  // the window the field covers
    int limit_ = 0;                                     // the range, in way units
    std::vector<uint16_t> way_;    // in units of 1/70 cell, over the window and a border
    std::vector<int> sourceAreas_; // areas the way starts in
    // The search in progress.
    std::vector<uint8_t> open_;
    std::vector<std::vector<int32_t>> buckets_;
    size_t pending_ = 0;
    int frontier_ = 0;
    bool complete_ = false;
};
