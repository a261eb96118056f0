#include "phrases/maze_words.h"

#include <memory>

#include "common/language.h"
#include "maze/maze.h"
#include "vfs/content_folders.h"

std::string mazeTitle(const std::string& fileName, const std::string& listedName) {
    return isShippedMaze(fileName) ? trMaze(listedName) : listedName;
}

void sayMazeInLanguage(Maze& maze, const std::string& fileName) {
    if (!isShippedMaze(fileName)) return;
    for (std::unique_ptr<MazeRegion>& region : maze.regions) region->name = trMaze(region->name);
    maze.description = trMaze(maze.description);
}
