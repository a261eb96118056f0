// A maze file as a player would share it, loaded the way the game loads the maze
// chosen in the menu: through the mounted folders, from the mazes folder of the base.
#include "fuzz_support.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceConsole();
    fuzzsupport::Workspace::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Workspace::instance().write("mazes/fuzz.maze", data, size);
    Maze maze;
    const MazeLoadResult& result = loadMaze(maze, "mazes\\fuzz.maze", ".\\base\\mazes\\fuzz.maze");
    // A failed load says why in one line; a file that loads has nothing to say.
    FUZZ_CHECK(result.loaded() == result.message.empty());
    FUZZ_CHECK(result.message.find('\n') == std::string::npos);
    const long long cells = static_cast<long long>(maze.getWidth()) * maze.getHeight();
    // The grid is made only when the file holds it: never more cells than bytes.
    FUZZ_CHECK(maze.cells.size() <= size);
    if (maze.getWidth() > 0 && maze.getHeight() > 0) {
        FUZZ_CHECK(static_cast<long long>(maze.cells.size()) == cells);
    } else {
        FUZZ_CHECK(maze.cells.empty());
    }
    // Every query answers for any point, inside the grid or not.
    const FloorPoint start = maze.startPosition();
    maze.isWalkable(start);
    maze.isWalkable({-3.5, 1e9});
    maze.isExit({start.x, 0.25, start.z});
    maze.regionAtPosition({start.x, 0.25, start.z});
    for (int row = -1; row <= maze.getHeight() && row < 4; ++row)
        for (int column = -1; column <= maze.getWidth() && column < 4; ++column) maze.regionAt(column, row);
    return 0;
}
