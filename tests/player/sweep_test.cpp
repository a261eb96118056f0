// The cane sweep: timer, states, probe points, and what each probe sounds and prints.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "audio/sound_entity.h"
#include "common/console.h"
#include "common/display_state.h"
#include "common/tuning.h"
#include "player/probe_marker.h"
#include "player_test_support.h"
#include "support/paths.h"

using playertest::PlayerTest;

namespace {

struct Probe {
    double x, z;          // walker
    double testX, testZ;  // probe
    bool open;            // "Yes"
};

// Every "pos(...)   test(...)" line of the console with the answer printed after it.
std::vector<Probe> probes(const std::string& console) {
    static const std::regex line(
        R"(pos\(([-0-9.]+), ([-0-9.]+)\)   test\(([-0-9.]+), ([-0-9.]+)\)\n(Yes|No))");
    std::vector<Probe> found;
    for (std::sregex_iterator it(console.begin(), console.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        found.push_back(Probe{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]),
                              m[5] == "Yes"});
    }
    return found;
}

const std::vector<std::string> corridor = {
    "XXXXXXX",
    "XXX XXX",
    "XXX XXX",
    "XXX XXX",
    "XXX XXX",
    "XXX XXX",
    "XXX XXX",
    "XXXSXXX",
    "XXXXXXX",
};

const std::vector<std::string> field = {
    "XXXXXXXXX",
    "X       X",
    "X       X",
    "X       X",
    "X       X",
    "X       X",
    "X       X",
    "X   S   X",
    "XXXXXXXXX",
};

class SweepTest : public PlayerTest {
protected:
    // Places the walker with a last step and a sweep state, the timer run out.
    void setWalker(double x, double z, double vx, double vz, int state) {
        player->position = Position{x, walkerHeight, z};
        player->velocity = Position{vx, 0, vz};
        player->sweepState = state;
        player->sweepTimer = 0;
    }
    // The volume set on each playback the sweep started (three calls after the start).
    std::vector<int> caneVolumes() const {
        std::vector<std::string> calls = library.calls();
        std::vector<int> volumes;
        for (size_t k = 0; k + 3 < calls.size(); ++k) {
            if (calls[k].rfind("playSound(", 0) != 0) continue;
            EXPECT_EQ(calls[k + 3].rfind("setVolume(", 0), 0u) << calls[k + 3];
            volumes.push_back(std::stoi(calls[k + 3].substr(calls[k + 3].rfind(", ") + 2)));
        }
        return volumes;
    }
    // One probe's calls on a cane channel: the old playback paused and stopped, a fresh
    // one started, placed at `where` ("(x, 0, z)"), looping off, then its volume.
    void expectCaneCalls(int before, int now, const std::string& where, int volume) const {
        std::vector<std::string> calls = library.calls();
        ASSERT_EQ(calls.size(), 6u);
        EXPECT_EQ(calls[0], "setPaused(" + std::to_string(before) + ", true)");
        EXPECT_EQ(calls[1], "stopSound(" + std::to_string(before) + ")");
        EXPECT_EQ(calls[2].rfind("playSound(-1, ", 0), 0u);
        EXPECT_EQ(calls[3], "set3dAttributes(" + std::to_string(now) + ", " + where + ", null)");
        EXPECT_EQ(calls[4], "setLoopMode(" + std::to_string(now) + ", 1)");
        EXPECT_EQ(calls[5], "setVolume(" + std::to_string(now) + ", " + std::to_string(volume) + ")");
    }
    // Walks with `keys` held for `seconds` in frames of 0.02 s; returns the console.
    std::string walk(std::initializer_list<int> keys, double seconds) {
        hold(keys);
        ConsoleCapture capture;
        for (int n = 0; n < static_cast<int>(std::lround(seconds / 0.02)); ++n) frame(0.02);
        return capture.text();
    }
};

}  // namespace

TEST_F(SweepTest, ProbeLiesAheadAndToTheRightThenToTheLeft) {
    start(field);
    const double r = std::sqrt(0.5);
    struct Case {
        const char* name;
        double vx, vz;   // last step
        int state;       // 2: right probe, 4: left probe
        double px, pz;   // probe offset from the walker
    } cases[] = {
        {"up, right", 0, -0.02, 2, 0.6, -0.8},   {"up, left", 0, -0.02, 4, -0.6, -0.8},
        {"down, right", 0, 0.5, 2, -0.6, 0.8},   {"down, left", 0, 0.5, 4, 0.6, 0.8},
        {"east, right", 0.1, 0, 2, 0.8, 0.6},    {"east, left", 0.1, 0, 4, 0.8, -0.6},
        {"west, right", -0.1, 0, 2, -0.8, -0.6}, {"north-east, right", 0.03, -0.03, 2, 1.4 * r, -0.2 * r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWalker(4.5, 4.5, c.vx, c.vz, c.state);
        ConsoleCapture capture;
        player->sweep(0.01);
        std::vector<Probe> found = probes(capture.text());
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(memory.sweepProbe.x, 4.5 + c.px, 1e-12);
        EXPECT_NEAR(memory.sweepProbe.z, 4.5 + c.pz, 1e-12);
        EXPECT_NEAR(found[0].testX, memory.sweepProbe.x, 1e-6);
        EXPECT_NEAR(found[0].testZ, memory.sweepProbe.z, 1e-6);
        EXPECT_EQ(player->sweepState, c.state == 2 ? 3 : 1);
    }
}

TEST_F(SweepTest, WallProbePrintsNoAndSmacksThere) {
    start(corridor);
    setWalker(3.5, 4.5, 0, -0.025, 2);
    library.clearCalls();
    int before = player->sweepSmackSound->channel->channel;
    ConsoleCapture capture;
    player->sweep(0.016);
    EXPECT_EQ(capture.text(), "pos(3.500000, 4.500000)   test(4.100000, 3.700000)\nNo");
    expectCaneCalls(before, player->sweepSmackSound->channel->channel, "(4.1, 0, 3.7)", 128);
}

TEST_F(SweepTest, OpenProbePrintsYesAndTapsThere) {
    start(field);
    setWalker(4.5, 4.5, 0.1, 0, 4);
    int before = player->tapSound->channel->channel;
    library.clearCalls();
    ConsoleCapture capture;
    player->sweep(0.016);
    EXPECT_EQ(capture.text(), "pos(4.500000, 4.500000)   test(5.300000, 3.900000)\nYes");
    expectCaneCalls(before, player->tapSound->channel->channel, "(5.3, 0, 3.9)", 64);
}

TEST_F(SweepTest, CorridorAnswersNoFromRightAndLeftEveryThreeTenths) {
    start(corridor);
    const int tap = player->tapSound->channel->channel;
    std::string console = walk({keyUp}, 1.8);
    std::vector<Probe> found = probes(console);
    // Ticks every 0.15 s; the first moving tick only arms the cycle, then every second
    // tick probes: in 1.8 s, 12 ticks and 6 probes.
    ASSERT_EQ(found.size(), 6u) << console;
    for (size_t k = 0; k < found.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(found[k].open);
        EXPECT_NEAR(found[k].testX - found[k].x, k % 2 == 0 ? 0.6 : -0.6, 1e-6);
        EXPECT_NEAR(found[k].testZ - found[k].z, -0.8, 1e-6);
        if (k > 0) {
            EXPECT_NEAR(found[k - 1].z - found[k].z, 0.3 * walkSpeed, 0.02 * walkSpeed + 1e-6);
        }
    }
    // Six smacks at 128; the tap never played.
    EXPECT_EQ(caneVolumes(), std::vector<int>(6, sweepSmackVolume));
    EXPECT_EQ(player->tapSound->channel->channel, tap);
}

TEST_F(SweepTest, OpenFieldAnswersYes) {
    start(field);
    const int caneSmack = player->sweepSmackSound->channel->channel;
    std::vector<Probe> found = probes(walk({keyUp}, 1.2));
    ASSERT_EQ(found.size(), 4u);
    for (const Probe& p : found) EXPECT_TRUE(p.open);
    EXPECT_EQ(caneVolumes(), std::vector<int>(4, sweepTapVolume));
    EXPECT_EQ(player->sweepSmackSound->channel->channel, caneSmack);
}

TEST_F(SweepTest, StandingWalkerNeverTapsAndKeepsItsPlaceInTheCycle) {
    start(field);
    EXPECT_EQ(walk({}, 5.0), "");
    EXPECT_EQ(player->sweepState, 0);
    EXPECT_EQ(library.count("playSound"), 0);
    EXPECT_GT(player->sweepTimer, 0);
    EXPECT_LE(player->sweepTimer, sweepPeriod);

    // Walk until the right probe has sounded and the silent tick after it has passed.
    hold({keyUp});
    {
        ConsoleCapture quiet;
        while (player->sweepState != 4) frame(0.02);
    }
    EXPECT_EQ(walk({}, 3.0), "");
    EXPECT_EQ(player->sweepState, 4);

    // Moving again: the next tick comes within 0.15 s and probes to the left.
    hold({keyUp});
    ConsoleCapture capture;
    double elapsed = 0;
    while (player->sweepState == 4 && elapsed < 1) {
        frame(0.02);
        elapsed += 0.02;
    }
    EXPECT_LE(elapsed, sweepPeriod + 0.02);
    std::vector<Probe> found = probes(capture.text());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].testX - found[0].x, -0.6, 1e-6);
}

TEST_F(SweepTest, PushingAgainstAWallKeepsSweeping) {
    start({"XXXXX", "X   X", "X S X", "XXXXX"});
    // One step up, then keep pushing into the top wall.
    std::vector<Probe> found = probes(walk({keyUp}, 2.4));
    EXPECT_NEAR(player->getPosition().z, 1.0, 0.04);
    EXPECT_EQ(found.size(), 8u);
}

TEST_F(SweepTest, ALongFrameTicksOnceThenTheNextFramesCatchUp) {
    start(field);
    setWalker(4.5, 4.5, 0, -0.1, 0);
    ConsoleCapture capture;
    player->sweep(0.5);  // timer -0.5 + 0.15
    EXPECT_EQ(player->sweepState, 2);
    EXPECT_NEAR(player->sweepTimer, -0.35, 1e-12);
    int states[] = {3, 4, 1, 1};
    for (int expected : states) {
        player->sweep(0);
        EXPECT_EQ(player->sweepState, expected);
    }
    EXPECT_NEAR(player->sweepTimer, 0.1, 1e-12);
    EXPECT_EQ(probes(capture.text()).size(), 2u);
}

TEST_F(SweepTest, ProbeIsSharedByTheWalkersAndOutlivesThePlayer) {
    EXPECT_EQ(memory.sweepProbe.x, 0) << "a run starts with the probe at (0, 0)";
    EXPECT_EQ(memory.sweepProbe.z, 0);
    start(field);
    setWalker(4.5, 4.5, 0.1, 0, 2);
    {
        ConsoleCapture quiet;
        player->sweep(0.01);
        player.reset();
    }
    EXPECT_NEAR(memory.sweepProbe.x, 5.3, 1e-12);
    EXPECT_NEAR(memory.sweepProbe.z, 5.1, 1e-12);
}

namespace {

std::vector<FloorPoint> drawnMarkers;

void recordMarker(FloorPoint probe) { drawnMarkers.push_back(probe); }

// Installs the recording drawer for one test and puts back the one before it.
class SweepMarkerTest : public SweepTest {
protected:
    void SetUp() override {
        SweepTest::SetUp();
        drawnMarkers.clear();
        replaced_ = setProbeMarkerDrawer(recordMarker);
        drawingOff = false;
    }
    void TearDown() override {
        setProbeMarkerDrawer(replaced_);
        drawingOff = true;
        SweepTest::TearDown();
    }

private:
    ProbeMarkerDrawer replaced_ = nullptr;
};

}  // namespace

// The marker is drawn on every call, before the tick: it shows the probe of an earlier
// call, never the one this call makes.
TEST_F(SweepMarkerTest, MarkerShowsTheLastProbeOnEveryCall) {
    start(field);
    memory.sweepProbe = FloorPoint{2.5, 3.5};
    setWalker(4.5, 4.5, 0.1, 0, 2);
    ConsoleCapture quiet;
    player->sweep(0.01);  // ticks: a right probe at (5.3, 5.1)
    player->sweep(0.01);  // no tick
    player->sweep(0.2);   // ticks: a silent straight-ahead probe
    ASSERT_EQ(drawnMarkers.size(), 3u);
    EXPECT_EQ(drawnMarkers[0].x, 2.5);
    EXPECT_EQ(drawnMarkers[0].z, 3.5);
    for (size_t k = 1; k < drawnMarkers.size(); ++k) {
        EXPECT_NEAR(drawnMarkers[k].x, 5.3, 1e-12) << k;
        EXPECT_NEAR(drawnMarkers[k].z, 5.1, 1e-12) << k;
    }
}

TEST_F(SweepMarkerTest, NoMarkerWhileDrawingIsOffOrWithNoDrawer) {
    start(field);
    setWalker(4.5, 4.5, 0.1, 0, 2);
    ConsoleCapture quiet;
    drawingOff = true;
    player->sweep(0.01);
    EXPECT_TRUE(drawnMarkers.empty());
    drawingOff = false;
    EXPECT_EQ(setProbeMarkerDrawer(nullptr), &recordMarker);
    player->sweep(0.01);
    EXPECT_TRUE(drawnMarkers.empty());
    // The sweep itself goes on without a marker: the right probe was made and sounded.
    EXPECT_EQ(player->sweepState, 3);
    EXPECT_NEAR(memory.sweepProbe.x, 5.3, 1e-12);
}
