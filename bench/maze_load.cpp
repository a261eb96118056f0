// Load time of a large maze file: 1000 by 1000 cells with walls, 20 regions, a region
// grid and 100 placed sounds, through the real loader (the sounds are created on the
// real backend with no device set up, so no sound file is decoded: this is the
// loader's own cost). The maze's deletion is timed too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "support/big_maze.h"
#include "support/paths.h"

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    testsupport::TempDir dir;
    std::string content = testsupport::bigMazeFile();
    std::string path = dir.write("big.maze", content);
    std::vector<double> loads, deletions;
    size_t cells = 0, regions = 0, sounds = 0;
    for (int run = 0; run < 5; ++run) {
        ConsoleCapture quiet;
        auto start = std::chrono::steady_clock::now();
        Maze* maze = mazeFromHostFile(path.c_str()).release();
        loads.push_back(millisecondsSince(start));
        cells = maze->cells.size();
        regions = maze->regions.size();
        sounds = maze->sounds.size();
        start = std::chrono::steady_clock::now();
        delete maze;
        deletions.push_back(millisecondsSince(start));
    }
    std::sort(loads.begin(), loads.end());
    std::sort(deletions.begin(), deletions.end());
    std::printf("maze load: %.1f MB file, %zu cells, %zu regions, %zu sounds\n",
                content.size() / 1e6, cells, regions, sounds);
    std::printf("  load   (5 runs): best %.1f ms, median %.1f ms\n", loads[0], loads[2]);
    std::printf("  delete (5 runs): best %.1f ms, median %.1f ms\n", deletions[0], deletions[2]);
    return 0;
}
