// The sounds of a maze file made audible at game start, named once when nobody will
// hear them, and released after the maze.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/game.h"
#include "app/game_state.h"
#include "common/console.h"
#include "maze/maze.h"
#include "shell_doubles.h"
#include "support/console_lines.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using testsupport::countOf;

namespace {

class MazeSoundsTest : public ShellTest {};

}  // namespace

TEST_F(MazeSoundsTest, DestructionLogsMazeThenEachSoundInFileOrder) {
    useMazes({});
    std::ofstream("base/mazes/with_sounds.maze", std::ios::binary)
        << testsupport::readFile(testsupport::sourceDir() + "/tests/fixtures/maze/with_sounds.maze");
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(startGame("with_sounds.maze"));
    }
    ASSERT_EQ(gameState().mazeSounds.size(), 2u);
    ConsoleCapture capture;
    releaseGame();
    std::string log = capture.text();
    size_t maze = log.find("deleting Maze (");
    size_t fountain = log.find("deleting SoundEntity sounds\\fountain.wav (");
    size_t hum = log.find("deleting SoundEntity sounds\\hum.wav (");
    ASSERT_NE(maze, std::string::npos) << log;
    ASSERT_NE(fountain, std::string::npos) << log;
    ASSERT_NE(hum, std::string::npos) << log;
    EXPECT_LT(maze, fountain);
    EXPECT_EQ(log.find("deleting", maze + 1), fountain) << "the maze's sounds right after the maze";
    EXPECT_LT(fountain, hum);
    size_t channel = log.find("deleting Channel (", fountain);
    EXPECT_LT(channel, hum) << "each entity's channel goes with it";
    EXPECT_EQ(gameState().gameMaze, nullptr);
    EXPECT_TRUE(gameState().mazeSounds.empty());
}

// A maze only the player's own maze folder holds is played; a sound of it nobody will
// hear is named once, with the maze as the game names it.
TEST_F(MazeSoundsTest, AMazeOfAnyMountedFolderStartsAndItsUnheardSoundIsNamedOnce) {
    useMazes({});
    testsupport::TempDir own;
    own.write("Mine.maze",
              "VELDOV.2\n3 1\nSXE\n1.0\n0\n0 0 0\n"
              "1\n1 0 2.5 0.5 0.25 1 Gone\n200 0 0 sounds\\gone.wav\n\nYour own maze.\n");
    mountFolderAt("mazes", own.path().c_str());
    ConsoleCapture capture;
    ASSERT_TRUE(startGame("Mine.maze"));
    const std::string console = capture.text();
    ASSERT_NE(gameState().gameMaze, nullptr);
    EXPECT_EQ(gameState().gameMaze->description, "Your own maze.\n");
    EXPECT_EQ(gameState().mazeSounds.size(), 1u);
    EXPECT_EQ(countOf(console, "Maze .\\base\\mazes\\Mine.maze: sound file sounds\\gone.wav not found.\n"), 1u)
        << console;
    releaseGame();
}
