// What "where am I" says, in a small fixture maze: the maze's facts, in the phrases'
// sentence.
#include <gtest/gtest.h>

#include "common/console.h"
#include <cmath>

#include "maze/place_description.h"
#include "phrases/phrases.h"
#include "maze_test_support.h"
#include "support/paths.h"

namespace {

// The sentence for the place under (x, z), facing `facingDegrees` (NaN: not said).
std::string said(const Maze& maze, double x, double z, double facingDegrees = NAN) {
    const double angle = facingDegrees * M_PI / 180;
    return whereYouAre(describePlace(maze, Position{x, 0.25, z}), std::isnan(facingDegrees) ? nullptr : &angle);
}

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
        double facing;  // degrees from north; NaN: not said
        const char* expected;
    } cases[] = {
        {1.5, 3.5, NAN, "Open to the north and east. Pink room, column 2, row 4."},
        {1.5, 3.5, 90, "Open to the north and east. Pink room, column 2, row 4, facing east."},
        {2.5, 2.5, NAN, "Open to the north, south and west. No region, column 3, row 3."},
        {1.2, 1.9, NAN, "Open to the east and south. Pink room, column 2, row 2."},
        {4.5, 1.5, NAN, "Open to the south and west. Gold room, column 5, row 2."},
        {3.5, 3.5, -45, "Open to the east and west. Pink room, column 4, row 4, facing north-west."},
        {4.5, 2.5, NAN, "Open to the north and south. Gold room, column 5, row 3."},
    };
    for (const Case& c : cases) EXPECT_EQ(said(*loaded.maze, c.x, c.z, c.facing), c.expected) << c.x << ", " << c.z;
}

TEST(PlaceDescription, TheEdgeOfTheGridIsClosed) {
    // The grid's lookups clamp to the edge; beyond it must not count as open floor.
    Maze single;
    single.width = single.height = 1;
    single.allocateGrid(1, 1);
    single.cellAt(0, 0)->setType(' ');
    EXPECT_EQ(said(single, 0.5, 0.5), "No way open. No region, column 1, row 1.");
    Maze corridor;
    corridor.width = 3;
    corridor.height = 1;
    corridor.allocateGrid(3, 1);
    for (int c = 0; c < 3; ++c) corridor.cellAt(c, 0)->setType(' ');
    EXPECT_EQ(said(corridor, 0.5, 0.5), "Open to the east. No region, column 1, row 1.");
    EXPECT_EQ(said(corridor, 2.5, 0.5), "Open to the west. No region, column 3, row 1.");
}

}  // namespace
