// Game start and end, the maze entry's command, and the play step's use of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/frame.h"
#include "app/game.h"
#include "app/game_state.h"
#include "common/console.h"
#include "input/key_table.h"
#include "app/shell.h"
#include "common/tuning.h"
#include "gfx/bitmap_font.h"
#include "gfx/viewport.h"
#include "maze/maze.h"
#include "menu/main_menu.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "player/joystick_player.h"
#include "player/keyboard_player.h"
#include "player/player.h"
#include "shell_doubles.h"
#include "speech/speech_event.h"
#include "speech/speech_queue.h"
#include "support/console_lines.h"
#include "support/paths.h"
#include "vfs/name_list.h"
#include "vfs/vfs.h"


using testsupport::countOf;

namespace {

std::vector<std::string> queuedSpeech() {
    std::vector<std::string> texts;
    for (const auto& event : speechQueue().events()) texts.push_back(event->text);
    return texts;
}

// Positions of the needles in text, in order; npos for a missing one.
std::vector<size_t> positionsInOrder(const std::string& text, const std::vector<std::string>& needles) {
    std::vector<size_t> found;
    size_t from = 0;
    for (const std::string& needle : needles) {
        size_t at = text.find(needle, from);
        found.push_back(at);
        if (at == std::string::npos) break;
        from = at + needle.size();
    }
    return found;
}

}  // namespace

class GameTest : public ShellTest {
protected:
    void TearDown() override {
        if (gameState().mazeList != nullptr) {
            gameState().mazeList->clear();
            gameState().mazeList.reset();
        }
        gameState().menuSystem.reset();
        ShellTest::TearDown();
    }
};

TEST_F(GameTest, StartTriesTheJoystickThenFallsBackToTheKeyboard) {
    useMazes({"walk.maze"});
    ConsoleCapture capture;
    startGame("walk.maze");
    std::string out = capture.text();

    ASSERT_NE(gameState().gameMaze, nullptr);
    EXPECT_EQ(gameState().gameMaze->getWidth(), 7);
    EXPECT_NE(dynamic_cast<KeyboardPlayer*>(gameState().gamePlayer.get()), nullptr);
    ASSERT_NE(gameState().gameView, nullptr);
    Position at = gameState().gamePlayer->getPosition();
    EXPECT_DOUBLE_EQ(at.x, 1.5);
    EXPECT_DOUBLE_EQ(at.y, walkerHeight);
    EXPECT_DOUBLE_EQ(at.z, 1.5);
    // Built, refused (no force-feedback controller here), discarded, built again.
    std::vector<size_t> order = positionsInOrder(
        out, {"Build me a player!\n", "No Joystick Found.\n", "deleting Player (", "Build me a player!\n"});
    for (size_t at : order) EXPECT_NE(at, std::string::npos) << out;
    EXPECT_EQ(gameState().gameMode, gmMenu) << "starting does not switch the mode; choosing does";
}

TEST_F(GameTest, NullNameBuildsNothing) {
    startGame(nullptr);
    EXPECT_EQ(gameState().gameMaze, nullptr);
    EXPECT_EQ(gameState().gamePlayer, nullptr);
    EXPECT_EQ(gameState().gameView, nullptr);
}

TEST_F(GameTest, ChoosingAnEntryLoadsTheListedFileAndSpeaksItsDescription) {
    useMazes({"walk.maze"});
    gameState().mazeList = std::make_unique<NameList>();
    gameState().mazeList->add("0readme.txt");
    gameState().mazeList->add("walk.maze");
    chooseMaze(nullptr, nullptr, 1);
    ASSERT_NE(gameState().gameMaze, nullptr);
    EXPECT_EQ(gameState().gameMaze->getWidth(), 7);
    EXPECT_EQ(gameState().gameMode, gmPlaying);
    EXPECT_EQ(queuedSpeech(), std::vector<std::string>{"A corridor.\n"});
}

TEST_F(GameTest, ChoosingAnIndexWithoutAFilePlaysWithoutAMaze) {
    gameState().mazeList = std::make_unique<NameList>();
    gameState().mazeList->add("walk.maze");
    chooseMaze(nullptr, nullptr, 5);
    EXPECT_EQ(gameState().gameMaze, nullptr);
    EXPECT_EQ(gameState().gameMode, gmPlaying);
    EXPECT_TRUE(speechQueue().events().empty());
    ConsoleCapture capture;
    frameAfter(16);
    EXPECT_EQ(capture.text(), "Error: gmPlaying with no maze");
}

TEST_F(GameTest, SpaceSpeaksTheRegionUnderTheWalkerOnlyWhilePlaying) {
    useMazes({"walk.maze"});
    startGame("walk.maze");
    keyPressed(keySpace);
    frameAfter(16);  // menu mode: nothing takes the space
    EXPECT_TRUE(speechQueue().events().empty());

    gameState().gameMode = gmPlaying;
    {
        ConsoleCapture spoken;
        frameAfter(16);
        EXPECT_EQ(countOf(spoken.text(), "speech event: Long Hall\n"), 1u) << spoken.text();
    }
    ConsoleCapture later;
    frameAfter(16);  // taken: one press speaks once
    EXPECT_EQ(later.text().find("speech event: Long Hall"), std::string::npos) << later.text();
}

TEST_F(GameTest, SpaceOnACellWithoutRegionSpeaksNothing) {
    useMazes({"exit.maze"});
    startGame("exit.maze");
    gameState().gameMode = gmPlaying;
    keyPressed(keySpace);
    frameAfter(16);
    EXPECT_TRUE(speechQueue().events().empty());
}

TEST_F(GameTest, EndResetsTheMenuAndReleasesInOrder) {
    useMazes({"exit.maze"});
    gameState().menuSystem = std::make_unique<MenuSystem>(nullptr, gameState().commands);
    buildMainMenu(gameState().menuSystem.get(), gameState().mazeList, mainMenuCommands());
    jMenuItem* quit = gameState().menuSystem->rootMenu->lastChild();
    gameState().menuSystem->selectItem(quit);
    startGame("exit.maze");
    clearSpeechQueue();

    ConsoleCapture capture;
    endGame();
    std::string out = capture.text();

    EXPECT_EQ(gameState().gameMode, gmPause);
    EXPECT_EQ(gameState().nextMode, gmMenu);
    EXPECT_EQ(gameState().pauseTimer, 2.0f);
    EXPECT_EQ(gameState().menuSystem->currentMenu, gameState().menuSystem->rootMenu.get());
    EXPECT_EQ(gameState().menuSystem->selectedItem, gameState().menuSystem->rootMenu->firstChild());
    EXPECT_EQ(queuedSpeech(), (std::vector<std::string>{
                                  "Use up and down to list choices, and right to select", "Load Maze"}));
    std::vector<size_t> order =
        positionsInOrder(out, {"deleting Player (", "deleting MazeGraphics (", "deleting Maze ("});
    for (size_t at : order) EXPECT_NE(at, std::string::npos) << out;
    EXPECT_EQ(gameState().gamePlayer, nullptr);
    EXPECT_EQ(gameState().gameView, nullptr);
    EXPECT_EQ(gameState().gameMaze, nullptr);
}

TEST_F(GameTest, SecondGameGetsFreshObjectsAndKeepsTheFootstepLevel) {
    useMazes({"walk.maze"});
    startGame("walk.maze");
    gameState().gameMode = gmPlaying;
    frameAfter(16);  // standing: the footsteps fade one step
    int level = gameState().walker.footstepVolume;
    endGame();
    startGame("walk.maze");
    ASSERT_NE(gameState().gamePlayer, nullptr);
    EXPECT_EQ(gameState().walker.footstepVolume, level);
    EXPECT_DOUBLE_EQ(gameState().gamePlayer->getPosition().x, 1.5);
    EXPECT_FALSE(gameState().gamePlayer->hasFoundExit());
}

// A file with only the magic line, and a file that does not exist: no grid at all.
class GridlessMazeTest : public GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GridlessMazeTest, StillPlays) {
    useMazes({"empty.maze"});
    ConsoleCapture capture;
    startGame(GetParam());
    ASSERT_NE(gameState().gameMaze, nullptr);
    EXPECT_EQ(gameState().gameMaze->getWidth(), 0);
    ASSERT_NE(gameState().gameView, nullptr);
    gameState().gameMode = gmPlaying;
    for (int key : {keyRight, keyDown, keyLeft, keyUp}) {
        keyPressed(key);
        frameAfter(600);
        keyReleased(key);
    }
    keyPressed(keySpace);
    frameAfter(16);
    EXPECT_EQ(gameState().gameMode, gmPlaying);
    EXPECT_EQ(window.swaps, 5);
    EXPECT_TRUE(speechQueue().events().empty());
}

INSTANTIATE_TEST_SUITE_P(NoCells, GridlessMazeTest, ::testing::Values("empty.maze"));

// A maze that fails to load is not played: its message is printed and spoken, nothing
// of a game is built, and the player is still in the maze list with the menu working,
// so the next entry can be chosen.
TEST_F(GameTest, MazeThatDoesNotLoadLeavesThePlayerInTheMazeList) {
    useMazes({"walk.maze"});
    struct Broken {
        const char* file;
        std::string content;  // "": listed, then deleted before it is chosen
        std::string message;
    };
    const Broken broken[] = {
        {"1_deleted.maze", "", "File: .\\base\\mazes\\1_deleted.maze not found.  "},
        {"2_old.maze", "VELDOV.1\n3 1\nSXE\n",
         "This is Version 2 of Veldo, please ensure that the maze file you are trying to load is also version2.  "},
        {"3_grid.maze", "VELDOV.2\n3 1\nSXEX\n1.0\n0\n0 0 0\n0\nText\n", "Found unexpected character: X.  "},
        {"4_size_only.maze", "VELDOV.2\n1000 1000\n", "Found unexpected character: \xff.  "},
    };
    for (const Broken& b : broken)
        std::ofstream("base/mazes/" + std::string(b.file), std::ios::binary) << (b.content.empty() ? "x" : b.content);
    mountFolder(".\\base");
    gameState().menuSystem = std::make_unique<MenuSystem>(nullptr, gameState().commands);
    {
        ConsoleCapture quiet;
        buildMainMenu(gameState().menuSystem.get(), gameState().mazeList, mainMenuCommands());
    }
    std::remove("base/mazes/1_deleted.maze");
    jMenuItem* mazes = gameState().menuSystem->rootMenu->firstChild();
    ASSERT_EQ(mazes->childCount(), 5);

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(broken[i].file);
        gameState().menuSystem->enterMenu(mazes);
        gameState().menuSystem->selectItem(mazes->childAt(i));
        ConsoleCapture capture;
        frameAfter(600);  // past the menu's key lock-out
        clearSpeechQueue();
        keyPressed(keyRight);
        frameAfter(16);
        keyReleased(keyRight);
        const std::string console = capture.text();
        EXPECT_NE(console.find(broken[i].message + "\n"), std::string::npos) << console;
        EXPECT_EQ(console.find("Build me a player!"), std::string::npos) << console;
        EXPECT_EQ(gameState().gameMode, gmMenu);
        EXPECT_EQ(gameState().gameMaze, nullptr);
        EXPECT_EQ(gameState().gamePlayer, nullptr);
        EXPECT_EQ(gameState().gameView, nullptr);
        EXPECT_EQ(gameState().menuSystem->currentMenu, mazes);
        const std::vector<std::string> spoken = queuedSpeech();
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), broken[i].message), spoken.end());
    }

    // The menu still answers: down moves on to the next entry, right starts it.
    ConsoleCapture quiet;
    frameAfter(600);  // past the menu's key lock-out
    keyPressed(keyDown);
    frameAfter(16);
    keyReleased(keyDown);
    EXPECT_EQ(gameState().menuSystem->selectedItem, mazes->childAt(4));
    frameAfter(600);
    keyPressed(keyRight);
    frameAfter(16);
    keyReleased(keyRight);
    EXPECT_EQ(gameState().gameMode, gmPlaying);
    ASSERT_NE(gameState().gameMaze, nullptr);
    EXPECT_EQ(gameState().gameMaze->getWidth(), 7);
    providerList().clear();
}

TEST_F(GameTest, InterfaceFollowsTheWindowSizeAndShutdownReleasesIt) {
    useMazes({"walk.maze", "exit.maze"});
    providerList().clear();
    mountFolder(".\\base");
    gameState().viewport.reset();
    windowWidth = 0;  // before the first reshape
    windowHeight = 0;

    ConsoleCapture startCapture;
    createInterface();
    startCapture.text();
    ASSERT_NE(gameState().viewport, nullptr);
    EXPECT_EQ(gameState().viewport->getWidth(), 0);
    EXPECT_EQ(gameState().viewport->getHeight(), 0);
    ASSERT_NE(gameState().font, nullptr);
    ASSERT_NE(gameState().menuSystem, nullptr);
    EXPECT_TRUE(gameState().menuSystem->initialized);
    ASSERT_NE(gameState().mazeList, nullptr);
    EXPECT_EQ(gameState().mazeList->count(), 2);
    EXPECT_EQ(queuedSpeech(), (std::vector<std::string>{
                                  "Use up and down to list choices, and right to select", "Load Maze"}));

    reshapeCallback(512, 300);
    EXPECT_EQ(gameState().viewport->getWidth(), 512);
    EXPECT_EQ(gameState().viewport->getHeight(), 300);
    EXPECT_EQ(windowHeight, 300);

    ConsoleCapture capture;
    shutDown();
    std::string out = capture.text();
    EXPECT_EQ(out.rfind("Stuff was fine\n", 0), 0u) << out;
    EXPECT_NE(out.find("deleting jMenuItem"), std::string::npos) << out;
    EXPECT_EQ(gameState().viewport, nullptr);
    EXPECT_EQ(gameState().font, nullptr);
    EXPECT_EQ(gameState().menuSystem, nullptr);
    EXPECT_EQ(gameState().mazeList, nullptr);
    providerList().clear();
}
