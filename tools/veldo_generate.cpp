// veldo-generate: writes a random maze.
//   veldo-generate WIDTH HEIGHT SEED [OUTPUT.maze]     (no output file: standard output)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "lib/maze_generate.h"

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
    std::ofstream out(argv[4], std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "veldo-generate: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
