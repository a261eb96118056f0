// veldo-icon: draws a maze as a square application icon.
//   veldo-icon MAZE.maze OUTPUT.png SIZE
// The maze's picture (as veldo-picture draws it) with cells of SIZE / width pixels,
// on a SIZE by SIZE canvas: the grid's closing line falls off the edge, so a 16 by 16
// maze makes an exact 64 or 128 pixel icon.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "lib/console_capture.h"
#include "lib/maze_picture.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: veldo-icon MAZE.maze OUTPUT.png SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[3]);
    std::unique_ptr<Maze> maze;
    const std::string console = captureConsole([&] {
        maze = std::make_unique<Maze>();
        loadMazeHostFile(*maze, argv[1]);
    });
    const int side = std::max(maze->getWidth(), maze->getHeight());
    if (side < 1 || size < side) {
        std::fprintf(stderr, "veldo-icon: %s cannot be drawn in %s pixels (%s)\n", argv[1], argv[3],
                     console.c_str());
        captureConsole([&] { maze.reset(); });
        return 1;
    }
    const Picture drawn = drawMaze(*maze, size / side);
    captureConsole([&] { maze.reset(); });
    Picture icon;
    icon.width = size;
    icon.height = size;
    icon.rgb.assign(static_cast<size_t>(size) * size * 3, 0);
    for (int y = 0; y < std::min(size, drawn.height); ++y)
        for (int x = 0; x < std::min(size, drawn.width); ++x) icon.fill(x, y, 1, 1, drawn.at(x, y));
    if (!writePng(argv[2], icon)) {
        std::fprintf(stderr, "veldo-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
