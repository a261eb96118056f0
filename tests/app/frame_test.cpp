// The frame driven with a controlled clock and keys: time step, global keys, pause,
// the play step's end of game, and the idle pacing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "app/frame.h"
#include "app/game.h"
#include "app/game_state.h"
#include "common/console.h"
#include "input/key_table.h"
#include "common/tuning.h"
#include "maze/maze.h"
#include "player/player.h"
#include "shell_doubles.h"
#include "support/scripted_voice.h"
#include "speech/speech_queue.h"
#include "support/paths.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// What one walking frame of `seconds` moves: the step is a 32-bit float widened.
double walked(double seconds) { return walkSpeed * static_cast<double>(static_cast<float>(seconds)); }

}  // namespace

TEST(TimeStep, CappedBeforeRoundingToFloat) {
    struct Case { unsigned ms; float dt; };
    const Case cases[] = {
        {0, 0.0f}, {16, 0.016f}, {599, 0.599f}, {600, 0.6f}, {601, 0.6f}, {2000, 0.6f},
        {4294967295u, 0.6f},  // a reading one behind the last one is a huge step, capped
    };
    for (const Case& c : cases) EXPECT_EQ(timeStepFor(c.ms), c.dt) << c.ms << " ms";
}

class FrameTest : public ShellTest {};

TEST_F(FrameTest, StallIsCappedAndTheStepIsAWidenedFloat) {
    useMazes({"walk.maze"});
    startGame("walk.maze");
    gameState().gameMode = gmPlaying;
    keyPressed(keyRight);

    frameAfter(2000);  // a 2 s stall moves like a 0.6 s frame
    const double afterStall = gameState().gamePlayer->getPosition().x;
    EXPECT_DOUBLE_EQ(afterStall, 1.5 + walked(0.6));
    EXPECT_DOUBLE_EQ(afterStall - 1.5, 0.90000003576278687);  // not 0.9
    EXPECT_NE(afterStall, 2.4);

    frameAfter(600);  // exactly the cap
    EXPECT_DOUBLE_EQ(gameState().gamePlayer->getPosition().x, afterStall + walked(0.6));
    EXPECT_EQ(window.swaps, 2);
}

TEST_F(FrameTest, ClockWrapGivesTheTrueSmallStep) {
    useMazes({"walk.maze"});
    startGame("walk.maze");
    gameState().gameMode = gmPlaying;
    clock.time = 0xFFFFFFF0u;
    gameState().lastClock = clock.time;
    keyPressed(keyRight);

    frameAfter(32);  // the reading wraps to 0x10
    EXPECT_EQ(clock.time, 0x10u);
    EXPECT_EQ(gameState().lastClock, 0x10u);
    EXPECT_DOUBLE_EQ(gameState().gamePlayer->getPosition().x, 1.5 + walked(0.032));
}

TEST_F(FrameTest, FirstFrameMeasuresFromTheLastClockReading) {
    useMazes({"walk.maze"});
    startGame("walk.maze");
    gameState().gameMode = gmPlaying;
    keyPressed(keyRight);
    frameAfter(100);
    EXPECT_DOUBLE_EQ(gameState().gamePlayer->getPosition().x, 1.5 + walked(0.1));
}

TEST_F(FrameTest, FinishedGameDeletesPlayerViewMazeThenPausesTwoSeconds) {
    useMazes({"exit.maze"});
    startGame("exit.maze");
    gameState().gameMode = gmPlaying;
    keyPressed(keyRight);

    ConsoleCapture capture;
    frameAfter(600);  // 1.5 -> 2.4: on the exit
    std::string out = capture.text();

    EXPECT_EQ(gameState().gameMode, gmPause);
    EXPECT_EQ(gameState().nextMode, gmMenu);
    EXPECT_EQ(gameState().pauseTimer, 2.0f);
    EXPECT_EQ(gameState().gamePlayer, nullptr);
    EXPECT_EQ(gameState().gameView, nullptr);
    EXPECT_EQ(gameState().gameMaze, nullptr);
    EXPECT_EQ(window.swaps, 1);  // the game-end frame still swaps
    size_t player = out.find("deleting Player (");
    size_t view = out.find("deleting MazeGraphics (");
    size_t maze = out.find("deleting Maze (");
    ASSERT_NE(player, std::string::npos) << out;
    ASSERT_NE(view, std::string::npos) << out;
    ASSERT_NE(maze, std::string::npos) << out;
    EXPECT_LT(player, view);
    EXPECT_LT(view, maze);

    // Frames of 0.5 s: 1.5, 1.0, 0.5, and the fourth switches (0.5 is not > 0.5).
    keyReleased(keyRight);
    const float expected[] = {1.5f, 1.0f, 0.5f};
    for (float left : expected) {
        frameAfter(500);
        EXPECT_EQ(gameState().gameMode, gmPause);
        EXPECT_EQ(gameState().pauseTimer, left);
    }
    frameAfter(500);
    EXPECT_EQ(gameState().gameMode, gmMenu);
    EXPECT_EQ(gameState().pauseTimer, 0.0f);
    EXPECT_EQ(window.swaps, 5);
}

TEST_F(FrameTest, PauseEndsInTheFrameWhoseStepReachesIt) {
    gameState().gameMode = gmPause;
    gameState().nextMode = gmMenu;
    gameState().pauseTimer = 2.0f;
    frameAfter(2000);  // capped at 0.6
    EXPECT_EQ(gameState().gameMode, gmPause);
    EXPECT_FLOAT_EQ(gameState().pauseTimer, 1.4f);
    frameAfter(100000);
    frameAfter(100000);
    EXPECT_EQ(gameState().gameMode, gmPause);
    frameAfter(1);
    EXPECT_EQ(gameState().gameMode, gmPause);
    frameAfter(600);
    EXPECT_EQ(gameState().gameMode, gmMenu);
}

TEST_F(FrameTest, BTogglesDrawingInEveryMode) {
    for (int mode : {gmMenu, gmPause, gmPlaying}) {
        SCOPED_TRACE(mode);
        gameState().gameMode = mode;
        gameState().pauseTimer = 100;
        gameState().nextMode = mode;
        ConsoleCapture quiet;  // play mode without a maze complains every frame
        keyPressed(keyDrawing);
        frameAfter(16);
        EXPECT_TRUE(drawingOff);
        frameAfter(16);  // taken: one press acts once
        EXPECT_TRUE(drawingOff);
        keyPressed(keyDrawing);
        frameAfter(16);
        EXPECT_FALSE(drawingOff);
    }
}

TEST_F(FrameTest, PlayingWithoutAMazeComplainsEveryFrameWithoutLineEnd) {
    gameState().gameMode = gmPlaying;
    ConsoleCapture capture;
    frameAfter(16);
    frameAfter(16);
    EXPECT_EQ(capture.text(), "Error: gmPlaying with no mazeError: gmPlaying with no maze");
    EXPECT_EQ(gameState().gameMode, gmPlaying);
    EXPECT_EQ(window.swaps, 2);
}

// The program has threads of its libraries by now (GL, sound, controller): a forked
// child could hang in exit, so the death tests run in a fresh process.
TEST_F(FrameTest, EscEndsTheProcessWithStatusZeroBeforeAnythingElse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    gameState().gameMode = gmPlaying;  // would print an error if the frame went on
    keyPressed(keyEscape);
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            displayCallback();
            printf("frame returned\n");
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(Not(HasSubstr("Stuff was fine")), Not(HasSubstr("Error: gmPlaying")),
                         Not(HasSubstr("frame returned"))));
}

TEST_F(FrameTest, EscWorksDuringThePause) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    gameState().gameMode = gmPause;
    gameState().pauseTimer = 2.0f;
    keyPressed(keyEscape);
    EXPECT_EXIT(displayCallback(), ::testing::ExitedWithCode(0), "");
}

TEST_F(FrameTest, IdleWaitsOutTheRestOfTheFramePeriod) {
    struct Case { uint32_t start; uint32_t elapsed; std::vector<uint32_t> waits; };
    const Case cases[] = {
        {5000, 0, {static_cast<uint32_t>(framePeriodMs)}},
        {5000, 5, {static_cast<uint32_t>(framePeriodMs) - 5}},
        {5000, static_cast<uint32_t>(framePeriodMs), {}},
        {5000, 40, {}},
        {0xFFFFFFFAu, 8, {static_cast<uint32_t>(framePeriodMs) - 8}},  // across the wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        clock.waits.clear();
        gameState().lastClock = c.start;
        clock.time = c.start + c.elapsed;
        int before = window.redisplays;
        idleCallback();
        EXPECT_EQ(clock.waits, c.waits);
        EXPECT_EQ(window.redisplays, before + 1);
    }
}

TEST_F(FrameTest, PacedFramesKeepTheFootstepsAndSweepGoing) {
    // Idle and display alternate as the main loop runs them: every frame is at least
    // one frame period long, so a walking step stays above the standing threshold.
    useMazes({"walk.maze"});
    startGame("walk.maze");
    gameState().gameMode = gmPlaying;
    keyPressed(keyRight);
    displayCallback();
    for (int i = 0; i < 5; ++i) {
        double before = gameState().gamePlayer->getPosition().x;
        idleCallback();
        displayCallback();
        double step = gameState().gamePlayer->getPosition().x - before;
        EXPECT_GT(step, minStepLength);
        EXPECT_DOUBLE_EQ(step, walked(framePeriodMs * 0.001));
    }
}

TEST_F(FrameTest, ZSilencesTheVoiceAndSpeechGoesOnDuringThePause) {
    ScriptedVoiceInstalled swap;
    std::vector<ScriptedVoice::Call>& calls = swap.scripted.calls;
    gameState().gameMode = gmPause;
    gameState().pauseTimer = 2.0f;
    gameState().nextMode = gmMenu;

    speak("You found the exit");
    frameAfter(16);  // the queue starts its first message in every mode
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "You found the exit");

    keyPressed(keySilence);
    frameAfter(16);  // Z purges the voice; the queue then retires the silenced message
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[1].text, "");
    EXPECT_NE(calls[1].flags & SPF_PURGEBEFORESPEAK, 0);
    EXPECT_TRUE(speechQueue().events().empty());
    EXPECT_EQ(gameState().gameMode, gmPause);
}
