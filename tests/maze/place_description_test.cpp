// What "where am I" says, in a small fixture maze.
#include <gtest/gtest.h>

#include "common/console.h"
#include "maze/place_description.h"
#include "maze_test_support.h"
#include "support/paths.h"

namespace {

// Columns and rows are numbered from 1 at the north-west corner; column 2, row 2 is a
// cell of no region; the exit counts as open.
const char* const rooms =
    "VELDOV.2\n"
    "6 5\n"
    "XXXXXX\n"
    "X    X\n"
    "X  X X\n"
    "XS  EX\n"
    "XXXXXX\n"
    "1.0\n"
    "2\n"
    "1 16711935 Pink room\n"
    "2 65535 Gold room\n"
    "0 0 0 0 0 0\n"
    "0 1 1 2 2 0\n"
    "0 1 0 0 2 0\n"
    "0 1 1 1 1 0\n"
    "0 0 0 0 0 0\n"
    "0\n"
    "\n"
    "Rooms.\n";

TEST(PlaceDescription, RegionColumnRowAndOpenWays) {
    mazetest::MazeFolder folder;
    ConsoleCapture quiet;
    mazetest::LoadedMaze loaded = folder.load(rooms);
    ASSERT_EQ(loaded.maze->getWidth(), 6);
    struct Case {
        double x, z;
        const char* facing;
        const char* expected;
    } cases[] = {
        {1.5, 3.5, nullptr, "Pink room, column 2, row 4. Open to the north and east."},
        {1.5, 3.5, "east", "Pink room, column 2, row 4, facing east. Open to the north and east."},
        {2.5, 2.5, nullptr, "No region, column 3, row 3. Open to the north, south and west."},
        {1.2, 1.9, nullptr, "Pink room, column 2, row 2. Open to the east and south."},
        {4.5, 1.5, nullptr, "Gold room, column 5, row 2. Open to the south and west."},
        {3.5, 3.5, "north-west", "Pink room, column 4, row 4, facing north-west. Open to the east and west."},
        {4.5, 2.5, nullptr, "Gold room, column 5, row 3. Open to the north and south."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describePlace(*loaded.maze, Position{c.x, 0.25, c.z}, c.facing), c.expected)
            << c.x << ", " << c.z;
}

TEST(PlaceDescription, TheEdgeOfTheGridIsClosed) {
    // The grid's lookups clamp to the edge; beyond it must not count as open floor.
    Maze single;
    single.width = single.height = 1;
    single.allocateGrid(1, 1);
    single.cellAt(0, 0)->setType(' ');
    EXPECT_EQ(describePlace(single, Position{0.5, 0.25, 0.5}, nullptr),
              "No region, column 1, row 1. No way open.");
    Maze corridor;
    corridor.width = 3;
    corridor.height = 1;
    corridor.allocateGrid(3, 1);
    for (int c = 0; c < 3; ++c) corridor.cellAt(c, 0)->setType(' ');
    EXPECT_EQ(describePlace(corridor, Position{0.5, 0.25, 0.5}, nullptr),
              "No region, column 1, row 1. Open to the east.");
    EXPECT_EQ(describePlace(corridor, Position{2.5, 0.25, 0.5}, nullptr),
              "No region, column 3, row 1. Open to the west.");
}

}  // namespace
