#include "maze/sound_paths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/tuning.h"

namespace {

// Way lengths are whole numbers: 70 per side step, 99 per diagonal step (99/70 is
// sqrt(2) to within 0.01%), so the shortest ways come from a bucket queue.
constexpr int sideCost = 70;
constexpr int diagonalCost = 99;
constexpr double unitsPerCell = sideCost;
constexpr uint16_t unreached = 0xFFFF;

struct Step {
    int dc, dr, cost;
};
// Side steps first, so that of two equally short ways the straighter one is followed.
constexpr Step steps[8] = {{1, 0, sideCost},      {-1, 0, sideCost},     {0, 1, sideCost},
                           {0, -1, sideCost},     {1, 1, diagonalCost},  {1, -1, diagonalCost},
                           {-1, 1, diagonalCost}, {-1, -1, diagonalCost}};

FloorPoint centre(int column, int row) { return FloorPoint{column + 0.5, row + 0.5}; }

double between(FloorPoint a, FloorPoint b) { return std::hypot(b.x - a.x, b.z - a.z); }

// Angle (radians, 0 to pi) by which the way a -> b -> c turns at b; 0 when a leg has
// no length.
double turnBetween(FloorPoint a, FloorPoint b, FloorPoint c) {
    const double ux = b.x - a.x, uz = b.z - a.z, vx = c.x - b.x, vz = c.z - b.z;
    const double lengths = std::hypot(ux, uz) * std::hypot(vx, vz);
    if (lengths < 1e-12) return 0;
    return std::acos(std::max(-1.0, std::min(1.0, (ux * vx + uz * vz) / lengths)));
}

}  // namespace

OpenGrid::OpenGrid(const Maze& maze) {
    if (maze.cells.empty()) return;
    width_ = maze.getWidth();
    height_ = maze.getHeight();
    const size_t count = static_cast<size_t>(width_) * height_;
    open_.resize(count);
    for (size_t k = 0; k < count; ++k) open_[k] = isWalkableType(maze.cells[k].getType()) ? 1 : 0;

    // Connected areas: a flood over the eight neighbours of every open cell.
    area_.assign(count, -1);
    std::vector<int32_t> pending;
    int areas = 0;
    for (size_t first = 0; first < count; ++first) {
        if (!open_[first] || area_[first] >= 0) continue;
        area_[first] = areas;
        pending.assign(1, static_cast<int32_t>(first));
        while (!pending.empty()) {
            const int32_t cell = pending.back();
            pending.pop_back();
            const int c = cell % width_, r = cell / width_;
            for (const Step& s : steps) {
                const int nc = c + s.dc, nr = r + s.dr;
                if (!isOpen(nc, nr)) continue;
                const size_t next = static_cast<size_t>(nr) * width_ + nc;
                if (area_[next] >= 0) continue;
                area_[next] = areas;
                pending.push_back(static_cast<int32_t>(next));
            }
        }
        ++areas;
    }
}

int OpenGrid::column(double x) const {
    if (!(x >= 1)) return 0;
    if (x >= width_) return width_ - 1;
    return static_cast<int>(x);
}

int OpenGrid::row(double z) const {
    if (!(z >= 1)) return 0;
    if (z >= height_) return height_ - 1;
    return static_cast<int>(z);
}

bool OpenGrid::clearLine(FloorPoint a, FloorPoint b) const {
    if (empty()) return false;
    int c = column(a.x), r = row(a.z);
    const int endColumn = column(b.x), endRow = row(b.z);
    const double dx = b.x - a.x, dz = b.z - a.z;
    const int stepC = dx > 0 ? 1 : -1, stepR = dz > 0 ? 1 : -1;
    const double inf = std::numeric_limits<double>::infinity();
    // Parameter t along the segment (0 at a, 1 at b) where it crosses the next column
    // and the next row boundary.
    double nextX = dx != 0 ? ((dx > 0 ? c + 1 : c) - a.x) / dx : inf;
    double nextZ = dz != 0 ? ((dz > 0 ? r + 1 : r) - a.z) / dz : inf;
    const double perColumn = dx != 0 ? 1 / std::fabs(dx) : inf;
    const double perRow = dz != 0 ? 1 / std::fabs(dz) : inf;
    // Crossings closer than this (in t) are one crossing through a corner.
    const double together = 1e-9;
    for (int left = std::abs(endColumn - c) + std::abs(endRow - r); left >= 0; --left) {
        if (c == endColumn && r == endRow) return true;
        if (!isOpen(c, r)) return false;
        if (std::fabs(nextX - nextZ) <= together) {
            c += stepC;
            r += stepR;
            nextX += perColumn;
            nextZ += perRow;
        } else if (nextX < nextZ) {
            c += stepC;
            nextX += perColumn;
        } else {
            r += stepR;
            nextZ += perRow;
        }
    }
    return c == endColumn && r == endRow;
}

SoundPathField::SoundPathField(const OpenGrid& grid, FloorPoint source, double range)
    : source_(source) {
    if (grid.empty() || !(range > 0)) return;
    const int sc = grid.column(source.x), sr = grid.row(source.z);
    const int reach = static_cast<int>(std::ceil(std::min(range, 30000.0))) + 1;
    left_ = std::max(0, sc - reach);
    top_ = std::max(0, sr - reach);
    columns_ = std::min(grid.width() - 1, sc + reach) - left_ + 1;
    rows_ = std::min(grid.height() - 1, sr + reach) - top_ + 1;
    way_.assign(static_cast<size_t>(columns_) * rows_, unreached);
    const int limit = std::min(static_cast<int>(range * unitsPerCell), unreached - 1);

    // Bucket queue: ways are whole numbers and no step costs more than diagonalCost, so
    // diagonalCost + 1 buckets taken round-robin hold every pending way.
    std::vector<std::vector<int32_t>> buckets(diagonalCost + 1);
    size_t pending = 0;
    auto offer = [&](int c, int r, int way) {
        if (way > limit) return;
        uint16_t& slot = way_[static_cast<size_t>(r - top_) * columns_ + (c - left_)];
        if (way >= slot) return;
        slot = static_cast<uint16_t>(way);
        buckets[way % buckets.size()].push_back((r - top_) * columns_ + (c - left_));
        ++pending;
    };
    auto inWindow = [&](int c, int r) {
        return c >= left_ && r >= top_ && c < left_ + columns_ && r < top_ + rows_;
    };
    // A sound inside a wall is reached from the open cells around it.
    if (grid.isOpen(sc, sr)) {
        offer(sc, sr, 0);
    } else {
        for (const Step& s : steps)
            if (grid.isOpen(sc + s.dc, sr + s.dr) && inWindow(sc + s.dc, sr + s.dr))
                offer(sc + s.dc, sr + s.dr, s.cost);
    }
    for (int way = 0; pending > 0 && way <= limit; ++way) {
        std::vector<int32_t>& bucket = buckets[way % buckets.size()];
        while (!bucket.empty()) {
            const int32_t local = bucket.back();
            bucket.pop_back();
            --pending;
            if (way_[local] != way) continue;  // superseded by a shorter way
            const int c = left_ + local % columns_, r = top_ + local / columns_;
            for (const Step& s : steps) {
                const int nc = c + s.dc, nr = r + s.dr;
                if (inWindow(nc, nr) && grid.isOpen(nc, nr)) offer(nc, nr, way + s.cost);
            }
        }
    }
    for (const Step& s : steps) {
        if (grid.isOpen(sc + s.dc, sr + s.dr)) sourceAreas_.push_back(grid.area(sc + s.dc, sr + s.dr));
    }
    if (grid.isOpen(sc, sr)) sourceAreas_.assign(1, grid.area(sc, sr));
}

uint16_t SoundPathField::at(int column, int row) const {
    if (column < left_ || row < top_ || column >= left_ + columns_ || row >= top_ + rows_)
        return unreached;
    return way_[static_cast<size_t>(row - top_) * columns_ + (column - left_)];
}

double SoundPathField::wayLength(int column, int row) const {
    const uint16_t way = at(column, row);
    return way == unreached ? -1 : way / unitsPerCell;
}

bool SoundPathField::nextCell(int& column, int& row) const {
    const int here = at(column, row);
    if (here == unreached || here == 0) return false;
    // Ways are exact whole numbers: a neighbour on a shortest way is exactly one step
    // shorter.
    for (const Step& s : steps) {
        const int way = at(column + s.dc, row + s.dr);
        if (way != unreached && way + s.cost == here) {
            column += s.dc;
            row += s.dr;
            return true;
        }
    }
    return false;  // a cell next to a sound inside a wall: the way ends here
}

bool SoundPathField::lastPointInView(const OpenGrid& grid, FloorPoint from, int& column, int& row,
                                     FloorPoint& point) const {
    point = centre(column, row);
    int c = column, r = row;
    while (nextCell(c, r)) {
        if (!grid.clearLine(from, centre(c, r))) return false;
        column = c;
        row = r;
        point = centre(c, r);
    }
    return grid.clearLine(from, source_);
}

HeardSound SoundPathField::hear(const OpenGrid& grid, FloorPoint listener) const {
    HeardSound heard;
    if (grid.empty()) return heard;
    if (grid.clearLine(listener, source_)) {
        heard.kind = HeardSound::inView;
        heard.from = source_;
        heard.distance = between(listener, source_);
        return heard;
    }
    int c = grid.column(listener.x), r = grid.row(listener.z);
    if (at(c, r) == unreached) {
        const bool sameArea = grid.isOpen(c, r) &&
                              std::find(sourceAreas_.begin(), sourceAreas_.end(),
                                        grid.area(c, r)) != sourceAreas_.end();
        if (sameArea) return heard;  // a way exists, longer than the range
        heard.kind = HeardSound::throughWall;
        heard.from = source_;
        heard.distance = between(listener, source_);
        return heard;
    }
    heard.kind = HeardSound::aroundCorners;
    const int startColumn = c, startRow = r;
    FloorPoint corner;
    lastPointInView(grid, listener, c, r, corner);
    if (c == startColumn && r == startRow && nextCell(c, r)) {
        // Not even the first step's centre is in view (the listener stands off the
        // centre of its cell, beside a wall): the way starts with that step all the same.
        corner = centre(c, r);
    }
    heard.from = corner;
    heard.distance = between(listener, corner) + wayLength(c, r);
    // The bends: how far the way turns, in quarter turns, from the listener through each
    // point where it goes out of view to the sound. Counted by turning rather than by
    // points, so a corner the way cuts diagonally (two half turns) is one bend.
    const double quarterTurn = std::acos(0.0);
    double turning = 0;
    FloorPoint previous = listener, bend = corner;
    for (int leg = 0; leg < 4 * soundPathMaxCorners; ++leg) {
        const bool seesSound = grid.clearLine(bend, source_);
        FloorPoint next = source_;
        if (!seesSound) lastPointInView(grid, bend, c, r, next);
        turning += turnBetween(previous, bend, next);
        if (seesSound || turning >= soundPathMaxCorners * quarterTurn) break;
        previous = bend;
        bend = next;
    }
    heard.corners = std::min<double>(soundPathMaxCorners, turning / quarterTurn);
    return heard;
}
