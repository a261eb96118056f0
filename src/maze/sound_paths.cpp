#include "maze/sound_paths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/tuning.h"

namespace {

// Ways are counted in the walker's own steps, so the way a sound is heard along is one
// the walker can walk: a side step counts one, and a diagonal step (two keys at once; the
// only step between two walls that touch at a corner) counts as the two side steps it
// stands for. Where a way of side steps is as short, it is the one followed. Way lengths
// are whole numbers, so the shortest ways come from a bucket queue.
constexpr int sideCost = 1;
constexpr int diagonalCost = 2;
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

// The four quarters of the compass, in turns of a quarter from north (toward smaller
// rows) through east: the side step that starts each.
constexpr int quarterColumn[4] = {0, 1, 0, -1};
constexpr int quarterRow[4] = {-1, 0, 1, 0};

// `to`, turned about `listener` if need be so that it lies at least
// soundPathInsideWayDegrees inside the quarters marked in `open` (bit q for quarter q,
// each spanning 45 degrees either side of its step): the nearest such direction, at the
// same distance. With nothing open it stays where it is.
FloorPoint insideTheWay(FloorPoint listener, FloorPoint to, unsigned open) {
    if (open == 0 || open == 0xF) return to;
    const double quarter = std::acos(0.0), margin = soundPathInsideWayDegrees * quarter / 90;
    const double dx = to.x - listener.x, dz = to.z - listener.z;
    const double angle = std::atan2(dx, -dz);
    double best = angle, bestApart = -1;
    for (int q = 0; q < 4; ++q) {
        if (!(open >> q & 1)) continue;
        // This quarter's share of the allowed directions, as offsets from its step: the
        // whole quarter on a side where the next quarter is open too.
        const double low = (open >> ((q + 3) % 4) & 1) ? -quarter / 2 : -quarter / 2 + margin;
        const double high = (open >> ((q + 1) % 4) & 1) ? quarter / 2 : quarter / 2 - margin;
        const double offset = std::remainder(angle - q * quarter, 4 * quarter);
        if (offset >= low && offset <= high) return to;
        for (double edge : {low, high}) {
            const double apart = std::fabs(std::remainder(offset - edge, 4 * quarter));
            if (bestApart < 0 || apart < bestApart) {
                bestApart = apart;
                best = q * quarter + edge;
            }
        }
    }
    const double distance = std::hypot(dx, dz);
    return FloorPoint{listener.x + distance * std::sin(best), listener.z - distance * std::cos(best)};
}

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
            // Through the point where four cells meet: it touches the corners of the two
            // cells beside it, and a wall's corner stops it as the wall would.
            const auto stops = [&](int column, int row) {
                return !isOpen(column, row) && !(column == endColumn && row == endRow);
            };
            if (stops(c + stepC, r) || stops(c, r + stepR)) return false;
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
    : grid_(&grid), source_(source) {
    if (grid.empty() || !(range > 0)) {
        complete_ = true;
        return;
    }
    const int sc = grid.column(source.x), sr = grid.row(source.z);
    const int reach = static_cast<int>(std::ceil(std::min(range, 30000.0))) + 1;
    left_ = std::max(0, sc - reach);
    top_ = std::max(0, sr - reach);
    columns_ = std::min(grid.width() - 1, sc + reach) - left_ + 1;
    rows_ = std::min(grid.height() - 1, sr + reach) - top_ + 1;
    limit_ = std::min(static_cast<int>(range * unitsPerCell), unreached - 1);
    for (const Step& s : steps) {
        if (grid.isOpen(sc + s.dc, sr + s.dr)) sourceAreas_.push_back(grid.area(sc + s.dc, sr + s.dr));
    }
    if (grid.isOpen(sc, sr)) sourceAreas_.assign(1, grid.area(sc, sr));
}

// The window is stored with a border of one blocked cell all round, so the neighbours
// of a cell need no bounds tests.
size_t SoundPathField::index(int column, int row) const {
    return static_cast<size_t>(row - top_ + 1) * (columns_ + 2) + (column - left_ + 1);
}

void SoundPathField::startGrowing() {
    const OpenGrid& grid = *grid_;
    const size_t stride = columns_ + 2;
    way_.assign(stride * (rows_ + 2), unreached);
    open_.assign(way_.size(), 0);
    for (int r = top_; r < top_ + rows_; ++r)
        for (int c = left_; c < left_ + columns_; ++c) open_[index(c, r)] = grid.isOpen(c, r);
    buckets_.resize(diagonalCost + 1);
    const int sc = grid.column(source_.x), sr = grid.row(source_.z);
    auto seed = [&](int c, int r, int way) {
        if (c < left_ || r < top_ || c >= left_ + columns_ || r >= top_ + rows_) return;
        const size_t at = index(c, r);
        if (!open_[at] || way >= way_[at]) return;
        way_[at] = static_cast<uint16_t>(way);
        buckets_[way % buckets_.size()].push_back(static_cast<int32_t>(at));
        ++pending_;
    };
    // A sound inside a wall is reached from the open cells around it.
    if (grid.isOpen(sc, sr)) {
        seed(sc, sr, 0);
    } else {
        for (const Step& s : steps) seed(sc + s.dc, sr + s.dr, s.cost);
    }
}

// Dijkstra's search from the sound with a bucket queue: ways are whole numbers and no
// step costs more than diagonalCost, so diagonalCost + 1 buckets taken round-robin hold
// every pending way. Ways below frontier_ are final.
bool SoundPathField::grow(size_t budget) {
    if (complete_) return true;
    if (way_.empty()) startGrowing();
    const ptrdiff_t stride = columns_ + 2;
    const ptrdiff_t offsets[8] = {1,          -1,         stride,     -stride,
                                  stride + 1, -stride + 1, stride - 1, -stride - 1};
    for (; pending_ > 0 && frontier_ <= limit_; ++frontier_) {
        std::vector<int32_t>& bucket = buckets_[frontier_ % buckets_.size()];
        while (!bucket.empty()) {
            if (budget == 0) return false;
            const int32_t at = bucket.back();
            bucket.pop_back();
            --pending_;
            if (way_[at] != frontier_) continue;  // superseded by a shorter way
            --budget;
            for (int k = 0; k < 8; ++k) {
                const ptrdiff_t next = at + offsets[k];
                const int way = frontier_ + steps[k].cost;
                if (!open_[next] || way >= way_[next] || way > limit_) continue;
                way_[next] = static_cast<uint16_t>(way);
                buckets_[way % buckets_.size()].push_back(static_cast<int32_t>(next));
                ++pending_;
            }
        }
    }
    complete_ = true;
    open_ = std::vector<uint8_t>();
    buckets_ = std::vector<std::vector<int32_t>>();
    return true;
}

uint16_t SoundPathField::at(int column, int row) const {
    if (way_.empty() || column < left_ || row < top_ || column >= left_ + columns_ ||
        row >= top_ + rows_)
        return unreached;
    const uint16_t way = way_[index(column, row)];
    return complete_ || way < frontier_ ? way : unreached;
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

// The way from (column, row) to the sound, cell by cell, (column, row) first.
std::vector<int32_t> SoundPathField::wayFrom(int column, int row) const {
    std::vector<int32_t> way;
    do {
        way.push_back(row * grid_->width() + column);
    } while (nextCell(column, row));
    return way;
}

// Of the cells way[from..], the furthest along the way whose centre `viewer` sees, such
// that the next one it does not: found by galloping and halving, so a long stretch in
// view costs a few sight lines, not one per cell. way[from] counts as seen.
size_t SoundPathField::lastInView(FloorPoint viewer, const std::vector<int32_t>& way,
                                  size_t from) const {
    const int width = grid_->width();
    auto seen = [&](size_t k) {
        return grid_->clearLine(viewer, centre(way[k] % width, way[k] / width));
    };
    size_t lo = from, hi = way.size();
    for (size_t step = 1; lo + step < way.size(); step *= 2) {
        if (!seen(lo + step)) {
            hi = lo + step;
            break;
        }
        lo += step;
    }
    if (hi == way.size()) {
        if (lo + 1 == way.size()) return lo;
        if (seen(way.size() - 1)) return way.size() - 1;
        hi = way.size() - 1;
    }
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        (seen(mid) ? lo : hi) = mid;
    }
    return lo;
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
    const int c = grid.column(listener.x), r = grid.row(listener.z);
    if (at(c, r) == unreached) {
        const bool sameArea = grid.isOpen(c, r) &&
                              std::find(sourceAreas_.begin(), sourceAreas_.end(),
                                        grid.area(c, r)) != sourceAreas_.end();
        if (sameArea) return heard;  // a way exists, longer than the range (or not yet found)
        heard.kind = HeardSound::throughWall;
        heard.from = source_;
        heard.distance = between(listener, source_);
        return heard;
    }
    heard.kind = HeardSound::aroundCorners;
    const std::vector<int32_t> way = wayFrom(c, r);
    const int width = grid.width();
    auto point = [&](size_t k) { return centre(way[k] % width, way[k] / width); };
    size_t bendAt = lastInView(listener, way, 0);
    // Not even the first step's centre in view (the listener stands off the centre of
    // its cell, beside a wall's corner): the way starts with that step all the same.
    if (bendAt == 0 && way.size() > 1) bendAt = 1;
    const FloorPoint intoView = point(bendAt);
    // Heard along the first leg of the way: a point seen far across a room may lie off
    // it, toward a wall beside the listener.
    unsigned open = 0;
    for (int q = 0; q < 4; ++q) {
        const int next = at(c + quarterColumn[q], r + quarterRow[q]);
        if (next != unreached && next + sideCost == at(c, r)) open |= 1u << q;
    }
    heard.from = insideTheWay(listener, intoView, open);
    heard.beyond = wayLength(way[bendAt] % width, way[bendAt] / width);
    heard.distance = between(listener, intoView) + heard.beyond;
    // The bends: how far the way turns, in quarter turns, from the listener through each
    // point where it goes out of view to the sound. Counted by turning rather than by
    // points, so a corner passed in two smaller turns is one bend.
    const double quarterTurn = std::acos(0.0);
    double turning = 0;
    FloorPoint previous = listener, bend = intoView;
    for (int leg = 0; leg < 4 * soundPathMaxCorners; ++leg) {
        const bool seesSound = grid.clearLine(bend, source_);
        FloorPoint next = source_;
        if (!seesSound) {
            bendAt = std::max(bendAt + 1, lastInView(bend, way, bendAt));
            if (bendAt >= way.size()) bendAt = way.size() - 1;
            next = point(bendAt);
        }
        turning += turnBetween(previous, bend, next);
        if (seesSound || turning >= soundPathMaxCorners * quarterTurn) break;
        previous = bend;
        bend = next;
    }
    heard.corners = std::min<double>(soundPathMaxCorners, turning / quarterTurn);
    return heard;
}
