// Following the exit's beacon by ear: from every open cell, the direction the beacon is
// heard from points along the first leg of a way the walker can walk to it, at least 15
// degrees inside the open way and never on the line between the way and a wall. The
// walker's ways are its side steps (one arrow key at a time); a first step of a shortest
// such way opens the quarter of the compass around it, and the heard direction has to lie
// that far inside the quarters so opened. Measured with the cell centres as listeners in
// every shipped maze and in 200 mazes made by veldo-generate's generator, and beside it
// the same measure for sounds heard in a straight line through the walls (paths off).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hearing/maze_sound_paths.h"
#include "lib/console_capture.h"
#include "maze/maze_generate.h"
#include "maze/maze_loader.h"
#include "maze/sound_paths.h"
#include "support/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double insideAtLeast = 15.0;  // degrees

// North, east, south, west: quarter q of the compass is centred on q * 90 degrees.
const int quarterColumn[4] = {0, 1, 0, -1};
const int quarterRow[4] = {-1, 0, 1, 0};

double degreesOf(double dx, double dz) { return std::atan2(dx, -dz) * 180.0 / pi; }

// How far inside the quarters marked in `open` (bit q for quarter q) a compass direction
// lies, in degrees: the distance to the nearest edge between an open and a closed
// quarter, negative when the direction lies in a closed one.
double insideBy(double degrees, unsigned open) {
    if (open == 0xF) return 180.0;
    const double turned = std::fmod(std::fmod(degrees, 360.0) + 360.0 + 45.0, 360.0);
    const int quarter = static_cast<int>(turned / 90.0) % 4;
    double nearest = 180.0;
    for (int q = 0; q < 4; ++q) {
        const bool here = (open >> q) & 1, next = (open >> ((q + 1) % 4)) & 1;
        if (here == next) continue;
        const double edge = q * 90.0 + 45.0;
        double apart = std::fabs(std::fmod(degrees - edge, 360.0));
        if (apart > 180.0) apart = 360.0 - apart;
        nearest = std::min(nearest, apart);
    }
    return (open >> quarter) & 1 ? nearest : -nearest;
}

// Side steps from every open cell to the sound's cell (or, for a sound inside a wall, to
// the open cells beside it, one step from it); -1 where no way of side steps leads.
std::vector<int> sideStepsTo(const OpenGrid& grid, FloorPoint source) {
    std::vector<int> steps(static_cast<size_t>(grid.width()) * grid.height(), -1);
    std::deque<std::pair<int, int>> pending;
    const int sc = grid.column(source.x), sr = grid.row(source.z);
    auto reach = [&](int c, int r, int count) {
        if (!grid.isOpen(c, r) || steps[static_cast<size_t>(r) * grid.width() + c] >= 0) return;
        steps[static_cast<size_t>(r) * grid.width() + c] = count;
        pending.emplace_back(c, r);
    };
    if (grid.isOpen(sc, sr)) {
        reach(sc, sr, 0);
    } else {
        for (int q = 0; q < 4; ++q) reach(sc + quarterColumn[q], sr + quarterRow[q], 1);
    }
    while (!pending.empty()) {
        const auto [c, r] = pending.front();
        pending.pop_front();
        for (int q = 0; q < 4; ++q)
            reach(c + quarterColumn[q], r + quarterRow[q], steps[static_cast<size_t>(r) * grid.width() + c] + 1);
    }
    return steps;
}

struct Tally {
    int cells = 0;
    int beyond = 0;    // cells whose way is longer than the beacon's range: not heard at all
    int pathsOn = 0;   // heard at least insideAtLeast inside the open way
    int pathsOff = 0;  // the same for the sound's true direction
    double worst = 180.0;
    std::vector<std::string> missed;  // with paths on
};

void measure(const Maze& maze, const MazeSound& beacon, Tally& tally) {
    const OpenGrid grid(maze);
    const FloorPoint source{beacon.position[0], beacon.position[2]};
    SoundPathField field(grid, source, audibleRange(beacon.volume));
    field.grow();
    const std::vector<int> steps = sideStepsTo(grid, source);
    const double range = audibleRange(beacon.volume);
    const auto stepsAt = [&](int c, int r) {
        return grid.isOpen(c, r) ? steps[static_cast<size_t>(r) * grid.width() + c] : -1;
    };
    for (int r = 0; r < grid.height(); ++r)
        for (int c = 0; c < grid.width(); ++c) {
            const int here = stepsAt(c, r);
            if (here <= 0) continue;  // no way, or at the sound already
            if (here > range) {
                ++tally.beyond;
                continue;
            }
            unsigned open = 0;
            for (int q = 0; q < 4; ++q)
                if (stepsAt(c + quarterColumn[q], r + quarterRow[q]) == here - 1) open |= 1u << q;
            if (open == 0) continue;  // beside a sound inside a wall: already there
            ++tally.cells;
            const FloorPoint listener{c + 0.5, r + 0.5};
            if (insideBy(degreesOf(source.x - listener.x, source.z - listener.z), open) >= insideAtLeast)
                ++tally.pathsOff;
            const HeardSound heard = field.hear(grid, listener);
            double inside = -180.0;
            if (heard.kind != HeardSound::outOfRange)
                inside = insideBy(degreesOf(heard.from.x - listener.x, heard.from.z - listener.z), open);
            tally.worst = std::min(tally.worst, inside);
            if (inside >= insideAtLeast - 1e-9)
                ++tally.pathsOn;
            else
                tally.missed.push_back("(" + std::to_string(c) + ", " + std::to_string(r) + ") " +
                                       std::to_string(inside).substr(0, 5));
        }
}

// The beacon: the maze sound placed on an exit cell.
const MazeSound* beaconOf(const Maze& maze) {
    for (const MazeSound& sound : maze.sounds) {
        const MazeCell* cell = maze.cellAt(static_cast<int>(sound.position[0]), static_cast<int>(sound.position[2]));
        if (cell && cell->getType() == 'E') return &sound;
    }
    return nullptr;
}

void printRow(const std::string& name, int mazes, const Tally& tally) {
    std::printf("%-28s %4d %6d %6d   %5.1f%%  %6.1f   %5.1f%%\n", name.c_str(), mazes, tally.cells, tally.beyond,
                100.0 * tally.pathsOn / tally.cells, tally.worst, 100.0 * tally.pathsOff / tally.cells);
}

void printHeading() {
    std::printf("%-28s %4s %6s %6s   %-15s   %s\n", "maze", "n", "cells", "beyond", "paths on (worst)", "paths off");
}

// Every cell heard inside the way; the cells that are not are named.
void expectEveryCell(const Tally& tally) {
    std::string missed;
    for (const std::string& cell : tally.missed) missed += " " + cell;
    EXPECT_EQ(tally.pathsOn, tally.cells) << "heard less than " << insideAtLeast << " degrees inside the way at" << missed;
}

}  // namespace

TEST(BeaconDirection, TheMeasureTellsTheWayFromTheLineBetweenItAndAWall) {
    const unsigned north = 1, east = 2, south = 4, west = 8;
    struct Case {
        double degrees;
        unsigned open;
        double inside;
    } cases[] = {
        {180, south, 45},        // straight along the only way
        {225, south, 0},         // south-west with the way south and a wall west: the tie
        {200, south, 25},
        {160, south, 25},
        {45, north | east, 90},  // between two open ways
        {300, north, -15},       // in a closed quarter
        {10, north | east | south | west, 180},
        {-80, west | north, 55},
    };
    for (const Case& c : cases) EXPECT_NEAR(insideBy(c.degrees, c.open), c.inside, 1e-9) << c.degrees << " " << c.open;
}

TEST(BeaconDirection, HeardInsideTheWalkersWayFromEveryCellOfTheShippedMazes) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(testsupport::sourceDir() + "/base/mazes")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 6u);
    printHeading();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::unique_ptr<Maze> maze;
        captureConsole([&] { maze = mazeFromHostFile(file.string().c_str()); });
        const MazeSound* beacon = beaconOf(*maze);
        ASSERT_NE(beacon, nullptr) << "every shipped maze has a beacon on its exit";
        Tally tally;
        measure(*maze, *beacon, tally);
        printRow(file.filename().string(), 1, tally);
        expectEveryCell(tally);
        captureConsole([&] { maze.reset(); });
    }
}

TEST(BeaconDirection, HeardInsideTheWalkersWayFromEveryCellOfGeneratedMazes) {
    // 200 mazes in four sizes, 50 seeds each.
    struct Size {
        int width, height;
    } sizes[] = {{9, 7}, {21, 15}, {33, 25}, {61, 45}};
    printHeading();
    for (const Size& size : sizes) {
        Tally tally;
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", seed " + std::to_string(seed));
            auto maze = std::make_unique<Maze>();
            MazeLoadResult loaded;
            captureConsole([&] { loaded = loadMazeText(*maze, generateMaze(size.width, size.height, seed), "generated"); });
            ASSERT_TRUE(loaded.loaded());
            const MazeSound* beacon = beaconOf(*maze);
            ASSERT_NE(beacon, nullptr);
            Tally one;
            measure(*maze, *beacon, one);
            expectEveryCell(one);
            tally.cells += one.cells;
            tally.pathsOn += one.pathsOn;
            tally.pathsOff += one.pathsOff;
            tally.worst = std::min(tally.worst, one.worst);
            tally.beyond += one.beyond;
            captureConsole([&] { maze.reset(); });
        }
        printRow("generated " + std::to_string(size.width) + " x " + std::to_string(size.height), 50, tally);
    }
}
