#include "phrases/maze_words.h"

#include <memory>

#include "common/language.h"
#include "maze/lesson_script.h"
#include "maze/maze.h"
#include "vfs/content_folders.h"

std::string mazeTitle(const std::string& fileName, const std::string& listedName, const std::string& folder) {
    return isShippedMaze(fileName, folder) ? trMaze(listedName) : listedName;
}

void sayMazeInLanguage(Maze& maze, const std::string& fileName, const std::string& folder) {
    if (!isShippedMaze(fileName, folder)) return;
    for (std::unique_ptr<MazeRegion>& region : maze.regions) region->name = trMaze(region->name);
    maze.description = trMaze(maze.description);
}

void sayLessonInLanguage(LessonScript& script) {
    for (LessonStep& step : script.steps) step.say = trMaze(step.say);
}
