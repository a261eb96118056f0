// What the listening does each frame, seen through the recording sound library: with
// the listener facing north and paths off, a listener that never turns and maze sounds
// left where they are; the walker's heading; and a sound gliding out of view.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "hearing/listening.h"
#include "hearing/maze_sound_paths.h"
#include "hearing/maze_sounds.h"
#include "support/recording_sound_library.h"
#include "audio/sound_entity.h"
#include "common/display_state.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "support/held_keys.h"
#include "maze/maze_test_support.h"
#include "player/keyboard_player.h"
#include "support/paths.h"


namespace {

// A corridor east along row 1 that turns south at column 6; the sound sits in the south
// leg, in view from the corner and out of view from the west part of the corridor.
const std::vector<std::string> corner = {
    "XXXXXXXX",
    "XS     X",
    "XXXXXX X",
    "XXXXXX X",
    "XXXXXX X",
    "XXXXXXXX",
};
const FloorPoint soundAt{6.5, 4.5};

class ListeningTest : public testing::Test {
protected:
    WalkerMemory walkerMemory;
    void SetUp() override {
        drawingOff = true;
        testsupport::testKeys().releaseAll();
        ConsoleCapture quiet;
        mazetest::buildGrid(maze, corner);
        sounds.push_back(std::make_unique<SoundEntity>(1, 0, soundAt.x, 0.25f, soundAt.z, 0, "bell", 255, 0, 0,
                                                       "sounds/bell.wav"));
    }
    void TearDown() override {
        ConsoleCapture quiet;
        testsupport::testKeys().releaseAll();
        resetSettings();
    }
    int soundChannel() const { return sounds[0]->channel->channel; }
    // The calls named `name` on the maze sound's playback.
    std::vector<std::string> soundCalls(const std::string& name) const {
        std::vector<std::string> found;
        const std::string prefix = name + "(" + std::to_string(soundChannel()) + ",";
        for (const std::string& call : library.calls())
            if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
        return found;
    }
    // Gain and high gain of the last filter set on the maze sound.
    std::pair<double, double> lastFilter() const {
        const std::vector<std::string> calls = soundCalls("setDirectFilter");
        double gain = -1, gainHF = -1;
        if (!calls.empty()) std::sscanf(calls.back().c_str(), "setDirectFilter(%*d, %lf, %lf)", &gain, &gainHF);
        return {gain, gainHF};
    }
    // Walks east for `frames` frames of 1/60 s with the listening placing the sounds.
    void walkEast(KeyboardPlayer& player, Listening& listening, int frames) {
        keyPressed(keyRight);
        ConsoleCapture quiet;
        for (int f = 0; f < frames; ++f) {
            player.update(1.0 / 60);
            player.sweep(1.0 / 60);
            listening.update(player, 1.0 / 60);
        }
    }

    RecordingSoundLibrary library;
    Maze maze;
    MazeSoundEntities sounds;
};

}  // namespace

TEST_F(ListeningTest, PathsOffAndNorthKeepTheFixedListenerAndLeaveTheMazeSoundsAlone) {
    ASSERT_TRUE(setSetting(Setting::paths, "off"));
    ASSERT_TRUE(setSetting(Setting::listener, "north"));
    KeyboardPlayer player(&maze, walkerMemory, testsupport::walkingArrows());
    Listening listening(maze, sounds);
    EXPECT_EQ(listening.paths(), nullptr);
    library.clearCalls();
    walkEast(player, listening, 30);
    const std::vector<std::string> listener = library.callsNamed("setListenerAttributes");
    ASSERT_EQ(listener.size(), 30u);
    for (const std::string& call : listener)
        EXPECT_NE(call.find("), null, 0, 0, 1, 0, 1, 0)"), std::string::npos) << call;
    EXPECT_TRUE(soundCalls("set3dAttributes").empty());
    EXPECT_TRUE(soundCalls("setDirectFilter").empty());
}

TEST_F(ListeningTest, WalkerListenerTurnsEastAndPathsPlaceTheMazeSound) {
    KeyboardPlayer player(&maze, walkerMemory, testsupport::walkingArrows());
    Listening listening(maze, sounds);
    ASSERT_NE(listening.paths(), nullptr);
    library.clearCalls();
    walkEast(player, listening, 30);
    const std::string last = library.callsNamed("setListenerAttributes").back();
    float fx = 0, fy = 0, fz = 0;
    ASSERT_EQ(std::sscanf(last.c_str(), "setListenerAttributes((%*g, %*g, %*g), null, %g, %g, %g", &fx,
                          &fy, &fz),
              3)
        << last;
    EXPECT_NEAR(fx, -1, 1e-3) << "east, in the listener frame where (0, 0, 1) is north";
    EXPECT_NEAR(fz, 0, 1e-3);
    EXPECT_EQ(soundCalls("set3dAttributes").size(), 30u);
    EXPECT_LT(lastFilter().second, 1) << "the sound around the corner is muffled";
}

TEST_F(ListeningTest, ASoundGoingOutOfViewGlidesOverAboutATenthOfASecond) {
    MazeSoundPaths paths(maze, {PathSound{Position{soundAt.x, 0.25, soundAt.z}, 255,
                                          sounds[0]->channel.get()}});
    const Position inView{6.5, 0.25, 1.5}, outOfView{4.5, 0.25, 1.5};
    for (int f = 0; f < 30; ++f) paths.place(inView, 1.0 / 60);
    ASSERT_EQ(paths.heard(0).kind, HeardSound::inView);
    EXPECT_EQ(lastFilter(), std::make_pair(1.0, 1.0));

    paths.place(outOfView, 1.0 / 60);
    ASSERT_EQ(paths.heard(0).kind, HeardSound::aroundCorners);
    const double targetHF = soundPathCornerGainHF;  // one right-angle bend
    const auto first = lastFilter();
    EXPECT_LT(first.second, 1) << "moving at once";
    EXPECT_GT(first.second, targetHF + 0.5 * (1 - targetHF)) << "not a jump";
    for (int f = 1; f < 6; ++f) paths.place(outOfView, 1.0 / 60);  // 0.1 s in all
    EXPECT_NEAR(lastFilter().second, targetHF, 0.05 * (1 - targetHF)) << "there after about 0.1 s";
    for (int f = 0; f < 30; ++f) paths.place(outOfView, 1.0 / 60);
    EXPECT_NEAR(lastFilter().second, targetHF, 1e-4);
}
