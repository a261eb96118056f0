#pragma once
// Test doubles of the shell's seams, and a fixture that runs the game's frames with
// them inside the real window (opened once per test program with the game's own code).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/clock.h"
#include "app/game_state.h"
#include "app/window_system.h"
#include "real_window.h"
#include "support/key_codes.h"
#include "support/scripted_voice.h"

// A clock that moves only when told to; wait() advances it and records the request.
class ManualClock : public MillisecondClock {
public:
    uint32_t now() override { return time; }
    void wait(uint32_t ms) override {
        waits.push_back(ms);
        time += ms;
    }
    uint32_t time = 1000;
    std::vector<uint32_t> waits;
};

// Counts swaps and redisplay requests; beforeSwap sees the finished back buffer. The
// window itself is the real one.
class RecordingWindowSystem : public RealWindowSystem {
public:
    void swapBuffers() override {
        if (beforeSwap) beforeSwap();
        ++swaps;
    }
    void postRedisplay() override { ++redisplays; }
    int swaps = 0;
    int redisplays = 0;
    std::function<void()> beforeSwap;
};

// Opens the real window once, installs the doubles, resets the program-wide state
// around each test and deletes whatever game a test left behind.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one frame that comes `ms` milliseconds after the previous one.
    void frameAfter(uint32_t ms);
    // Copies the fixture maze into base/mazes of a fresh working folder, enters it and
    // mounts its base folder as the only one.
    void useMazes(const std::vector<std::string>& fixtureNames);

    ManualClock clock;
    RecordingWindowSystem window;

private:
    std::string oldDir_;
    std::string workDir_;
};

// A scripted voice installed as the speech queue's voice while alive; the queue is
// cleared and the voice before it put back at the end.
struct ScriptedVoiceInstalled {
    ScriptedVoiceInstalled();
    ~ScriptedVoiceInstalled();
    ScriptedVoice scripted;
    Voice* saved;
};

// The shell's key table as the window's events drive it, by the names the tests use:
// a key goes down, a key comes up; and the frame's own questions.
inline void keyPressed(int code) { gameState().keys.keyEventDown(code); }
inline void keyReleased(int code) { gameState().keys.keyEventUp(code); }
inline bool isKeyDown(int code) { return gameState().keys.isKeyDown(code); }
inline bool takeKey(int code) { return gameState().keys.takeKey(code); }

// Source path of a fixture file of the shell's tests.
std::string appFixture(const std::string& name);
