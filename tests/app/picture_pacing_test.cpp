// A slow picture does not slow the game's own work: frames between pictures run the
// keys, the walker, the cane, the listener and speech, and leave the last picture on
// screen; a picture of up to two frame periods is drawn every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/game.h"
#include "app/game_state.h"
#include "app/picture_pacing.h"
#include "common/console.h"
#include "common/display_state.h"
#include "common/tuning.h"
#include "input/key_table.h"
#include "player/player.h"
#include "shell_doubles.h"
#include "support/paths.h"

namespace {

struct DueCase {
    uint32_t cost;       // ms the last picture took
    uint32_t sinceEnd;   // ms from its end to the frame's start
    bool due;
};

TEST(PicturePacing, DrawsEveryFrameWhileAPictureIsCheapAndRestsAsLongAsASlowOneTook) {
    const DueCase cases[] = {
        {0, 0, true},      {16, 0, true},    {32, 0, true},  // the game still runs 30 times a second
        {33, 0, false},    {33, 32, false},  {33, 33, true},  {40, 39, false}, {40, 40, true},
        {600, 249, false}, {600, 250, true},  // never longer than the longest gap
    };
    for (const DueCase& c : cases) {
        // Near the clock's wrap as well: the difference is modular.
        for (uint32_t start : {1000u, 0xFFFFFFF0u}) {
            PicturePacing pacing;
            pacing.pictureDrawn(start, start + c.cost);
            EXPECT_EQ(pacing.pictureDue(start + c.cost + c.sinceEnd), c.due)
                << "cost " << c.cost << " ms, " << c.sinceEnd << " ms after, clock from " << start;
        }
    }
    PicturePacing pacing;
    pacing.pictureDrawn(0, 500);
    pacing.reset();
    EXPECT_TRUE(pacing.pictureDue(501)) << "a reset forgets the slow picture";
}

class SlowPictureTest : public ShellTest {
protected:
    struct Run {
        int frames = 0;
        int pictures = 0;
        uint32_t elapsed = 0;
        uint32_t longestGameGap = 0;     // ms between two frames' starts
        uint32_t longestPictureGap = 0;  // ms between two pictures' starts
        int sweepTicksWithoutPicture = 0;
    };

    void playWalk() {
        useMazes({"walk.maze"});
        ConsoleCapture quiet;
        startGame("walk.maze");
        gameState().gameMode = gmPlaying;
        gameState().lastClock = clock.now();
    }

    // Runs the game's own frame loop (frame, then the idle pacing) for `ms` of clock
    // time, each swap costing `pictureMs`.
    Run runFor(uint32_t ms, uint32_t pictureMs) {
        window.beforeSwap = [this, pictureMs] { clock.time += pictureMs; };
        Run run;
        const uint32_t begin = clock.now();
        uint32_t lastFrame = begin, lastPicture = begin;
        ConsoleCapture quiet;
        while (clock.now() - begin < ms) {
            const uint32_t start = clock.now();
            const int swapsBefore = window.swaps;
            const FloorPoint probeBefore = gameState().walker.sweepProbe;
            displayCallback();
            idleCallback();
            if (run.frames > 0) run.longestGameGap = std::max(run.longestGameGap, start - lastFrame);
            lastFrame = start;
            if (window.swaps > swapsBefore) {
                ++run.pictures;
                run.longestPictureGap = std::max(run.longestPictureGap, start - lastPicture);
                lastPicture = start;
            } else if (probeBefore.x != gameState().walker.sweepProbe.x || probeBefore.z != gameState().walker.sweepProbe.z) {
                ++run.sweepTicksWithoutPicture;
            }
            ++run.frames;
        }
        run.elapsed = clock.now() - begin;
        window.beforeSwap = nullptr;
        return run;
    }

    // Plays frames until one draws a picture costing `pictureMs`.
    void drawSlowPicture(uint32_t pictureMs) {
        window.beforeSwap = [this, pictureMs] { clock.time += pictureMs; };
        ConsoleCapture quiet;
        for (const int swaps = window.swaps; window.swaps == swaps;) frameAfter(framePeriodMs);
        window.beforeSwap = nullptr;
    }
};

TEST_F(SlowPictureTest, APictureOfUpToTwoFramePeriodsIsDrawnEveryFrame) {
    playWalk();
    for (uint32_t cost : {0u, 8u, 16u, 24u, 32u}) {
        const Run run = runFor(2000, cost);
        EXPECT_EQ(run.pictures, run.frames) << cost << " ms a picture";
        EXPECT_LE(run.longestGameGap, std::max<uint32_t>(cost, framePeriodMs)) << cost << " ms a picture";
    }
}

TEST_F(SlowPictureTest, ASlowPictureLeavesTheGameAtLeastHalfTheTimeAtTheFrameRate) {
    playWalk();
    keyPressed(keyRight);  // walking: footsteps, the cane and the listener all busy
    for (uint32_t cost : {33u, 40u, 120u, 250u}) {
        const Run run = runFor(5000, cost);
        const double pictureTime = static_cast<double>(run.pictures) * cost;
        // Drawing every frame would give 1000 / cost frames a second and the picture
        // all of the time.
        EXPECT_LE(pictureTime, 0.5 * run.elapsed + cost) << cost << " ms a picture";
        const double gameFramesPerSecond = 1000.0 * run.frames / run.elapsed;
        EXPECT_GE(gameFramesPerSecond, 0.5 * 1000 / framePeriodMs) << cost << " ms a picture";
        EXPECT_LE(run.longestGameGap, cost) << "no frame waits longer than one picture";
        EXPECT_GT(run.pictures, 0);
        EXPECT_LE(run.longestPictureGap, 2 * cost + framePeriodMs) << cost << " ms a picture";
        EXPECT_GT(run.sweepTicksWithoutPicture, 0) << "the cane kept sweeping between pictures";
    }
    keyReleased(keyRight);
}

TEST_F(SlowPictureTest, AVerySlowPictureIsStillRedrawnAtLeastFourTimesASecondOfGame) {
    playWalk();
    const Run run = runFor(10000, 600);
    EXPECT_LE(run.longestPictureGap, 600u + maxPictureGapMs + framePeriodMs);
    EXPECT_GE(1000.0 * (run.frames - run.pictures) / run.elapsed, 250.0 / framePeriodMs)
        << "frames without a picture keep the game going";
}

TEST_F(SlowPictureTest, KeysAndSpeechActInFramesWithoutAPicture) {
    playWalk();
    ScriptedVoiceInstalled voice;
    drawSlowPicture(100);
    ASSERT_FALSE(gameState().picturePacing.pictureDue(clock.now()));
    voice.scripted.calls.clear();
    keyPressed(keySpace);
    keyReleased(keySpace);
    const int swaps = window.swaps;
    {
        ConsoleCapture quiet;
        displayCallback();
    }
    EXPECT_EQ(window.swaps, swaps) << "a frame without a picture";
    ASSERT_EQ(voice.scripted.calls.size(), 1u);
    EXPECT_EQ(voice.scripted.calls[0].text, "Long Hall") << "spoken in that same frame";
    EXPECT_FALSE(drawingOff) << "the player's drawing choice is untouched";

    drawingOff = true;
    runFor(500, 100);
    EXPECT_TRUE(drawingOff) << "drawing stays off when the player turned it off";
    drawingOff = false;
}

TEST_F(SlowPictureTest, TheMenuIsDrawnEveryFrameAndForgetsASlowMazePicture) {
    playWalk();
    drawSlowPicture(200);
    ASSERT_FALSE(gameState().picturePacing.pictureDue(clock.now()));
    endGame();
    gameState().gameMode = gmMenu;
    const int swaps = window.swaps;
    ConsoleCapture quiet;
    displayCallback();
    EXPECT_EQ(window.swaps, swaps + 1);
    EXPECT_TRUE(gameState().picturePacing.pictureDue(clock.now()));
}

}  // namespace
