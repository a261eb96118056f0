#pragma once
// The maze view's static geometry as plain arrays, built once per maze without GL:
// the walls as merged faces (no face between two walls, no bottom face on the floor,
// neighbouring coplanar faces merged into larger quads), the floor as merged tiles of
// one colour (none under a wall), and the grid as an image of one texel a cell for
// mazes whose cells are smaller than a pixel on the screen.
//
// Scene coordinates are the maze's: cell column c, row r occupies c <= x < c+1,
// r <= z < r+1; the floor lies at y = -0.5 and the wall tops at y = 0.5.
#include <cstddef>
#include <cstdint>
#include <vector>

class Maze;

// Quads of four vertices each: a position, a normal and an RGBA colour per vertex.
struct QuadMesh {
    std::vector<float> positions;  // x, y, z
    std::vector<float> normals;    // x, y, z
    std::vector<uint8_t> colours;  // red, green, blue, alpha

    size_t quadCount() const { return positions.size() / 12; }
    size_t vertexCount() const { return positions.size() / 3; }
    // Appends the quad with corners a, b, c, d (in order around it), all with one
    // normal and one colour.
    void addQuad(const float a[3], const float b[3], const float c[3], const float d[3],
                 const float normal[3], const uint8_t colour[4]);
};

// A rectangle of cells: columns left..right-1, rows top..bottom-1.
struct CellRect {
    int left, top, right, bottom;
    int label;
};

// Covers every cell whose label is not negative with rectangles of one label each,
// none overlapping: each grows along its row as far as the label runs, then down over
// every following row whose cells carry the same label over the same columns.
std::vector<CellRect> mergeCells(int width, int height, const std::vector<int>& labels);

// The walls' faces: merged tops and every side of a block that borders a cell without
// one (or lies on the maze's rim) and faces the maze's camera, merged along the row or
// the column. Blocks stand on the cells whose kind the view draws as a block (the
// walls, white and opaque), in their kind's view colour.
QuadMesh buildWallMesh(const Maze& maze);
// The floor: merged tiles of one colour, the region's (or the pale colour of a cell
// without one), under every cell but the walls. Their normal is (0, 0, floorNormalZ):
// the floor has always been lit with GL's initial normal, towards the camera's side.
constexpr float floorNormalZ = 1;
QuadMesh buildFloorMesh(const Maze& maze);

// The colour of a floor tile: its region's, or pale blue-white without one.
void floorColourAt(const Maze& maze, int column, int row, uint8_t colour[4]);

// The grid seen from above, one texel a cell, rows from row 0, for mazes drawn as
// images: the floor's colours (RGB, a wall cell's floor as its region gives it) and
// the blocks (RGBA, in their colour on a block and clear elsewhere).
std::vector<uint8_t> buildFloorImage(const Maze& maze);
std::vector<uint8_t> buildWallImage(const Maze& maze);

// The view's fixed camera for a maze: high above its side of larger z, looking down
// at its centre; all three coordinates of the eye scale with the width.
struct MazeCamera {
    double eye[3];
    double centre[3];
};
MazeCamera mazeCamera(int width, int height);

// About how many pixels wide a cell at the middle of the maze shows on a viewport
// `viewportHeight` pixels high, seen by the maze's camera with its `fieldOfView`.
double cellSizeInPixels(int width, int height, int viewportHeight);
