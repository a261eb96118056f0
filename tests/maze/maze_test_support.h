#pragma once
// Loading mazes from text in a temporary base folder, and reading their grids back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hearing/maze_sounds.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "support/paths.h"

namespace mazetest {

std::string fixture(const std::string& name);  // content of tests/fixtures/maze/<name>

struct LoadedMaze {
    std::unique_ptr<Maze> maze;
    MazeLoadResult result;
    MazeSoundEntities sounds;  // made from the maze when it loaded; released first
    std::string console;       // what the loading printed
};

// Writes `content` to base/mazes/<name> below a fresh folder and loads it the way the
// game does: "mazes\<name>" through the mounted folders (base of that folder, mounted
// for the load when nothing is), named ".\base\mazes\<name>", its sounds made when
// it loaded.
class MazeFolder {
public:
    LoadedMaze load(const std::string& content, const std::string& name = "test.maze");
    LoadedMaze loadMissing(const std::string& name);
    const testsupport::TempDir& dir() const { return dir_; }

private:
    testsupport::TempDir dir_;
};

// Builds a maze's grid in memory from rows of cell characters (no file, no sounds).
void buildGrid(Maze& maze, const std::vector<std::string>& rows);

// Row by row: the cell types, and the region numbers separated by spaces.
std::vector<std::string> typeRows(const Maze& maze);
std::vector<std::string> regionRows(const Maze& maze);

// Every field of two placed sounds alike: a maze's MazeSound, or the SoundEntity made
// from one.
template <typename A, typename B>
void expectSameSound(const A& a, const B& b) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(a.loopMode, b.loopMode);
    EXPECT_EQ(a.tag, b.tag);
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(a.position[axis], b.position[axis]) << "axis " << axis;
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.volume, b.volume);
    EXPECT_EQ(a.auxA, b.auxA);
    EXPECT_EQ(a.auxB, b.auxB);
    EXPECT_EQ(a.soundPath, b.soundPath);
}

// Grid, regions, sounds and description alike.
void expectSameMaze(const Maze& a, const Maze& b);

}  // namespace mazetest
