// Queries on a built maze: clamped lookups, walkability, start and regions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maze/maze.h"
#include "maze_test_support.h"

TEST(MazeCells, NewGridIsOpenFloorInRegionZero) {
    Maze maze;
    maze.width = 3;
    maze.height = 2;
    maze.allocateGrid(3, 2);
    ASSERT_EQ(maze.cells.size(), 6u);
    for (const MazeCell& cell : maze.cells) {
        EXPECT_EQ(cell.getType(), ' ');
        EXPECT_EQ(cell.getRegion(), 0);
    }
    // Row-major: column i of row j is element j * width + i.
    maze.cellAt(2, 1)->setType('E');
    EXPECT_EQ(maze.cells[1 * 3 + 2].getType(), 'E');
}

TEST(MazeCells, ClampingTable) {
    Maze maze;
    mazetest::buildGrid(maze, {"ABCDE", "FGHIJ", "KLMNO"});
    struct Case {
        int column, row;
        char type;
    } cases[] = {{0, 0, 'A'},  {4, 2, 'O'},   {-1, 1, 'F'}, {-100, -100, 'A'},
                 {5, 0, 'E'},  {99, 99, 'O'}, {2, 3, 'M'},  {2, -7, 'C'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        ASSERT_NE(maze.cellAt(c.column, c.row), nullptr);
        EXPECT_EQ(maze.cellAt(c.column, c.row)->getType(), c.type);
    }
}

TEST(MazeCells, WalkableOnlyForSpaceStartAndExit) {
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        EXPECT_EQ(isWalkableType(c), c == ' ' || c == 'S' || c == 'E') << b;
    }
}

TEST(MazeQueries, PointsMapToCellsByTruncationAndClamping) {
    Maze maze;
    mazetest::buildGrid(maze, {"XXXX", "X  E", "S  X", "XsXe"});
    struct Case {
        double x, z;
        bool walkable, exit, start;
    } cases[] = {
        {-0.3, 2.7, true, false, true},   // cell (0, 2)
        {-5, 2.7, true, false, true},     // clamped to the same cell
        {0.99, 2.01, true, false, true},
        {1.0, 2.0, true, false, false},   // cell (1, 2)
        {3.5, 1.5, true, true, false},    // the exit
        {4 + 3, 1.2, true, true, false},  // beyond the right edge: column 3
        {1.5, 3.5, false, false, false},  // "s" is not a start
        {3.5, 3.5, false, false, false},  // "e" is not an exit
        {2.5, -0.1, false, false, false}, // above the top row: row 0 (walls)
        {1e300, 1e300, false, false, false},
        {-1e300, 2.5, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        EXPECT_EQ(maze.isWalkable(FloorPoint{c.x, c.z}), c.walkable);
        // Height is ignored.
        for (double y : {0.0, 0.25, -40.0}) {
            EXPECT_EQ(maze.isExit(Position{c.x, y, c.z}), c.exit);
            EXPECT_EQ(maze.isStart(Position{c.x, y, c.z}), c.start);
        }
    }
}

TEST(MazeQueries, StartPositionScansColumnByColumn) {
    Maze maze;
    mazetest::buildGrid(maze, {"XXXS", "X  X", "X  X", "X  X", "X  X", "XS X"});
    FloorPoint start = maze.startPosition();
    EXPECT_EQ(start.x, 1.5);
    EXPECT_EQ(start.z, 5.5);

    Maze sameColumn;
    mazetest::buildGrid(sameColumn, {"XXX", "X X", "XSX", "XSX"});
    EXPECT_EQ(sameColumn.startPosition().z, 2.5);
}

TEST(MazeQueries, StartPositionWithoutStartIsCellOneOne) {
    Maze maze;
    mazetest::buildGrid(maze, {"XXX", "XXX", "XXE"});
    FloorPoint start = maze.startPosition();
    EXPECT_EQ(start.x, 1.5);
    EXPECT_EQ(start.z, 1.5);
}

TEST(MazeQueries, RegionAtTakesTheFirstMatchInFileOrder) {
    Maze maze;
    mazetest::buildGrid(maze, {"   ", "   "});
    maze.cellAt(0, 0)->setRegion(4);
    maze.cellAt(1, 0)->setRegion(5);
    maze.cellAt(2, 1)->setRegion(9);
    maze.regions.push_back(std::make_unique<MazeRegion>(5, 0xFF, "Five"));
    maze.regions.push_back(std::make_unique<MazeRegion>(4, 0xFF00, "First four"));
    maze.regions.push_back(std::make_unique<MazeRegion>(4, 0xFF0000, "Second four"));

    ASSERT_NE(maze.regionAt(0, 0), nullptr);
    EXPECT_EQ(maze.regionAt(0, 0)->name, "First four");
    EXPECT_EQ(maze.regionAt(1, 0)->name, "Five");
    EXPECT_EQ(maze.regionAt(-3, -3)->name, "First four");  // clamped
    EXPECT_EQ(maze.regionAt(2, 1), nullptr);               // 9 has no region
    EXPECT_EQ(maze.regionAt(0, 1), nullptr);               // 0 has none either
    EXPECT_EQ(maze.regionAtPosition(Position{1.9, 7, 0.2})->name, "Five");
    EXPECT_EQ(maze.regionAtPosition(Position{-0.5, 0, 0.99})->name, "First four");
    EXPECT_EQ(maze.regionAtPosition(Position{30, 0, 30}), nullptr);
}

TEST(MazeQueries, EmptyGridAnswersAsAWall) {
    // Also a maze whose width or height alone is set, as a failed load can leave.
    for (auto size : {std::pair<int, int>{0, 0}, {3, 0}, {0, 4}}) {
        Maze maze;
        maze.width = size.first;
        maze.height = size.second;
        maze.allocateGrid(maze.width, maze.height);
        maze.regions.push_back(std::make_unique<MazeRegion>(0, 0, "Region zero"));
        EXPECT_TRUE(maze.cells.empty());
        EXPECT_EQ(maze.cellAt(0, 0), nullptr);
        EXPECT_EQ(maze.cellAt(1, 1), nullptr);
        EXPECT_FALSE(maze.isWalkable(FloorPoint{1.5, 1.5}));
        EXPECT_FALSE(maze.isExit(Position{0.5, 0, 0.5}));
        EXPECT_FALSE(maze.isStart(Position{1.5, 0, 1.5}));
        EXPECT_EQ(maze.regionAt(0, 0), nullptr);
        EXPECT_EQ(maze.regionAtPosition(Position{0.5, 0, 0.5}), nullptr);
        EXPECT_EQ(maze.startPosition().x, 1.5);
        EXPECT_EQ(maze.startPosition().z, 1.5);
    }
}
