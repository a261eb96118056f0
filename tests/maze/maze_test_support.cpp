#include "common/console.h"
#include "maze_test_support.h"

#include "vfs/vfs.h"

namespace mazetest {

std::string fixture(const std::string& name) {
    return testsupport::readFile(testsupport::sourceDir() + "/tests/fixtures/maze/" + name);
}

LoadedMaze MazeFolder::load(const std::string& content, const std::string& name) {
    dir_.write("base/mazes/" + name, content);
    return loadMissing(name);
}

LoadedMaze MazeFolder::loadMissing(const std::string& name) {
    testsupport::ScopedChdir here(dir_.path());
    const bool mountBase = providerList().count() == 0;
    if (mountBase) mountFolder(".\\base");
    const std::string shownAs = ".\\base\\mazes\\" + name;
    LoadedMaze loaded;
    {
        ConsoleCapture capture;
        loaded.maze = std::make_unique<Maze>();
        loaded.result = loadMaze(*loaded.maze, ("mazes\\" + name).c_str(), shownAs.c_str());
        if (loaded.result.loaded())
            loaded.sounds = makeSoundEntities(*loaded.maze, shownAs.c_str());
        loaded.console = capture.text();
    }
    if (mountBase) providerList().clear();
    return loaded;
}

void buildGrid(Maze& maze, const std::vector<std::string>& rows) {
    maze.height = static_cast<int>(rows.size());
    maze.width = static_cast<int>(rows[0].size());
    maze.allocateGrid(maze.width, maze.height);
    for (int j = 0; j < maze.height; ++j)
        for (int i = 0; i < maze.width; ++i) maze.cellAt(i, j)->setType(rows[j][i]);
}

std::vector<std::string> typeRows(const Maze& maze) {
    std::vector<std::string> rows;
    if (maze.cells.empty()) return rows;
    for (int j = 0; j < maze.getHeight(); ++j) {
        std::string row;
        for (int i = 0; i < maze.getWidth(); ++i) row += maze.cellAt(i, j)->getType();
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> regionRows(const Maze& maze) {
    std::vector<std::string> rows;
    if (maze.cells.empty()) return rows;
    for (int j = 0; j < maze.getHeight(); ++j) {
        std::string row;
        for (int i = 0; i < maze.getWidth(); ++i) {
            if (i) row += ' ';
            row += std::to_string(maze.cellAt(i, j)->getRegion());
        }
        rows.push_back(row);
    }
    return rows;
}

void expectSameMaze(const Maze& a, const Maze& b) {
    EXPECT_EQ(a.getWidth(), b.getWidth());
    EXPECT_EQ(a.getHeight(), b.getHeight());
    EXPECT_EQ(typeRows(a), typeRows(b));
    EXPECT_EQ(regionRows(a), regionRows(b));
    ASSERT_EQ(a.regions.size(), b.regions.size());
    for (size_t k = 0; k < a.regions.size(); ++k) {
        SCOPED_TRACE("region " + std::to_string(k));
        EXPECT_EQ(a.regions[k]->number, b.regions[k]->number);
        EXPECT_EQ(a.regions[k]->colour, b.regions[k]->colour);
        EXPECT_EQ(a.regions[k]->name, b.regions[k]->name);
    }
    ASSERT_EQ(a.sounds.size(), b.sounds.size());
    for (size_t k = 0; k < a.sounds.size(); ++k) expectSameSound(a.sounds[k], b.sounds[k]);
    EXPECT_EQ(a.description, b.description);
}

}  // namespace mazetest
