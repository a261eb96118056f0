// The frame driven with a controlled clock and keys: time step, global keys, pause,
// the play step's end of game, and the idle pacing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/frame.h"
#include "app/game.h"
#include "app/game_state.h"
#include "common/console.h"
#include "input/key_table.h"
#include "common/tuning.h"
#include "maze/maze.h"
#include "menu/main_menu.h"
#include "menu/menu_system.h"
#include "player/player.h"
#include "shell_doubles.h"
#include "support/scripted_voice.h"
#include "speech/speech_queue.h"
#include "support/recording_sound_library.h"
#include "support/console_lines.h"
#include "support/paths.h"

using ::testing::HasSubstr;
using testsupport::countOf;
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

// The walker's exit and its return to the start are said as they happen, in the step
// that finds them: the exit, then the reward (a recorded message, loaded before the
// footsteps fall silent), and "Back at the start" on entering the start again.
TEST_F(FrameTest, TheWalkersEventsAreSaidAsTheyHappen) {
    RecordingSoundLibrary library;
    useMazes({"exit.maze", "walk.maze"});
    std::filesystem::create_directories("base/rewards");
    std::ofstream("base/rewards/tada.wav") << "RIFF";
    ConsoleCapture capture;
    startGame("walk.maze");
    gameState().gameMode = gmPlaying;
    keyPressed(keyRight);
    frameAfter(600);  // off the start
    keyReleased(keyRight);
    keyPressed(keyLeft);
    frameAfter(600);  // back on it
    keyReleased(keyLeft);
    EXPECT_EQ(countOf(capture.text(), "speech event: Back at the start\n"), 1u) << capture.text();
    releaseGame();

    startGame("exit.maze");
    gameState().gameMode = gmPlaying;
    library.clearCalls();
    const size_t before = capture.text().size();
    keyPressed(keyRight);
    frameAfter(600);  // on the exit
    const std::string said = capture.text().substr(before);
    const size_t exit = said.find("speech event: You found the exit\n");
    ASSERT_NE(exit, std::string::npos) << said;
    EXPECT_NE(said.find("speech event: rewards\\tada.wav\n", exit), std::string::npos) << said;
    const std::vector<std::string> calls = library.calls();
    const auto load = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.find("loadSample(-1, rewards\\tada.wav") == 0;
    });
    const auto silence = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.rfind("setVolume(", 0) == 0 && call.find(", 0)") != std::string::npos;
    });
    ASSERT_NE(load, calls.end());
    ASSERT_NE(silence, calls.end());
    EXPECT_LT(load, silence);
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

// A key event ends the wait early and brings no frame: the key's own frame runs in its
// callback, and the paced frame still comes a frame period after the last one.
TEST_F(FrameTest, AKeyEndsTheWaitWithoutAskingForAFrame) {
    gameState().lastClock = 5000;
    clock.time = 5000;
    window.inputAfter = 3;
    idleCallback();
    EXPECT_EQ(clock.waits, std::vector<uint32_t>{3});
    EXPECT_EQ(window.redisplays, 0);
    window.inputAfter = -1;
    idleCallback();
    EXPECT_EQ(clock.waits, (std::vector<uint32_t>{3, static_cast<uint32_t>(framePeriodMs) - 3}));
    EXPECT_EQ(window.redisplays, 1);
}

// A key is acted on in the callback that brings it, before any frame: the menu moves and
// speaks, W says where; no picture is drawn for it.
TEST_F(FrameTest, AKeyActsInItsOwnCallback) {
    ScriptedVoiceInstalled voice;
    useMazes({"walk.maze"});
    {
        ConsoleCapture quiet;
        gameState().menuSystem = std::make_unique<MenuSystem>(nullptr, gameState().commands);
        buildMainMenu(gameState().menuSystem.get(), gameState().mazeList, mainMenuCommands());
        frameAfter(16);
    }
    voice.scripted.finish();
    voice.scripted.calls.clear();
    const int swaps = window.swaps;
    ConsoleCapture quiet;
    clock.time += 5;
    specialDownCallback(103, 0, 0);  // down
    ASSERT_FALSE(voice.scripted.calls.empty());
    EXPECT_EQ(voice.scripted.calls.back().text, "Make a Maze");
    EXPECT_EQ(window.swaps, swaps) << "no picture for the key's frame";
    specialUpCallback(103, 0, 0);

    startGame("walk.maze");
    gameState().gameMode = gmPlaying;
    frameAfter(16);
    clearSpeechQueue();
    voice.scripted.finish();
    voice.scripted.calls.clear();
    clock.time += 5;
    keyDownCallback('w', 0, 0);
    ASSERT_FALSE(voice.scripted.calls.empty());
    EXPECT_EQ(voice.scripted.calls.back().text, "Open to the east. Long Hall, column 2, row 2, facing north.");
    keyUpCallback('w', 0, 0);
}

// The keys' own frames do not change how far the walker goes: the same time walked,
// whether the arrow's auto-repeat brings frames between the paced ones or not.
TEST_F(FrameTest, KeyFramesKeepTheWalkingSpeed) {
    useMazes({"walk.maze"});
    ConsoleCapture quiet;
    startGame("walk.maze");
    gameState().gameMode = gmPlaying;
    frameAfter(16);
    const double start = gameState().gamePlayer->getPosition().x;
    specialDownCallback(102, 0, 0);  // right, at a frame's time: a zero step
    for (int i = 0; i < 6; ++i) {
        clock.time += 7;
        specialUpCallback(102, 0, 0);  // auto-repeat: release and press together
        specialDownCallback(102, 0, 0);
        frameAfter(9);
    }
    specialUpCallback(102, 0, 0);
    const double walkedFar = gameState().gamePlayer->getPosition().x - start;
    EXPECT_NEAR(walkedFar, 6 * (walked(0.007) + walked(0.009)), 1e-9);
    EXPECT_NEAR(walkedFar, walkSpeed * 0.096, 1e-6);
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
