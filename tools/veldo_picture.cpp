// veldo-picture: draws a maze file's grid into a PNG.
//   veldo-picture MAZE.maze OUTPUT.png [CELL-PIXELS]      (default 16 pixels a cell)
// Floor cells take their region's colour, walls are dark, the start is a green
// square, exits red squares, and every placed sound a dark ring.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "lib/console_capture.h"
#include "lib/maze_picture.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: veldo-picture MAZE.maze OUTPUT.png [CELL-PIXELS]\n");
        return 2;
    }
    const int cell = argc == 4 ? std::atoi(argv[3]) : 16;
    std::unique_ptr<Maze> maze;
    // The loader and the maze's sounds log on standard output; show only real errors.
    const std::string console = captureConsole([&] {
        maze = std::make_unique<Maze>();
        loadMazeHostFile(*maze, argv[1]);
    });
    if (maze->getWidth() < 1 || maze->getHeight() < 1) {
        std::fprintf(stderr, "veldo-picture: %s has no grid (%s)\n", argv[1], console.c_str());
        captureConsole([&] { maze.reset(); });
        return 1;
    }
    const bool written = writePng(argv[2], drawMaze(*maze, cell));
    captureConsole([&] { maze.reset(); });
    if (!written) {
        std::fprintf(stderr, "veldo-picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
