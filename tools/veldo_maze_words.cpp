// veldo-maze-words: writes the catalog template of the shipped mazes' words.
//   veldo-maze-words [-o OUTPUT.pot] FOLDER...     (standard output without -o)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/maze_words.h"

int main(int argc, char** argv) {
    const char* output = nullptr;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "-o") == 0) {
        output = argv[2];
        first = 3;
    }
    if (first >= argc || argv[first][0] == '-') {
        std::fprintf(stderr, "usage: veldo-maze-words [-o OUTPUT.pot] FOLDER...\n");
        return 2;
    }
    std::string error;
    const std::string pot = mazeWordsTemplate(std::vector<std::string>(argv + first, argv + argc), error);
    if (pot.empty()) {
        std::fprintf(stderr, "veldo-maze-words: %s\n", error.c_str());
        return 1;
    }
    std::FILE* out = output ? std::fopen(output, "w") : stdout;
    if (!out || std::fwrite(pot.data(), 1, pot.size(), out) != pot.size() || (output && std::fclose(out) != 0)) {
        std::fprintf(stderr, "veldo-maze-words: %s cannot be written\n", output ? output : "the output");
        return 1;
    }
    return 0;
}
