// Keys pressed and released between two frames (a quick tap, or the instant press and
// release of a screen reader or a switch): each acts exactly once, in the next frame,
// for every key the frame, the menu and the walker read. And speech queued during a
// frame starts in that frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/frame.h"
#include "app/game.h"
#include "app/game_state.h"
#include "common/console.h"
#include "common/tuning.h"
#include "gfx/maze_graphics.h"
#include "maze/maze.h"
#include "menu/main_menu.h"
#include "menu/menu_system.h"
#include "player/player.h"
#include "shell_doubles.h"
#include "speech/speech_queue.h"
#include "support/paths.h"


namespace {

// A view that notes how many texts the voice had been handed when its picture was drawn.
class SpeechNotingView : public MazeGraphics {
public:
    SpeechNotingView(Maze* maze, Player* player, const ScriptedVoice& voice)
        : MazeGraphics(maze, player), voice_(voice) {}
    size_t spokenAtDraw = 0;

protected:
    void drawWallsAndFloor() override {
        spokenAtDraw = voice_.calls.size();
        MazeGraphics::drawWallsAndFloor();
    }

private:
    const ScriptedVoice& voice_;
};

class KeyTapTest : public ShellTest {
protected:
    void tap(int code) {
        keyPressed(code);
        keyReleased(code);
    }
    void playWalk() {
        useMazes({"walk.maze"});
        startGame("walk.maze");
        gameState().gameMode = gmPlaying;
        frameAfter(16);
    }
    // Texts handed to the voice, purges as "".
    std::vector<std::string> spoken() const {
        std::vector<std::string> texts;
        for (const ScriptedVoice::Call& call : voice_.scripted.calls) texts.push_back(call.text);
        return texts;
    }
    ScriptedVoiceInstalled voice_;
};

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(KeyTapTest, SpaceZAndBTappedBetweenFramesEachActOnce) {
    playWalk();
    ASSERT_TRUE(speechQueue().events().empty());
    voice_.scripted.calls.clear();
    tap(keySilence);
    frameAfter(16);
    frameAfter(16);
    EXPECT_EQ(spoken(), std::vector<std::string>{""}) << "one purge";

    tap(keyDrawing);
    frameAfter(16);
    EXPECT_TRUE(drawingOff);
    frameAfter(16);
    EXPECT_TRUE(drawingOff) << "toggled once";

    ConsoleCapture out;
    tap(keySpace);
    frameAfter(16);
    frameAfter(16);
    EXPECT_EQ(count(out.text(), "speech event: Long Hall\n"), 1u) << out.text();
}

TEST_F(KeyTapTest, AnArrowTappedBetweenFramesWalksForOneFrame) {
    playWalk();
    const double start = gameState().gamePlayer->getPosition().x;
    tap(keyRight);
    frameAfter(16);
    const double moved = gameState().gamePlayer->getPosition().x - start;
    EXPECT_GT(moved, 0);
    EXPECT_DOUBLE_EQ(moved, walkSpeed * static_cast<double>(0.016f));
    frameAfter(16);
    frameAfter(16);
    EXPECT_DOUBLE_EQ(gameState().gamePlayer->getPosition().x - start, moved) << "the tap walked one frame only";
}

TEST_F(KeyTapTest, AMenuArrowTappedBetweenFramesMovesOnceAndKeepsItsLockOut) {
    gameState().menuSystem = std::make_unique<MenuSystem>(nullptr, gameState().commands);
    buildMainMenu(gameState().menuSystem.get(), gameState().mazeList, mainMenuCommands());
    gameState().gameMode = gmMenu;
    {
        ConsoleCapture quiet;
        frameAfter(16);
    }
    jMenuItem* first = gameState().menuSystem->selectedItem;
    tap(keyDown);
    {
        ConsoleCapture quiet;
        frameAfter(16);
    }
    jMenuItem* second = gameState().menuSystem->selectedItem;
    EXPECT_NE(second, first) << "the tap moved the highlight";
    // A second tap inside the half-second lock-out does nothing, as a held key would not.
    tap(keyDown);
    {
        ConsoleCapture quiet;
        frameAfter(100);
        for (int i = 0; i < 40; ++i) frameAfter(16);
    }
    EXPECT_EQ(gameState().menuSystem->selectedItem, second);
    gameState().menuSystem.reset();
}

TEST_F(KeyTapTest, EscTappedBetweenFramesEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tap(keyEscape);
    EXPECT_EXIT(displayCallback(), ::testing::ExitedWithCode(0), "");
}

// The shell's state outlives an exit: Esc in the menu ends the process with status 0
// and the menu is not released on the way out (its GL lists would outlive the window);
// a game that is running when the process ends (the window closed) is not either.
TEST_F(KeyTapTest, EscInTheMenuEndsTheProcessAndReleasesNeitherGameNorMenu) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    playWalk();
    {
        ConsoleCapture quiet;
        gameState().menuSystem = std::make_unique<MenuSystem>(nullptr, gameState().commands);
        buildMainMenu(gameState().menuSystem.get(), gameState().mazeList, mainMenuCommands());
    }
    gameState().gameMode = gmMenu;  // a game still there, as when the window closes
    tap(keyEscape);
    using ::testing::HasSubstr;
    using ::testing::Not;
    EXPECT_EXIT(
        {
            // What the process prints from here on, exit included, is what is matched.
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            displayCallback();
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(Not(HasSubstr("deleting Player")), Not(HasSubstr("deleting MazeGraphics")),
                         Not(HasSubstr("deleting Maze (")), Not(HasSubstr("deleting jMenuItem"))));
    ConsoleCapture quiet;
    gameState().menuSystem.reset();
}

// The window's own key events, as GLUT hands them to the shell's callbacks: a letter in
// either case, an arrow as a special key, F1, and keys the game does not read.
TEST_F(KeyTapTest, TheWindowsKeyEventsReachTheCommands) {
    playWalk();
    const double start = gameState().gamePlayer->getPosition().x;
    specialDownCallback(102, 0, 0);  // right
    frameAfter(16);
    frameAfter(16);
    specialUpCallback(102, 0, 0);
    frameAfter(16);
    EXPECT_NEAR(gameState().gamePlayer->getPosition().x - start, 2 * walkSpeed * 0.016, 1e-6);

    voice_.scripted.calls.clear();
    keyDownCallback('w', 0, 0);
    keyUpCallback('w', 0, 0);
    keyDownCallback('Z', 0, 0);
    keyUpCallback('Z', 0, 0);
    specialDownCallback(5, 0, 0);  // F5: not read
    specialUpCallback(5, 0, 0);
    frameAfter(16);
    // Z's purge reaches the voice at once, W's words at the frame's turn of the queue.
    EXPECT_EQ(spoken().size(), 2u);
    EXPECT_EQ(spoken().front(), "") << "Z silenced the voice";
    EXPECT_NE(spoken().back().find("column 2, row 2"), std::string::npos) << "W said where";
    ConsoleCapture out;
    specialDownCallback(1, 0, 0);  // F1
    specialUpCallback(1, 0, 0);
    frameAfter(16);
    EXPECT_NE(out.text().find("speech event: Maze keys: "), std::string::npos) << out.text();
}

TEST_F(KeyTapTest, AHeldArrowWithAutoRepeatPairsWalksEveryFrameAndStopsOnRelease) {
    playWalk();
    const double start = gameState().gamePlayer->getPosition().x;
    keyPressed(keyRight);
    for (int i = 0; i < 3; ++i) {
        frameAfter(16);
        keyReleased(keyRight);  // auto-repeat: release and press together
        keyPressed(keyRight);
    }
    frameAfter(16);
    EXPECT_NEAR(gameState().gamePlayer->getPosition().x - start, 4 * walkSpeed * 0.016, 1e-6);
    keyReleased(keyRight);
    frameAfter(16);
    frameAfter(16);
    EXPECT_NEAR(gameState().gamePlayer->getPosition().x - start, 4 * walkSpeed * 0.016, 1e-6) << "stopped";
}

TEST_F(KeyTapTest, SpeechQueuedDuringAFrameStartsInThatFrame) {
    playWalk();
    voice_.scripted.calls.clear();
    keyPressed(keySpace);
    {
        ConsoleCapture quiet;
        frameAfter(16);
    }
    EXPECT_EQ(spoken(), std::vector<std::string>{"Long Hall"}) << "handed to the voice in the same frame";
}

// The first pictures are slow to draw (the GL compiles its shaders): a message queued
// before a frame, such as the start-up greeting, starts before its picture is drawn.
TEST_F(KeyTapTest, SpeechQueuedBeforeAFrameStartsBeforeItsPicture) {
    playWalk();
    auto view = std::make_unique<SpeechNotingView>(gameState().gameMaze.get(), gameState().gamePlayer.get(),
                                                   voice_.scripted);
    SpeechNotingView* noting = view.get();
    gameState().gameView = std::move(view);
    ConsoleCapture quiet;
    clearSpeechQueue();
    voice_.scripted.calls.clear();
    speak("Welcome");
    frameAfter(16);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Welcome"});
    EXPECT_EQ(noting->spokenAtDraw, 1u) << "handed to the voice before the picture";
}
