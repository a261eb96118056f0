#include "maze/maze.h"

#include <cstdio>

#include "common/console.h"
#include "common/printed_address.h"

namespace {

// Column (or row) of a coordinate: truncated toward zero and clamped to 0..size-1.
// Compared as a double first, so that huge or NaN coordinates never reach a conversion.
int clampedIndex(double coordinate, int size) {
    if (!(coordinate >= 1)) return 0;
    if (coordinate >= size) return size - 1;
    return static_cast<int>(coordinate);
}

}  // namespace

Maze::Maze() = default;

Maze::~Maze() {
    consolePrint("deleting Maze (%x)\n", printedAddress(this));
}

void Maze::allocateGrid(int columns, int rows) {
    cells.clear();
    if (columns > 0 && rows > 0) cells.assign(static_cast<size_t>(columns) * rows, MazeCell());
}

const MazeCell* Maze::cellAt(int column, int row) const {
    if (cells.empty()) return nullptr;
    if (column < 0) column = 0;
    if (column >= width) column = width - 1;
    if (row < 0) row = 0;
    if (row >= height) row = height - 1;
    return &cells[static_cast<size_t>(row) * width + column];
}

MazeCell* Maze::cellAt(int column, int row) {
    return const_cast<MazeCell*>(static_cast<const Maze*>(this)->cellAt(column, row));
}

const MazeCell* Maze::cellUnder(double x, double z) const {
    if (cells.empty()) return nullptr;
    return cellAt(clampedIndex(x, width), clampedIndex(z, height));
}

bool Maze::isWalkable(FloorPoint point) const {
    const MazeCell* cell = cellUnder(point.x, point.z);
    return cell && cell->traits().walkable;
}

bool Maze::isExit(Position position) const {
    const MazeCell* cell = cellUnder(position.x, position.z);
    return cell && cell->traits().exit;
}

bool Maze::isStart(Position position) const {
    const MazeCell* cell = cellUnder(position.x, position.z);
    return cell && cell->traits().start;
}

FloorPoint Maze::startPosition() const {
    if (!cells.empty()) {
        for (int i = 0; i < width; ++i)
            for (int j = 0; j < height; ++j)
                if (cellAt(i, j)->traits().start) return FloorPoint{i + 0.5, j + 0.5};
    }
    return FloorPoint{1.5, 1.5};
}

const MazeRegion* Maze::regionAt(int column, int row) const {
    const MazeCell* cell = cellAt(column, row);
    if (!cell) return nullptr;
    for (const std::unique_ptr<MazeRegion>& region : regions)
        if (region->number == cell->getRegion()) return region.get();
    return nullptr;
}

const MazeRegion* Maze::regionAtPosition(Position position) const {
    if (cells.empty()) return nullptr;
    return regionAt(clampedIndex(position.x, width), clampedIndex(position.z, height));
}
