// Sound paths on the grid: exact line of sight, the lengths of the walkable ways from a
// sound in the walker's steps, and where a listener hears the sound from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/tuning.h"
#include "maze/sound_paths.h"
#include "maze_test_support.h"

namespace {

std::string text(FloorPoint p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
}

// A corridor east along row 1, turning south at column 6 down to row 5; a second
// bend at row 5 turns west to column 3. Cell (1, 7) is a closed room.
const std::vector<std::string> bends = {
    "XXXXXXXX",
    "X      X",
    "XXXXXX X",
    "XXXXXX X",
    "XXXXXX X",
    "XXX    X",
    "XXXXXXXX",
    "X XXXXXX",
    "XXXXXXXX",
};

}  // namespace

TEST(SoundPathsLine, ClearLineTable) {
    Maze maze;
    mazetest::buildGrid(maze, {
                    "XXXXXX",
                    "X    X",
                    "X X  X",
                    "X  X X",
                    "XXXXXX",
                });
    OpenGrid grid(maze);
    struct Case {
        FloorPoint a, b;
        bool clear;
        const char* what;
    } cases[] = {
        {{1.5, 1.5}, {4.5, 1.5}, true, "along an open row"},
        {{1.5, 2.5}, {3.5, 2.5}, false, "through the wall at (2, 2)"},
        {{1.5, 3.5}, {4.5, 3.5}, false, "through the wall at (3, 3)"},
        {{1.5, 1.5}, {4.5, 4.5}, false, "along the diagonal through the walls (2, 2), (3, 3)"},
        // Through the point where four cells meet: only where both cells beside it are
        // open. (2, 2) and (3, 3) touch at (3, 3); the line from (2.5, 3.5) to (3.5, 2.5)
        // passes exactly through that corner.
        {{3.5, 1.5}, {4.5, 2.5}, true, "through a corner among four open cells"},
        {{2.5, 1.5}, {1.5, 2.5}, false, "touching the corner of the wall at (2, 2)"},
        {{2.5, 3.5}, {3.5, 2.5}, false, "between two walls touching at a corner"},
        {{2.4, 3.5}, {3.5, 2.5}, false, "just beside that corner, clipping (2, 2)"},
        {{1.5, 1.5}, {2.5, 2.5}, true, "to a sound inside a wall: its own cell does not block"},
        {{2.5, 2.5}, {1.5, 1.5}, false, "from inside a wall"},
        {{4.5, 1.2}, {4.5, 3.8}, true, "straight down an open column"},
        {{1.5, 1.5}, {1.5, 1.5}, true, "a point sees itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(grid.clearLine(c.a, c.b), c.clear);
    }
}

TEST(SoundPathsField, WayLengthsCountTheWalkersSteps) {
    Maze maze;
    mazetest::buildGrid(maze, bends);
    OpenGrid grid(maze);
    SoundPathField field(grid, {1.5, 1.5}, 100);
    field.grow();
    EXPECT_DOUBLE_EQ(field.wayLength(1, 1), 0);
    EXPECT_DOUBLE_EQ(field.wayLength(6, 1), 5);
    // Around the corners in side steps, as a walker walks them: a diagonal step past a
    // wall's corner would be no shorter.
    EXPECT_DOUBLE_EQ(field.wayLength(6, 2), 6);
    EXPECT_DOUBLE_EQ(field.wayLength(5, 5), 10);
    EXPECT_DOUBLE_EQ(field.wayLength(3, 5), 12);
    EXPECT_LT(field.wayLength(0, 0), 0) << "a wall has no way";
    EXPECT_LT(field.wayLength(1, 7), 0) << "a closed room has no way";

    SoundPathField near(grid, {1.5, 1.5}, 4.5);

    near.grow();
    EXPECT_DOUBLE_EQ(near.wayLength(5, 1), 4);
    EXPECT_LT(near.wayLength(6, 1), 0) << "beyond the range";
}

TEST(SoundPathsField, GrownALittleAtATimeNearestCellsFirstToTheSameWays) {
    Maze maze;
    mazetest::buildGrid(maze, bends);
    OpenGrid grid(maze);
    SoundPathField whole(grid, {1.5, 1.5}, 100);
    EXPECT_LT(whole.wayLength(1, 1), 0) << "nothing searched before grow()";
    EXPECT_TRUE(whole.grow());
    SoundPathField stepwise(grid, {1.5, 1.5}, 100);
    int rounds = 0;
    while (!stepwise.grow(3)) {
        ++rounds;
        // What is settled is final; the far end of the way is not reached yet.
        EXPECT_DOUBLE_EQ(stepwise.wayLength(1, 1), 0);
        if (rounds == 1) {
            EXPECT_LT(stepwise.wayLength(3, 5), 0);
            EXPECT_EQ(stepwise.hear(grid, {3.5, 5.5}).kind, HeardSound::outOfRange);
        }
    }
    EXPECT_GE(rounds, 4);  // 16 open cells, 3 a round
    for (int r = 0; r < maze.getHeight(); ++r)
        for (int c = 0; c < maze.getWidth(); ++c)
            EXPECT_DOUBLE_EQ(stepwise.wayLength(c, r), whole.wayLength(c, r)) << c << "," << r;
}

TEST(SoundPathsField, SoundInsideAWallIsReachedFromTheCellsAroundIt) {
    Maze maze;
    mazetest::buildGrid(maze, bends);
    OpenGrid grid(maze);
    SoundPathField field(grid, {3.5, 2.5}, 100);  // in the wall below the corridor
    field.grow();
    EXPECT_DOUBLE_EQ(field.wayLength(3, 1), 1);
    EXPECT_DOUBLE_EQ(field.wayLength(2, 1), 2);
    EXPECT_DOUBLE_EQ(field.wayLength(6, 1), 4);
    HeardSound heard = field.hear(grid, {3.5, 1.5});
    EXPECT_EQ(heard.kind, HeardSound::inView);
}

TEST(SoundPathsHear, InViewAroundCornersThroughWallAndOutOfRange) {
    Maze maze;
    mazetest::buildGrid(maze, bends);
    OpenGrid grid(maze);
    const FloorPoint sound{6.5, 4.5};  // in the south-going leg
    SoundPathField field(grid, sound, 100);
    field.grow();

    HeardSound seen = field.hear(grid, {6.5, 1.5});
    EXPECT_EQ(seen.kind, HeardSound::inView);
    EXPECT_DOUBLE_EQ(seen.distance, 3);
    EXPECT_DOUBLE_EQ(seen.from.x, 6.5);
    EXPECT_DOUBLE_EQ(seen.from.z, 4.5);

    // From the west end of the corridor the way goes out of view where it turns, at
    // (6, 1); the sound is heard from there, straight along the corridor, at the way's
    // length, and the way turns by one right angle.
    HeardSound around = field.hear(grid, {1.5, 1.5});
    EXPECT_EQ(around.kind, HeardSound::aroundCorners) << text(around.from);
    EXPECT_NEAR(around.corners, 1, 1e-9);
    EXPECT_DOUBLE_EQ(around.from.x, 6.5);
    EXPECT_DOUBLE_EQ(around.from.z, 1.5);
    EXPECT_DOUBLE_EQ(around.distance, 8);
    EXPECT_DOUBLE_EQ(around.beyond, 3);

    // Two bends: from the west end of row 5 the way runs east, then north, then west.
    SoundPathField far(grid, {1.5, 1.5}, 100);
    far.grow();
    HeardSound twice = far.hear(grid, {3.5, 5.5});
    EXPECT_EQ(twice.kind, HeardSound::aroundCorners);
    EXPECT_NEAR(twice.corners, 2, 1e-9);
    EXPECT_DOUBLE_EQ(twice.from.x, 6.5) << text(twice.from);  // the east end of row 5
    EXPECT_DOUBLE_EQ(twice.from.z, 5.5);
    EXPECT_NEAR(twice.distance, far.wayLength(3, 5), 1e-3);

    SoundPathField closed(grid, {1.5, 7.5}, 100);

    closed.grow();
    HeardSound wall = closed.hear(grid, {3.5, 5.5});
    EXPECT_EQ(wall.kind, HeardSound::throughWall);
    EXPECT_DOUBLE_EQ(wall.from.x, 1.5);
    EXPECT_DOUBLE_EQ(wall.from.z, 7.5);
    EXPECT_NEAR(wall.distance, std::sqrt(8.0), 1e-9);

    SoundPathField small(grid, sound, 4);

    small.grow();
    EXPECT_EQ(small.hear(grid, {1.5, 1.5}).kind, HeardSound::outOfRange);
    EXPECT_EQ(small.hear(grid, {5.5, 1.5}).kind, HeardSound::aroundCorners);
}

TEST(SoundPathsHear, ThroughAGapBetweenTwoWallsHeardFromTheCellBeyondIt) {
    // (1, 1) and (2, 2) touch only at a corner, between two walls: the walker passes
    // diagonally (a step as long as two), though nothing is seen through the gap.
    Maze maze;
    mazetest::buildGrid(maze, {
                    "XXXXX",
                    "X XXX",
                    "XX  X",
                    "XXXXX",
                });
    OpenGrid grid(maze);
    SoundPathField field(grid, {3.5, 2.5}, 100);
    field.grow();
    EXPECT_DOUBLE_EQ(field.wayLength(1, 1), 3);
    HeardSound heard = field.hear(grid, {1.5, 1.5});
    ASSERT_EQ(heard.kind, HeardSound::aroundCorners);
    EXPECT_DOUBLE_EQ(heard.from.x, 2.5);
    EXPECT_DOUBLE_EQ(heard.from.z, 2.5);
    EXPECT_NEAR(heard.distance, std::sqrt(2.0) + 1, 1e-12);
}

// A corridor running east opens into a room whose far corner leads on to the sound. From
// the corridor the way comes into view at (7, 4), 37 degrees south of east, near the line
// between the way (east) and the wall to the south: the sound is heard 30 degrees south
// of east instead, as far away. One cell on, where the way may turn south as well, it is
// heard from where the way comes into view.
TEST(SoundPathsHear, AcrossARoomHeardInsideTheWayNotBetweenItAndAWall) {
    Maze maze;
    mazetest::buildGrid(maze, {
                    "XXXXXXXXX",
                    "X     XXX",
                    "XXX     X",
                    "XXX     X",
                    "XXX     X",
                    "XXXXXXX X",
                    "XXXXXXX X",
                    "XXXXXXXXX",
                });
    OpenGrid grid(maze);
    SoundPathField field(grid, {7.5, 6.5}, 100);
    field.grow();
    const double pi = std::acos(-1.0);
    const FloorPoint corridor{2.5, 1.5};
    HeardSound heard = field.hear(grid, corridor);
    ASSERT_EQ(heard.kind, HeardSound::aroundCorners);
    const double seen = std::hypot(7.5 - corridor.x, 4.5 - corridor.z);  // (7, 4)'s centre
    EXPECT_NEAR(heard.from.x, corridor.x + seen * std::sin(pi * 120 / 180), 1e-9) << text(heard.from);
    EXPECT_NEAR(heard.from.z, corridor.z - seen * std::cos(pi * 120 / 180), 1e-9) << text(heard.from);
    EXPECT_DOUBLE_EQ(heard.beyond, 2);
    EXPECT_NEAR(heard.distance, seen + 2, 1e-9);

    HeardSound oneOn = field.hear(grid, {3.5, 1.5});
    ASSERT_EQ(oneOn.kind, HeardSound::aroundCorners);
    EXPECT_DOUBLE_EQ(oneOn.from.x, 7.5) << text(oneOn.from);
    EXPECT_DOUBLE_EQ(oneOn.from.z, 4.5);
}

TEST(SoundPathsHear, BendsCountTheWaysTurningUpToTheCap) {
    Maze maze;
    mazetest::buildGrid(maze, {
                    "XXXXXXXXXXX",
                    "X X X X X X",
                    "X X X X X X",
                    "X         X",
                    "XXXXXXXXXXX",
                });
    // Columns 1, 3, 5, 7, 9 are dead-end pockets above row 3: from the pocket at column
    // 1 to the one at column 9 the way goes down, east along row 3, and up.
    OpenGrid grid(maze);
    SoundPathField field(grid, {9.5, 1.5}, 100);
    field.grow();
    HeardSound heard = field.hear(grid, {1.5, 1.5});
    ASSERT_EQ(heard.kind, HeardSound::aroundCorners);
    EXPECT_NEAR(heard.corners, 2, 1e-9);

    // A spiral turns more than the cap allows.
    Maze spiral;
    mazetest::buildGrid(spiral, {
                      "XXXXXXXXX",
                      "X       X",
                      "X XXXXX X",
                      "X X   X X",
                      "X X X X X",
                      "X XXX X X",
                      "X     X X",
                      "XXXXXXXXX",
                  });
    OpenGrid spiralGrid(spiral);
    SoundPathField inner(spiralGrid, {4.5, 3.5}, 100);
    inner.grow();
    HeardSound wound = inner.hear(spiralGrid, {7.5, 6.5});
    ASSERT_EQ(wound.kind, HeardSound::aroundCorners);
    EXPECT_DOUBLE_EQ(wound.corners, soundPathMaxCorners);
}
