// The window-system backends picked by name. The null one has no window: the start-up
// steps do nothing, its main loop returns at once, and frames still run on it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/frame.h"
#include "app/game_state.h"
#include "app/window_system.h"
#include "shell_doubles.h"

TEST(WindowBackend, OnlyTheTwoNamesGiveABackend) {
    EXPECT_NE(windowSystemBackend("glut"), nullptr);
    EXPECT_NE(windowSystemBackend("null"), nullptr);
    EXPECT_NE(windowSystemBackend("glut"), windowSystemBackend("null"));
    for (const char* name : {"", "GLUT", "sdl"}) EXPECT_EQ(windowSystemBackend(name), nullptr);
}

class NullWindowTest : public ShellTest {};

TEST_F(NullWindowTest, StartUpStepsDoNothingAndTheLoopReturns) {
    setWindowSystem(windowSystemBackend("null"));
    int argc = 1;
    char name[] = "veldo";
    char* argv[] = {name, nullptr};
    initWindowSystem(&argc, argv);
    createGameWindow();
    registerCallbacks();
    enterMainLoop();
    EXPECT_EQ(gameWindowHandle(), nullptr);
    EXPECT_EQ(argc, 1);
}

TEST_F(NullWindowTest, FramesRunAndPaceWithoutAWindow) {
    setWindowSystem(windowSystemBackend("null"));
    gameState().gameMode = gmPause;
    gameState().nextMode = gmMenu;
    gameState().pauseTimer = 0.5f;
    frameAfter(300);
    EXPECT_EQ(gameState().gameMode, gmPause);
    frameAfter(300);
    EXPECT_EQ(gameState().gameMode, gmMenu);
    idleCallback();
    EXPECT_EQ(window.swaps, 0) << "the recording double was not called";
    EXPECT_EQ(window.redisplays, 0);
}
