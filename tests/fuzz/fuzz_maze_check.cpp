// A maze file through the maze checker: the game's loader, with its map of where each
// part of the file stands, on the original and on the mended copy, then every check. The checker must report, never crash, whatever the file holds.
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "lib/maze_check.h"
#include "maze/maze_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceConsole();
    fuzzsupport::Workspace::instance();
    return 0;
}

namespace {

// The checker mends a short grid to the size the file declares, so that it can check
// what follows: a few bytes declaring a 1000 x 1000 grid cost it a million cells, and
// the fuzzer's time would go to filling empty grids (about 80 inputs a second). Grids
// up to this many cells take the same paths; stored inputs are replayed whatever they
// declare, and the checker's own tests cover the large sizes. Sizes beyond the game's
// limit are refused before any grid is made, so they are fuzzed.
constexpr long long largestFuzzedGrid = 32 * 32;

// The size the second line declares, read loosely; 0 when it does not read as two numbers.
long long declaredCells(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos) return 0;
    long long width = 0, height = 0;
    if (std::sscanf(text.c_str() + lineEnd + 1, "%lld %lld", &width, &height) != 2) return 0;
    return width > 0 && height > 0 && width < (1 << 30) && height < (1 << 30) ? width * height : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const long long cells = declaredCells(data, size);
    if (!fuzzsupport::replayingStoredInputs() && cells > largestFuzzedGrid && cells <= maxMazeCells) return 0;
    const fuzzsupport::Workspace& workspace = fuzzsupport::Workspace::instance();
    const std::string path = workspace.write("mazes/fuzz.maze", data, size);
    const Diagnostics report = checkMaze(path, workspace.base());
    // An empty file is not a maze: the checker must say something about any file
    // too short to hold the magic line.
    if (size < 9) FUZZ_CHECK(!report.items().empty());
    return 0;
}
