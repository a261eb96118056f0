#pragma once
// A picture of a maze's grid for sighted helpers: floor in region colours, walls
// dark, the start green, exits red, placed sounds as rings.
#include <cstdint>
#include <string>
#include <vector>

class Maze;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top row first, 3 bytes a pixel
    void fill(int x, int y, int w, int h, uint32_t colour);
    uint32_t at(int x, int y) const;
};

// `cellPixels` is the side of one cell in the picture.
Picture drawMaze(const Maze& maze, int cellPixels);
bool writePng(const std::string& path, const Picture& picture);
