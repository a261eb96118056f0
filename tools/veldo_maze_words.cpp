// veldo-maze-words: writes the catalog template of the shipped mazes' words.
//   veldo-maze-words FOLDER [OUTPUT.pot]      (standard output without OUTPUT)
#include <cstdio>
#include <string>

#include "lib/maze_words.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: veldo-maze-words FOLDER [OUTPUT.pot]\n");
        return 2;
    }
    std::string error;
    const std::string pot = mazeWordsTemplate(argv[1], error);
    if (pot.empty()) {
        std::fprintf(stderr, "veldo-maze-words: %s\n", error.c_str());
        return 1;
    }
    std::FILE* out = argc == 3 ? std::fopen(argv[2], "w") : stdout;
    if (!out || std::fwrite(pot.data(), 1, pot.size(), out) != pot.size() || (argc == 3 && std::fclose(out) != 0)) {
        std::fprintf(stderr, "veldo-maze-words: %s cannot be written\n", argc == 3 ? argv[2] : "the output");
        return 1;
    }
    return 0;
}
