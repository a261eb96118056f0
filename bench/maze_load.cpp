// Load time of a large maze file: 1000 by 1000 cells with walls, 20 regions, a region
// grid and 100 placed sounds, through the real loader (the sounds are created on the
// real backend with no device set up, so no sound file is decoded: this is the
// loader's own cost). The maze's deletion is timed too, and beside the game's load the
// authoring tools' work on the same file: the load that maps where each part stands,
// the writer, and a save through a file beside it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_file_map.h"
#include "maze/maze_loader.h"
#include "maze/maze_writer.h"
#include "support/big_maze.h"
#include "support/paths.h"

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Best and median of five runs of `work`, in milliseconds.
void report(const char* what, const std::function<void()>& work) {
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        runs.push_back(millisecondsSince(start));
    }
    std::sort(runs.begin(), runs.end());
    std::printf("  %-22s (5 runs): best %.1f ms, median %.1f ms\n", what, runs[0], runs[2]);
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

    ConsoleCapture quiet;
    report("load, mapped", [&] {
        Maze maze;
        MazeFileMap map;
        loadMazeHostFile(maze, path.c_str(), &map);
    });
    Maze maze;
    loadMazeHostFile(maze, path.c_str());
    std::string written;
    report("write", [&] { written = writeMaze(maze); });
    report("save", [&] { saveMazeText(written, dir.file("saved.maze").c_str()); });
    std::printf("  written: %.1f MB\n", written.size() / 1e6);
    return 0;
}
