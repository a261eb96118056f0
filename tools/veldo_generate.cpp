// veldo-generate: writes a random maze.
//   veldo-generate WIDTH HEIGHT SEED [OUTPUT.maze]     (no output file: standard output)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/console_capture.h"
#include "maze/maze_generate.h"
#include "maze/maze_writer.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: veldo-generate WIDTH HEIGHT SEED [OUTPUT.maze]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const unsigned long long seed = std::strtoull(argv[3], nullptr, 10);
    const std::string text = generateMaze(width, height, seed);
    if (text.empty()) {
        std::fprintf(stderr, "veldo-generate: width and height must be %d to %d\n", generatedMinSide,
                     generatedMaxSide);
        return 2;
    }
    if (argc == 4) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    // Saved safely: a file of that name stays whole if the new one cannot be written.
    bool saved = false;
    const std::string console = captureConsole([&] { saved = saveMazeText(text, argv[4]); });
    if (!saved) {
        std::fprintf(stderr, "veldo-generate: %s", console.c_str());
        return 1;
    }
    return 0;
}
