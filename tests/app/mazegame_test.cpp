// The records kept through real frames (the time without pauses, the steps and bumps,
// the new best time said at the exit, an edited maze starting afresh, the "Records"
// menu), the random mazes made from the menu (a new one of a size, one by the number
// typed with the digit keys), and lessons that end on a step or cannot be played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/frame.h"
#include "app/game.h"
#include "app/game_choices.h"
#include "app/game_run.h"
#include "app/game_state.h"
#include "maze/maze.h"
#include "maze/maze_generate.h"
#include "maze/maze_loader.h"
#include "maze/maze_records.h"
#include "maze/maze_writer.h"
#include "menu/menu_system.h"
#include "mazegame_fixture.h"
#include "phrases/phrases.h"
#include "support/paths.h"
#include "vfs/vfs.h"

namespace fs = std::filesystem;

namespace {

const std::string firstSteps = "1_First_steps.maze";

class RecordsTest : public MazeGameTest {
protected:
    void SetUp() override {
        MazeGameTest::SetUp();
        useMazes({});
        fs::copy_file(testsupport::sourceDir() + "/base/mazes/" + firstSteps, "base/mazes/" + firstSteps);
        openMenu();
    }

    // From the menu's root into "Load Maze" and its first maze, in one frame: the
    // frames after it are the run's.
    void playFirstSteps() {
        chooseFromRoot(0);
        keyPressed(keyRight);
        keyReleased(keyRight);
        frames(1);
        ASSERT_EQ(gameState().gameMode, gmPlaying);
    }

    // Right held until the exit; the frames it took.
    int walkToTheExit() {
        keyPressed(keyRight);
        int count = 0;
        while (gameState().gameMode == gmPlaying && count < 1000) {
            frameAfter(frameMs);
            ++count;
        }
        keyReleased(keyRight);
        frames(150);  // the pause after the exit, and the menu's lock-out from the choice before
        return count;
    }

    const MazeRecord& record(size_t k = 0) {
        static MazeRecord none;
        const std::vector<MazeRecord>& records = gameState().records->records();
        return k < records.size() ? records[k] : none;
    }
};

}  // namespace

TEST_F(RecordsTest, AtTheExitTheTimeAndTheBumpsAreSaidThenANewBestTime) {
    // A first run with a walk into the wall north, and a pause in the middle.
    playFirstSteps();
    const size_t first = said.messages.size();
    keyPressed(keyUp);
    frames(25);  // half a cell to the wall, then one bump however long the key is held
    keyReleased(keyUp);
    frames(10);
    keyPressed(keyPause);
    keyReleased(keyPause);
    frames(1);
    frames(100);  // two seconds paused
    keyPressed(keyPause);
    keyReleased(keyPause);
    const int walked = walkToTheExit();
    // Every frame of play counts but those paused: the 35 before the pause, and the walk
    // from the frame that ended it.
    const long long expected = (walked + 35) * static_cast<long long>(frameMs);
    const int exit = said.find("You found the exit", first);
    ASSERT_GE(exit, 0);
    EXPECT_EQ(said.messages[exit + 1], "Time " + durationWords(expected) + ", 1 bump.");
    EXPECT_LT(said.find("A new best time", first), 0) << "a first run beats nothing";
    ASSERT_EQ(gameState().records->records().size(), 1u);
    EXPECT_EQ(record().maze.name, firstSteps);
    EXPECT_EQ(record().best.milliseconds, expected);
    EXPECT_EQ(record().best.bumps, 1);
    EXPECT_EQ(record().best.steps, 6);
    EXPECT_EQ(record().shortest, 6);
    EXPECT_NE(testsupport::readFile(data.file("veldo/records")).find("maze\t" + firstSteps + "\t"), std::string::npos);

    // Faster: no bump, no waiting.
    playFirstSteps();
    const size_t second = said.messages.size();
    const int faster = walkToTheExit();
    const int exit2 = said.find("You found the exit", second);
    ASSERT_GE(exit2, 0);
    EXPECT_EQ(said.messages[exit2 + 1], "Time " + durationWords(faster * frameMs) + ", no bumps.");
    EXPECT_EQ(said.messages[exit2 + 2], "A new best time");
    EXPECT_EQ(record().best.milliseconds, faster * frameMs);
    EXPECT_EQ(record().last.milliseconds, faster * frameMs);

    // Slower again: the best stays, the last is this run.
    playFirstSteps();
    const size_t third = said.messages.size();
    keyPressed(keyLeft);
    frames(20);
    keyReleased(keyLeft);
    walkToTheExit();
    EXPECT_LT(said.find("A new best time", third), 0);
    EXPECT_EQ(record().best.milliseconds, faster * frameMs);
    EXPECT_GT(record().last.milliseconds, record().best.milliseconds);

    // The file holds what the book holds.
    RecordBook reread(data.file("veldo/records"));
    reread.load();
    EXPECT_EQ(reread.text(), gameState().records->text());
}

TEST_F(RecordsTest, AnEditedMazeStartsAfresh) {
    playFirstSteps();
    const int fast = walkToTheExit();
    const std::string before = record().maze.hash;
    std::ofstream("base/mazes/" + firstSteps, std::ios::app) << "Now with one more line.\n";
    playFirstSteps();
    const size_t mark = said.messages.size();
    keyPressed(keyLeft);
    frames(30);  // slower than before
    keyReleased(keyLeft);
    const int slow = walkToTheExit();
    EXPECT_LT(said.find("A new best time", mark), 0);
    ASSERT_EQ(gameState().records->records().size(), 1u);
    EXPECT_NE(record().maze.hash, before);
    EXPECT_EQ(record().best.milliseconds, (slow + 30) * static_cast<long long>(frameMs))
        << "the edited maze's own best, though slower than " << fast * frameMs;
}

TEST_F(RecordsTest, TheRecordsMenuListsTheMazesPlayed) {
    chooseFromRoot(4);
    ASSERT_EQ(gameState().menuSystem->currentMenu->title, "Records");
    EXPECT_EQ(selectedTitle(), "No mazes played to the exit yet");
    menuKey(keyLeft);

    playFirstSteps();
    const int walked = walkToTheExit();
    ASSERT_TRUE(playRandomMaze(RandomMazeSize::small, 4821));
    releaseGame();  // left before its exit: nothing recorded
    gameState().enterMode(gmMenu);
    gameState().menuSystem->reset();
    frames(1);

    const size_t mark = said.messages.size();
    chooseFromRoot(4);
    ASSERT_GE(said.find("Use up and down to list the mazes you have played", mark), 0);
    const std::string best = durationWords(walked * frameMs);
    EXPECT_EQ(selectedTitle(), "1 First steps: best time " + best + ", no bumps, 6 steps for a shortest way of 6");
    EXPECT_EQ(gameState().menuSystem->currentMenu->childCount(), 1);
    const size_t chosen = said.messages.size();
    menuKey(keyRight);
    EXPECT_GE(said.find("Last run: " + best + ", no bumps, 6 steps", chosen), 0);
}

TEST_F(RecordsTest, ARandomMazeKeepsItsRecordUnderItsSizeAndNumber) {
    ASSERT_TRUE(playRandomMaze(RandomMazeSize::small, 4821));
    // The walker is put on the exit's doorstep: the run is the random maze's.
    Maze& maze = *gameState().gameMaze;
    int ei = 0, ej = 0;
    for (int j = 0; j < maze.getHeight(); ++j)
        for (int i = 0; i < maze.getWidth(); ++i)
            if (maze.cellAt(i, j)->traits().exit) ei = i, ej = j;
    const int wayIn = maze.cellAt(ei - 1, ej)->traits().walkable ? keyRight
                      : maze.cellAt(ei + 1, ej)->traits().walkable ? keyLeft
                      : maze.cellAt(ei, ej - 1)->traits().walkable ? keyDown
                                                                    : keyUp;
    const int dx = wayIn == keyRight ? -1 : wayIn == keyLeft ? 1 : 0, dz = wayIn == keyDown ? -1 : wayIn == keyUp ? 1 : 0;
    gameState().gamePlayer->position = Position{ei + dx + 0.5, walkerHeight, ej + dz + 0.5};
    keyPressed(wayIn);
    frames(60);
    keyReleased(wayIn);
    ASSERT_EQ(gameState().records->records().size(), 1u);
    EXPECT_EQ(record().maze.kind, RecordedMaze::random);
    EXPECT_EQ(record().maze.name, "small");
    EXPECT_EQ(record().maze.number, 4821u);
    EXPECT_EQ(record().maze.hash, randomMazeHash(RandomMazeSize::small, 4821));
    EXPECT_NE(record().maze.hash, randomMazeHash(RandomMazeSize::small, 4822));
}

// ---- Random mazes from the menu ----

TEST_F(RecordsTest, ASizeMakesANewMazeAndSaysItsNumberFirst) {
    chooseFromRoot(2);
    ASSERT_EQ(gameState().menuSystem->currentMenu->title, "Random Maze");
    EXPECT_EQ(selectedTitle(), "small");
    menuKey(keyDown);
    const size_t mark = said.messages.size();
    menuKey(keyRight);  // medium
    ASSERT_EQ(gameState().gameMode, gmPlaying);
    const int description = said.find("Random maze number ", mark);
    ASSERT_GE(description, 0);
    const std::string& text = said.messages[description];
    const unsigned long number = std::stoul(text.substr(std::string("Random maze number ").size()));
    EXPECT_GE(number, 1u);
    EXPECT_LE(number, randomMazeNumbers);
    EXPECT_NE(text.find(", medium, 21 by 21 cells."), std::string::npos) << text;
    EXPECT_EQ(gameState().gameMaze->getWidth(), 21);
    const std::string grid = writeMaze(*gameState().gameMaze);
    EXPECT_EQ(grid, generateRandomMaze(RandomMazeSize::medium, number, {quarterName, randomMazeDescription}).text)
        << "the number said is the maze played";
}

TEST_F(RecordsTest, ByNumberPlaysTheMazeOfTheDigitsTyped) {
    chooseFromRoot(2);
    for (int k = 0; k < 4; ++k) menuKey(keyDown);
    ASSERT_EQ(selectedTitle(), "By number");
    menuKey(keyRight);
    menuKey(keyDown);
    menuKey(keyDown);  // large
    const size_t entered = said.messages.size();
    menuKey(keyRight);
    ASSERT_GE(said.find("Type the maze's number with the digit keys", entered), 0);
    EXPECT_EQ(selectedTitle(), "No number yet");

    const size_t empty = said.messages.size();
    menuKey(keyRight);  // nothing typed yet
    EXPECT_GE(said.find("Type the maze's number first", empty), 0);
    EXPECT_EQ(gameState().gameMode, gmMenu);

    const size_t typing = said.messages.size();
    for (char digit : std::string("4821")) {
        keyPressed(keyCode(digitKey(digit)));
        keyReleased(keyCode(digitKey(digit)));
        frames(1);
    }
    keyPressed(keyCode(Key::backspace));
    keyReleased(keyCode(Key::backspace));
    frames(1);
    EXPECT_EQ(std::vector<std::string>(said.messages.begin() + typing, said.messages.end()),
              (std::vector<std::string>{"4", "8", "2", "1", "482"}));
    EXPECT_EQ(selectedTitle(), "482");

    const size_t play = said.messages.size();
    menuKey(keyRight);
    ASSERT_EQ(gameState().gameMode, gmPlaying);
    ASSERT_GE(said.find("Random maze number 482, large, 41 by 41 cells.", play), 0);
    EXPECT_EQ(writeMaze(*gameState().gameMaze),
              generateRandomMaze(RandomMazeSize::large, 482, {quarterName, randomMazeDescription}).text);
}

TEST_F(RecordsTest, DigitsTypeOnlyWhereAnEntryHoldsANumber) {
    const size_t mark = said.messages.size();
    for (int code : {keyCode(digitKey('7')), keyCode(Key::backspace)}) {
        keyPressed(code);
        keyReleased(code);
        frames(1);
    }
    EXPECT_EQ(said.messages.size(), mark) << "at the root they say nothing";
    EXPECT_EQ(selectedTitle(), "Load Maze");

    chooseFromRoot(2);
    for (int k = 0; k < 4; ++k) menuKey(keyDown);
    menuKey(keyRight);
    menuKey(keyRight);  // small's entry
    for (int k = 0; k < 12; ++k) {
        keyPressed(keyCode(digitKey('9')));
        keyReleased(keyCode(digitKey('9')));
        frames(1);
    }
    EXPECT_EQ(selectedTitle(), std::string(typedDigitsMax, '9')) << "no more digits than a number holds";
}

// ---- Lessons that end on a step, or cannot be played ----

TEST_F(RecordsTest, ALessonEndsWhenItsLastStepIsDone) {
    fs::create_directories("base/lessons");
    fs::copy_file(testsupport::sourceDir() + "/base/lessons/5_Where_am_I.maze", "base/lessons/1_Keys.maze");
    std::ofstream("base/lessons/1_Keys.steps") << "veldo lesson 1\nsay Press W.\ndo press where\n";
    fs::copy_file(testsupport::sourceDir() + "/base/lessons/5_Where_am_I.maze", "base/lessons/2_Broken.maze");
    std::ofstream("base/lessons/2_Broken.steps") << "veldo lesson 1\nsay Press W.\ndo press X\n";
    gameState().menuSystem.reset();
    gameState().lessonList.reset();  // listed once, as the content does not change
    openMenu();

    chooseFromRoot(1);
    ASSERT_EQ(gameState().menuSystem->currentMenu->childCount(), 2);
    menuKey(keyDown);
    {
        ConsoleCapture console;
        menuKey(keyRight);
        const std::string text = console.text();
        EXPECT_NE(text.find("Error: lessons\\2_Broken.steps:3:4: press needs a command"), std::string::npos) << text;
        EXPECT_NE(text.find("speech event: This lesson cannot be played"), std::string::npos) << text;
    }
    EXPECT_EQ(gameState().gameMode, gmMenu);

    menuKey(keyUp);
    const size_t lesson = said.messages.size();
    menuKey(keyRight);
    ASSERT_EQ(gameState().gameMode, gmPlaying);
    EXPECT_GE(said.find("Press W.", lesson), 0);
    keyPressed(keyWhere);
    keyReleased(keyWhere);
    frames(1);
    EXPECT_GE(said.find("Lesson passed.", lesson), 0);
    EXPECT_EQ(gameState().gameMode, gmPause) << "the lesson ends as an exit ends a game";
    EXPECT_TRUE(gameState().records->lessonPassed("1_Keys.maze"));
    EXPECT_FALSE(gameState().records->lessonPassed("2_Broken.maze"));
}
