#include "gfx/maze_geometry.h"

#include <algorithm>
#include <cmath>

#include "common/tuning.h"
#include "maze/maze.h"

namespace {

constexpr float floorY = -0.5f;
constexpr float topY = 0.5f;

// The view's colour of every cell kind, as bytes.
const uint8_t* viewColourOf(CellKind kind) {
    struct Bytes {
        uint8_t rgba[cellKindCount][4];
        Bytes() {
            for (const CellTraits& row : cellKinds)
                for (int k = 0; k < 4; ++k)
                    rgba[static_cast<size_t>(row.kind)][k] = static_cast<uint8_t>(std::lround(row.viewColour[k] * 255));
        }
    };
    static const Bytes bytes;
    return bytes.rgba[static_cast<size_t>(kind)];
}

// The kind of the block the view draws on a cell, or -1 for none (and outside the grid).
int blockAt(const Maze& maze, int column, int row) {
    if (column < 0 || row < 0 || column >= maze.getWidth() || row >= maze.getHeight()) return -1;
    const CellTraits& traits = maze.cellAt(column, row)->traits();
    return traits.viewBlock() ? static_cast<int>(traits.kind) : -1;
}

bool hasBlock(const Maze& maze, int column, int row) { return blockAt(maze, column, row) >= 0; }

bool hasGrid(const Maze& maze) {
    return maze.getWidth() > 0 && maze.getHeight() > 0 && maze.cellAt(0, 0) != nullptr;
}

// The sides facing one way: for each block whose neighbour that way is no block, one
// face in the block's colour, merged with the next cells' faces along the line while
// they are exposed blocks of the same kind.
// `dx`, `dz` is the outward direction; the faces of one line run along the other axis.
void addSides(const Maze& maze, int dx, int dz, QuadMesh& mesh) {
    const int width = maze.getWidth(), height = maze.getHeight();
    const bool alongX = dz != 0;  // faces towards +-z lie in rows and run along x
    const int lines = alongX ? height : width;
    const int length = alongX ? width : height;
    const float normal[3] = {float(dx), 0, float(dz)};
    // The kind of the exposed block, or -1.
    auto exposed = [&](int line, int k) {
        int c = alongX ? k : line, r = alongX ? line : k;
        return hasBlock(maze, c + dx, r + dz) ? -1 : blockAt(maze, c, r);
    };
    const MazeCamera camera = mazeCamera(width, height);
    for (int line = 0; line < lines; ++line) {
        // The camera never moves: a face it sees from behind is never seen.
        const float plane = float(line + ((dx > 0 || dz > 0) ? 1 : 0));
        const double eyeAcross = alongX ? camera.eye[2] : camera.eye[0];
        if ((eyeAcross - plane) * (dx + dz) <= 0) continue;
        for (int k = 0; k < length;) {
            const int kind = exposed(line, k);
            if (kind < 0) {
                ++k;
                continue;
            }
            const uint8_t* colour = viewColourOf(static_cast<CellKind>(kind));
            int end = k + 1;
            while (end < length && exposed(line, end) == kind) ++end;
            float from = float(k), to = float(end);
            if (alongX) {
                // Counter-clockwise seen from outside.
                float a[3] = {from, floorY, plane}, b[3] = {to, floorY, plane};
                float c[3] = {to, topY, plane}, d[3] = {from, topY, plane};
                if (dz > 0) mesh.addQuad(a, b, c, d, normal, colour);
                else mesh.addQuad(b, a, d, c, normal, colour);
            } else {
                float a[3] = {plane, floorY, to}, b[3] = {plane, floorY, from};
                float c[3] = {plane, topY, from}, d[3] = {plane, topY, to};
                if (dx > 0) mesh.addQuad(a, b, c, d, normal, colour);
                else mesh.addQuad(b, a, d, c, normal, colour);
            }
            k = end;
        }
    }
}

// Adds one horizontal quad over the rectangle at height y, counter-clockwise seen from
// above (+y).
void addFlat(const CellRect& r, float y, const float normal[3], const uint8_t colour[4], QuadMesh& mesh) {
    float a[3] = {float(r.left), y, float(r.top)}, b[3] = {float(r.left), y, float(r.bottom)};
    float c[3] = {float(r.right), y, float(r.bottom)}, d[3] = {float(r.right), y, float(r.top)};
    mesh.addQuad(a, b, c, d, normal, colour);
}

}  // namespace

void QuadMesh::addQuad(const float a[3], const float b[3], const float c[3], const float d[3],
                       const float normal[3], const uint8_t colour[4]) {
    for (const float* corner : {a, b, c, d}) {
        positions.insert(positions.end(), corner, corner + 3);
        normals.insert(normals.end(), normal, normal + 3);
        colours.insert(colours.end(), colour, colour + 4);
    }
}

std::vector<CellRect> mergeCells(int width, int height, const std::vector<int>& labels) {
    std::vector<CellRect> rects;
    if (width <= 0 || height <= 0) return rects;
    std::vector<char> taken(static_cast<size_t>(width) * height, 0);
    auto at = [&](int c, int r) { return static_cast<size_t>(r) * width + c; };
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const int label = labels[at(c, r)];
            if (label < 0 || taken[at(c, r)]) continue;
            int right = c + 1;
            while (right < width && labels[at(right, r)] == label && !taken[at(right, r)]) ++right;
            int bottom = r + 1;
            for (; bottom < height; ++bottom) {
                bool same = true;
                for (int k = c; k < right && same; ++k)
                    same = labels[at(k, bottom)] == label && !taken[at(k, bottom)];
                if (!same) break;
            }
            for (int rr = r; rr < bottom; ++rr)
                for (int k = c; k < right; ++k) taken[at(k, rr)] = 1;
            rects.push_back({c, r, right, bottom, label});
        }
    }
    return rects;
}

QuadMesh buildWallMesh(const Maze& maze) {
    QuadMesh mesh;
    if (!hasGrid(maze)) return mesh;
    const int width = maze.getWidth(), height = maze.getHeight();
    std::vector<int> labels(static_cast<size_t>(width) * height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) labels[static_cast<size_t>(r) * width + c] = blockAt(maze, c, r);
    const float up[3] = {0, 1, 0};
    for (const CellRect& rect : mergeCells(width, height, labels))
        addFlat(rect, topY, up, viewColourOf(static_cast<CellKind>(rect.label)), mesh);
    addSides(maze, 1, 0, mesh);
    addSides(maze, -1, 0, mesh);
    addSides(maze, 0, 1, mesh);
    addSides(maze, 0, -1, mesh);
    return mesh;
}

void floorColourAt(const Maze& maze, int column, int row, uint8_t colour[4]) {
    const MazeRegion* region = maze.regionAt(column, row);
    if (region != nullptr) {
        colour[0] = region->colour & 0xFF;
        colour[1] = (region->colour >> 8) & 0xFF;
        colour[2] = (region->colour >> 16) & 0xFF;
    } else {
        // 0.9, 0.9, 1.0 as bytes.
        colour[0] = 230;
        colour[1] = 230;
        colour[2] = 255;
    }
    colour[3] = 255;
}

QuadMesh buildFloorMesh(const Maze& maze) {
    QuadMesh mesh;
    if (!hasGrid(maze)) return mesh;
    const int width = maze.getWidth(), height = maze.getHeight();
    // Labels are the colours themselves (24 bits), so tiles merge exactly when they look alike.
    std::vector<int> labels(static_cast<size_t>(width) * height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            int label = -1;
            if (!hasBlock(maze, c, r)) {
                uint8_t colour[4];
                floorColourAt(maze, c, r, colour);
                label = colour[0] | (colour[1] << 8) | (colour[2] << 16);
            }
            labels[static_cast<size_t>(r) * width + c] = label;
        }
    }
    const float normal[3] = {0, 0, floorNormalZ};
    for (const CellRect& rect : mergeCells(width, height, labels)) {
        const uint8_t colour[4] = {uint8_t(rect.label & 0xFF), uint8_t((rect.label >> 8) & 0xFF),
                                   uint8_t((rect.label >> 16) & 0xFF), 255};
        addFlat(rect, floorY, normal, colour, mesh);
    }
    return mesh;
}

namespace {

// One texel of `channels` bytes a cell, row by row, each filled by `texelAt`.
template <typename TexelAt>
std::vector<uint8_t> gridImage(const Maze& maze, int channels, TexelAt texelAt) {
    std::vector<uint8_t> image;
    if (!hasGrid(maze)) return image;
    const int width = maze.getWidth(), height = maze.getHeight();
    image.resize(static_cast<size_t>(width) * height * channels);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) texelAt(c, r, &image[(static_cast<size_t>(r) * width + c) * channels]);
    return image;
}

}  // namespace

std::vector<uint8_t> buildFloorImage(const Maze& maze) {
    return gridImage(maze, 3, [&](int c, int r, uint8_t* texel) {
        uint8_t colour[4];
        floorColourAt(maze, c, r, colour);
        std::copy(colour, colour + 3, texel);
    });
}

std::vector<uint8_t> buildWallImage(const Maze& maze) {
    return gridImage(maze, 4, [&](int c, int r, uint8_t* texel) {
        // Clear where no block stands, in the walls' colour.
        const int kind = blockAt(maze, c, r);
        const uint8_t* colour = viewColourOf(kind < 0 ? CellKind::wall : static_cast<CellKind>(kind));
        std::copy(colour, colour + 3, texel);
        texel[3] = kind < 0 ? 0 : colour[3];
    });
}

MazeCamera mazeCamera(int width, int height) {
    const double w = width, h = height;
    return {{0.5 * w, 0.9 * w, 1.2 * w}, {0.5 * w, 0, 0.5 * h}};
}

double cellSizeInPixels(int width, int height, int viewportHeight) {
    const MazeCamera camera = mazeCamera(width, height);
    double squares = 0;
    for (int k = 0; k < 3; ++k) squares += (camera.eye[k] - camera.centre[k]) * (camera.eye[k] - camera.centre[k]);
    const double distance = std::sqrt(squares);
    const double halfAngle = fieldOfView * M_PI / 360.0;
    return viewportHeight / (2.0 * std::tan(halfAngle) * distance);
}
