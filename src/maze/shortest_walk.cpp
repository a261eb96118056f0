#include "maze/shortest_walk.h"

#include <cstdint>
#include <vector>

#include "maze/maze.h"

int shortestWalkToExit(const Maze& maze) {
    const int width = maze.getWidth(), height = maze.getHeight();
    if (width <= 0 || height <= 0 || maze.cells.empty()) return -1;
    const FloorPoint start = maze.startPosition();
    const int startColumn = static_cast<int>(start.x), startRow = static_cast<int>(start.z);
    if (startColumn < 0 || startRow < 0 || startColumn >= width || startRow >= height) return -1;
    const auto index = [width](int column, int row) { return static_cast<size_t>(row) * width + column; };

    // Dial's search: steps cost 1 or 2, so three buckets of cells by their distance
    // modulo 3 hold everything still to settle.
    std::vector<int32_t> distance(static_cast<size_t>(width) * height, -1);
    std::vector<std::vector<int32_t>> buckets(3);
    distance[index(startColumn, startRow)] = 0;
    buckets[0].push_back(static_cast<int32_t>(index(startColumn, startRow)));
    size_t pending = 1;
    for (int d = 0; pending > 0; ++d) {
        std::vector<int32_t> now;
        now.swap(buckets[d % 3]);
        pending -= now.size();
        for (const int32_t at : now) {
            if (distance[static_cast<size_t>(at)] != d) continue;  // settled nearer already
            const int column = at % width, row = at / width;
            if (maze.cellAt(column, row)->traits().exit) return d;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int c = column + dc, r = row + dr;
                    if ((dc == 0 && dr == 0) || c < 0 || r < 0 || c >= width || r >= height) continue;
                    if (!maze.cellAt(c, r)->traits().walkable) continue;
                    const int next = d + (dc != 0 && dr != 0 ? 2 : 1);
                    int32_t& known = distance[index(c, r)];
                    if (known >= 0 && known <= next) continue;
                    known = next;
                    buckets[next % 3].push_back(static_cast<int32_t>(index(c, r)));
                    ++pending;
                }
            }
        }
    }
    return -1;
}
