// The maze view's merged geometry, built from small grids: how many faces each shape
// takes, and that the merged faces cover exactly what one cube a wall and one tile a
// cell used to show (no face between two walls, none under a wall, none twice).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/console.h"
#include "gfx/maze_geometry.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"

namespace {

// A maze from grid rows; `regionRows` (same shape, digits) gives each cell's region,
// regions 1 and 2 red and green, region 0 missing (the pale tile).
std::unique_ptr<Maze> mazeOf(const std::vector<std::string>& rows, const std::vector<std::string>& regionRows = {}) {
    auto maze = std::make_unique<Maze>();
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    maze->width = width;
    maze->height = height;
    maze->allocateGrid(width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            maze->cellAt(c, r)->setType(rows[r][c]);
            if (!regionRows.empty()) maze->cellAt(c, r)->setRegion(regionRows[r][c] - '0');
        }
    }
    maze->regions.push_back(std::make_unique<MazeRegion>(1, 0x0000FF, "Red"));
    maze->regions.push_back(std::make_unique<MazeRegion>(2, 0x00FF00, "Green"));
    return maze;
}

struct CountCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> regions;
    size_t wallQuads;
    size_t floorQuads;
};

TEST(MazeGeometry, FaceCountsOfSmallShapes) {
    const CountCase cases[] = {
        // The camera looks down from above the middle of the side of larger z: of the
        // sides it sees only those facing it.
        {"one wall cell: its top and the side towards the camera", {"X"}, {}, 2, 0},
        {"a row of three walls merges into one block", {"XXX"}, {}, 2, 0},
        {"a square of four walls merges into one block", {"XX", "XX"}, {}, 2, 0},
        {"two walls apart: the sides facing the gap between them show", {"X X"}, {}, 6, 1},
        {"an L: two tops, the two sides towards the camera", {"XX", "X "}, {}, 4, 1},
        {"a ring round one floor cell: four tops, three inner sides and the front", {"XXX", "X X", "XXX"}, {}, 8, 1},
        {"open floor of one region is one tile", {"    ", "    "}, {"1111", "1111"}, 0, 1},
        {"two regions side by side are two tiles", {"    ", "    "}, {"1122", "1122"}, 0, 2},
        {"a cell without region is a pale tile of its own", {"   "}, {"101"}, 0, 3},
        {"start and exit cells are floor", {"S E"}, {"111"}, 0, 1},
        {"other blocking characters are not drawn as walls", {"#X#"}, {"111"}, 2, 2},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto maze = mazeOf(c.rows, c.regions);
        EXPECT_EQ(buildWallMesh(*maze).quadCount(), c.wallQuads);
        EXPECT_EQ(buildFloorMesh(*maze).quadCount(), c.floorQuads);
    }
}

// Every byte a grid row holds, as the loader reads it between two floor cells: the
// view draws a block in the kind's colour where the table says, and a floor tile under
// every cell without one.
TEST(MazeGeometry, EveryCellIsDrawnAsItsKindSays) {
    for (int b = 0; b < 256; ++b) {
        if (b == '\n') continue;  // ends a grid row
        const char byte = static_cast<char>(b);
        SCOPED_TRACE(b);
        Maze maze;
        {
            ConsoleCapture quiet;
            ASSERT_TRUE(loadMazeText(maze, std::string("VELDOV.2\n3 1\n ") + byte + " \n1.0\n0\n0 0 0\n0\n", "kinds").loaded());
        }
        const CellTraits& kind = cellTraits(byte);
        const QuadMesh walls = buildWallMesh(maze);
        EXPECT_EQ(walls.quadCount() > 0, kind.viewBlock());
        for (size_t v = 0; v < walls.vertexCount(); ++v)
            for (int k = 0; k < 4; ++k) EXPECT_EQ(walls.colours[v * 4 + k], std::lround(kind.viewColour[k] * 255));
        EXPECT_EQ(buildFloorMesh(maze).quadCount(), kind.viewBlock() ? 2u : 1u);
        const std::vector<uint8_t> image = buildWallImage(maze);
        ASSERT_EQ(image.size(), 12u);
        EXPECT_EQ(image[4 + 3], kind.viewBlock() ? 255 : 0);
        EXPECT_EQ(image[3], 0);
        ConsoleCapture quiet;  // the maze's deletion line
    }
}

// A quad as its corners' bounds, normal and colour.
struct Quad {
    float lo[3], hi[3];
    float normal[3];
    uint8_t colour[4];
    bool covers(double x, double y, double z) const {
        const double p[3] = {x, y, z};
        for (int k = 0; k < 3; ++k)
            if (p[k] < lo[k] - 1e-6 || p[k] > hi[k] + 1e-6) return false;
        return true;
    }
};

// `normalAcross`: each quad faces along its normal (the floor's keeps GL's initial one).
std::vector<Quad> quadsOf(const QuadMesh& mesh, bool normalAcross) {
    std::vector<Quad> quads;
    for (size_t q = 0; q < mesh.quadCount(); ++q) {
        Quad quad{};
        for (int k = 0; k < 3; ++k) {
            quad.lo[k] = quad.hi[k] = mesh.positions[q * 12 + k];
            quad.normal[k] = mesh.normals[q * 12 + k];
        }
        for (int v = 0; v < 4; ++v) {
            for (int k = 0; k < 3; ++k) {
                quad.lo[k] = std::min(quad.lo[k], mesh.positions[q * 12 + v * 3 + k]);
                quad.hi[k] = std::max(quad.hi[k], mesh.positions[q * 12 + v * 3 + k]);
                EXPECT_EQ(mesh.normals[q * 12 + v * 3 + k], quad.normal[k]) << "one normal a quad";
            }
            for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh.colours[q * 16 + v * 4 + k], mesh.colours[q * 16 + k]);
        }
        for (int k = 0; k < 4; ++k) quad.colour[k] = mesh.colours[q * 16 + k];
        // Flat.
        int flatAxes = 0;
        for (int k = 0; k < 3; ++k) flatAxes += quad.lo[k] == quad.hi[k];
        EXPECT_EQ(flatAxes, 1);
        for (int k = 0; k < 3; ++k)
            if (normalAcross && quad.normal[k] != 0) {
                EXPECT_EQ(quad.lo[k], quad.hi[k]) << "the normal is across the face";
            }
        quads.push_back(quad);
    }
    return quads;
}

int countCovering(const std::vector<Quad>& quads, double x, double y, double z, const float normal[3]) {
    int n = 0;
    for (const Quad& q : quads)
        if (q.normal[0] == normal[0] && q.normal[1] == normal[1] && q.normal[2] == normal[2] && q.covers(x, y, z)) ++n;
    return n;
}

// A random grid with walls, two regions and cells without one.
std::unique_ptr<Maze> randomMaze(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> rows(height, std::string(width, ' ')), regions(height, std::string(width, '0'));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            rows[r][c] = random() % 5 < 2 ? 'X' : ' ';
            regions[r][c] = static_cast<char>('0' + (c < width / 2 ? 1 : (r % 4 == 0 ? 0 : 2)));
        }
    }
    return mazeOf(rows, regions);
}

TEST(MazeGeometry, MergedFacesCoverEveryVisibleCellFaceExactlyOnce) {
    auto maze = randomMaze(23, 17, 4);
    const int width = maze->getWidth(), height = maze->getHeight();
    auto wall = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < width && r < height && maze->cellAt(c, r)->getType() == 'X';
    };
    const std::vector<Quad> walls = quadsOf(buildWallMesh(*maze), true);
    const std::vector<Quad> floor = quadsOf(buildFloorMesh(*maze), false);
    const float up[3] = {0, 1, 0};
    const MazeCamera camera = mazeCamera(width, height);
    for (const Quad& q : walls) {
        for (int k = 0; k < 3; ++k) EXPECT_EQ(q.colour[k], 255) << "walls are white";
        EXPECT_NE(q.normal[1], -1.0f) << "no bottom face";
    }
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            const double x = c + 0.5, z = r + 0.5;
            EXPECT_EQ(countCovering(walls, x, 0.5, z, up), wall(c, r) ? 1 : 0) << "top";
            int tiles = 0;
            for (const Quad& q : floor) {
                if (!q.covers(x, -0.5, z)) continue;
                ++tiles;
                uint8_t colour[4];
                floorColourAt(*maze, c, r, colour);
                for (int k = 0; k < 4; ++k) EXPECT_EQ(q.colour[k], colour[k]);
                EXPECT_EQ(q.normal[2], floorNormalZ);
            }
            EXPECT_EQ(tiles, wall(c, r) ? 0 : 1) << "floor";
            // Each of the four sides: a face exactly where a wall borders no wall and the
            // camera is in front of it.
            const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& d : dirs) {
                const float normal[3] = {float(d[0]), 0, float(d[1])};
                const double ex = x + 0.5 * d[0], ez = z + 0.5 * d[1];
                const bool facesCamera = (camera.eye[0] - ex) * d[0] + (camera.eye[2] - ez) * d[1] > 0;
                EXPECT_EQ(countCovering(walls, ex, 0.0, ez, normal),
                          wall(c, r) && !wall(c + d[0], r + d[1]) && facesCamera ? 1 : 0)
                    << "side " << d[0] << "," << d[1];
            }
        }
    }
    // Fewer faces than one top and one face for each exposed side of every wall cell
    // (a camera on the far side would see the others).
    size_t unmerged = 0;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (!wall(c, r)) continue;
            unmerged += 1 + !wall(c + 1, r) + !wall(c - 1, r) + !wall(c, r + 1) + !wall(c, r - 1);
        }
    }
    EXPECT_LT(walls.size(), unmerged * 3 / 4);
}

TEST(MazeGeometry, MergedRectanglesNeverOverlapAndKeepOneLabel) {
    const int width = 9, height = 7;
    std::mt19937 random(11);
    std::vector<int> labels(width * height);
    for (int& l : labels) l = static_cast<int>(random() % 3) - 1;
    std::vector<int> coveredBy(width * height, 0);
    for (const CellRect& rect : mergeCells(width, height, labels)) {
        EXPECT_GE(rect.label, 0);
        for (int r = rect.top; r < rect.bottom; ++r)
            for (int c = rect.left; c < rect.right; ++c) {
                EXPECT_EQ(labels[r * width + c], rect.label);
                ++coveredBy[r * width + c];
            }
    }
    for (int i = 0; i < width * height; ++i) EXPECT_EQ(coveredBy[i], labels[i] < 0 ? 0 : 1) << i;
}

TEST(MazeGeometry, GridImagesHoldOneTexelACell) {
    auto maze = mazeOf({"X ", " X"}, {"01", "20"});
    const std::vector<uint8_t> floor = buildFloorImage(*maze);
    const std::vector<uint8_t> walls = buildWallImage(*maze);
    const std::vector<uint8_t> expectedFloor = {230, 230, 255, 255, 0, 0, 0, 255, 0, 230, 230, 255};
    EXPECT_EQ(floor, expectedFloor);
    const std::vector<uint8_t> expectedWalls = {255, 255, 255, 255, 255, 255, 255, 0,
                                                255, 255, 255, 0,   255, 255, 255, 255};
    EXPECT_EQ(walls, expectedWalls);
}

TEST(MazeGeometry, CellsShrinkBelowAPixelOnlyInLargeMazes) {
    EXPECT_GT(cellSizeInPixels(6, 5, 512), 30);
    EXPECT_GT(cellSizeInPixels(249, 249, 512), 1.0);
    EXPECT_LT(cellSizeInPixels(1001, 1001, 512), 1.0);
    EXPECT_NEAR(cellSizeInPixels(1001, 1001, 1024), 2 * cellSizeInPixels(1001, 1001, 512), 1e-9);
    const MazeCamera camera = mazeCamera(10, 6);
    EXPECT_EQ(camera.eye[0], 5);
    EXPECT_EQ(camera.eye[1], 9);
    EXPECT_EQ(camera.eye[2], 12);
    EXPECT_EQ(camera.centre[2], 3);
}

TEST(MazeGeometry, AMazeWithoutCellsHasNoGeometry) {
    Maze empty;
    EXPECT_EQ(buildWallMesh(empty).quadCount(), 0u);
    EXPECT_EQ(buildFloorMesh(empty).quadCount(), 0u);
    EXPECT_TRUE(buildFloorImage(empty).empty());
}

}  // namespace
