// Load time of a large maze file: 1000 by 1000 cells with walls, 20 regions, a region
// grid and 100 placed sounds, through the real loader (the sounds are created on the
// real backend with no device set up, so no sound file is decoded: this is the
// loader's own cost). The maze's deletion is timed too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "support/paths.h"

namespace {

constexpr int side = 1000;
constexpr int regionCount = 20;
constexpr int soundCount = 100;

std::string bigMazeFile() {
    std::string text = "VELDOV.2\n" + std::to_string(side) + " " + std::to_string(side) + "\n";
    for (int j = 0; j < side; ++j) {
        std::string row(side, ' ');
        for (int i = 0; i < side; ++i)
            if (j == 0 || i == 0 || j == side - 1 || i == side - 1 || (i % 4 == 0 && j % 7 != 3))
                row[i] = 'X';
        if (j == 1) row[1] = 'S';
        if (j == side - 2) row[side - 2] = 'E';
        text += row + "\n";
    }
    text += "1.0\n" + std::to_string(regionCount) + "\n";
    for (int r = 0; r < regionCount; ++r)
        text += std::to_string(r + 1) + " " + std::to_string(r * 12345) + " Region number " +
                std::to_string(r + 1) + "\n";
    for (int j = 0; j < side; ++j) {
        std::string row;
        for (int i = 0; i < side; ++i) {
            if (i) row += ' ';
            row += std::to_string(1 + (i / 50 + j / 50) % regionCount);
        }
        text += row + "\n";
    }
    text += std::to_string(soundCount) + "\n";
    for (int s = 0; s < soundCount; ++s) {
        text += "1 0 " + std::to_string(10 * s + 2.5) + " " + std::to_string(9 * s + 3.5) +
                " 0.5 1 Sound " + std::to_string(s) + "\n";
        text += "128 0 0 sounds\\water.wav\n";
    }
    text += "\nA very large maze.\n";
    return text;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    testsupport::TempDir dir;
    std::string content = bigMazeFile();
    std::string path = dir.write("big.maze", content);
    std::vector<double> loads, deletions;
    size_t cells = 0, regions = 0, sounds = 0;
    for (int run = 0; run < 5; ++run) {
        testsupport::StdoutCapture quiet;
        auto start = std::chrono::steady_clock::now();
        Maze* maze = new Maze(path.c_str());
        loads.push_back(millisecondsSince(start));
        cells = maze->cells.size();
        regions = maze->regions.size();
        sounds = maze->soundEntities.size();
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
