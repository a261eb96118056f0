// Following the exit's beacon by ear in the shipped mazes: from every open cell, the
// direction the beacon is heard from should point along the first step of a shortest
// way to it. With paths on this holds in nearly every cell; in straight lines through
// the walls (paths off) it often points into a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hearing/maze_sound_paths.h"
#include "lib/console_capture.h"
#include "maze/maze_loader.h"
#include "maze/sound_paths.h"
#include "support/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr double pi = 3.14159265358979323846;

struct Share {
    int cells = 0;
    int pathsOn = 0;   // cells whose heard direction is within 45 degrees of a first step
    int pathsOff = 0;
    std::vector<std::string> missed;  // with paths on
};

// The beacon: the maze sound placed on an exit cell.
const MazeSound* beaconOf(const Maze& maze) {
    for (const MazeSound& sound : maze.sounds) {
        const MazeCell* cell = maze.cellAt(static_cast<int>(sound.position[0]),
                                           static_cast<int>(sound.position[2]));
        if (cell && cell->getType() == 'E') return &sound;
    }
    return nullptr;
}

double angleOf(double dx, double dz) { return std::atan2(dx, -dz); }

double apart(double a, double b) {
    double d = std::fabs(std::fmod(a - b, 2 * pi));
    return d > pi ? 2 * pi - d : d;
}

// Directions of the first steps of the shortest ways from (c, r) to the sound.
std::vector<double> firstSteps(const OpenGrid& grid, const SoundPathField& field, int c, int r) {
    std::vector<double> steps;
    const double here = field.wayLength(c, r);
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
            if ((dc == 0 && dr == 0) || !grid.isOpen(c + dc, r + dr)) continue;
            const double there = field.wayLength(c + dc, r + dr);
            const double step = (dc && dr) ? 99.0 / 70 : 1.0;
            if (there >= 0 && std::fabs(there + step - here) < 1e-6) steps.push_back(angleOf(dc, dr));
        }
    return steps;
}

bool within45(double heard, const std::vector<double>& steps) {
    for (double step : steps)
        if (apart(heard, step) <= pi / 4 + 1e-9) return true;
    return false;
}

Share measure(const Maze& maze, const MazeSound& beacon) {
    OpenGrid grid(maze);
    const FloorPoint source{beacon.position[0], beacon.position[2]};
    SoundPathField field(grid, source, audibleRange(beacon.volume));
    field.grow();
    Share share;
    for (int r = 0; r < grid.height(); ++r)
        for (int c = 0; c < grid.width(); ++c) {
            if (!grid.isOpen(c, r) || field.wayLength(c, r) <= 0) continue;
            const std::vector<double> steps = firstSteps(grid, field, c, r);
            if (steps.empty()) continue;  // beside a sound inside a wall: already there
            ++share.cells;
            const FloorPoint listener{c + 0.5, r + 0.5};
            const HeardSound heard = field.hear(grid, listener);
            const bool heardAtAll = heard.kind != HeardSound::outOfRange;
            if (heardAtAll &&
                within45(angleOf(heard.from.x - listener.x, heard.from.z - listener.z), steps))
                ++share.pathsOn;
            else
                share.missed.push_back("(" + std::to_string(c) + ", " + std::to_string(r) + ")");
            if (within45(angleOf(source.x - listener.x, source.z - listener.z), steps)) ++share.pathsOff;
        }
    return share;
}

}  // namespace

TEST(BeaconDirection, HeardAlongTheFirstStepOfAShortestWayInNearlyEveryCell) {
    int mazes = 0;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(testsupport::sourceDir() + "/base/mazes"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::unique_ptr<Maze> maze;
        captureConsole([&] { maze = mazeFromHostFile(file.string().c_str()); });
        const MazeSound* beacon = beaconOf(*maze);
        ASSERT_NE(beacon, nullptr) << "every shipped maze has a beacon on its exit";
        const Share share = measure(*maze, *beacon);
        ++mazes;
        std::printf("%-26s %4d cells: paths on %5.1f%%, paths off %5.1f%%\n",
                    file.filename().string().c_str(), share.cells,
                    100.0 * share.pathsOn / share.cells, 100.0 * share.pathsOff / share.cells);
        std::string missed;
        for (const std::string& cell : share.missed) missed += " " + cell;
        if (!missed.empty()) std::printf("  heard off the way at%s\n", missed.c_str());
        EXPECT_GE(share.pathsOn, 0.95 * share.cells) << "heard off the way at" << missed;
        captureConsole([&] { maze.reset(); });
    }
    EXPECT_GE(mazes, 6);
}
