// A maze file through the maze checker: its scanner, which locates every part of the
// file, then the game's loader on the original and on the mended copy, then every
// check. The checker must report, never crash, whatever the file holds.
#include <string>

#include "fuzz_support.h"
#include "lib/maze_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceConsole();
    fuzzsupport::Workspace::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::Workspace& workspace = fuzzsupport::Workspace::instance();
    const std::string path = workspace.write("mazes/fuzz.maze", data, size);
    const Diagnostics report = checkMaze(path, workspace.base());
    // An empty file is not a maze: the checker must say something about any file
    // too short to hold the magic line.
    if (size < 9) FUZZ_CHECK(!report.items().empty());
    return 0;
}
