// What the player hears of walls and ways, rendered by the real OpenAL Soft backend on
// its loopback device from real sound files, and measured: sounds behind walls, sounds
// around a corner, and the cane heard by a listener that faces the way it walks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "hearing/listening.h"
#include "hearing/maze_sound_paths.h"
#include "audio/loopback.h"
#include "audio/mix_measure.h"
#include "audio/sound_entity.h"
#include "common/display_state.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "support/held_keys.h"
#include "maze/maze_test_support.h"
#include "player/keyboard_player.h"
#include "support/mounted_folder.h"

using mixmeasure::levels;

namespace {

constexpr int rate = LoopbackAudio::sampleRate;
constexpr double frameSeconds = 1.0 / 60;
constexpr int framesPerFrame = rate / 60;

// A base folder with one real sound file, broadband noise: the maze sound, and the
// cane's smack. The walker's other sounds are missing, so they stay silent.
class PathsLoopback : public testing::Test {
protected:
    WalkerMemory walkerMemory_;
    void SetUp() override {
        const std::string noise = testsupport::readFile(mixmeasure::fixtureFolder() + "/noise.wav");
        folder_.dir().write("sounds/noise.wav", noise);
        folder_.dir().write("player/sweep_smack.wav", noise);
        drawingOff = true;
        testsupport::testKeys().releaseAll();
    }
    void TearDown() override {
        ConsoleCapture quiet;
        resetSettings();
        testsupport::testKeys().releaseAll();
        paths_.reset();
        sounds_.clear();
        audio_.reset();
    }
    void open(bool hrtf) {
        ConsoleCapture quiet;
        paths_.reset();
        sounds_.clear();
        audio_.reset();
        audio_ = std::make_unique<LoopbackAudio>(hrtf);
        ASSERT_TRUE(audio_->isOpen());
    }
    void listenNorthAt(FloorPoint at) {
        const float position[3] = {static_cast<float>(at.x), walkerHeight, static_cast<float>(at.z)};
        const float forward[3] = {0, 0, 1};
        const float up[3] = {0, 1, 0};
        setListener(position, nullptr, forward, up);
    }

    // Plays the noise at `sound` in a maze of `rows` for a listener facing north at
    // `listener`, heard along the ways (paths on) or in a straight line (off), and
    // returns half a second of the mix once it has settled.
    std::vector<float> hear(const std::vector<std::string>& rows, FloorPoint listener,
                            FloorPoint sound, bool pathsOn) {
        {
            ConsoleCapture quiet;
            paths_.reset();
            sounds_.clear();
            maze_ = std::make_unique<Maze>();
            mazetest::buildGrid(*maze_, rows);
        }
        sounds_.push_back(std::make_unique<SoundEntity>(1, 0, sound.x, walkerHeight, sound.z, 0,
                                                        "noise", 255, 0, 0, "sounds/noise.wav"));
        listenNorthAt(listener);
        if (pathsOn) {
            paths_ = std::make_unique<MazeSoundPaths>(
                *maze_, std::vector<PathSound>{PathSound{Position{sound.x, walkerHeight, sound.z},
                                                         255, sounds_.back()->channel.get()}});
        }
        for (int f = 0; f < 12; ++f) {  // 0.2 s: the glide has arrived
            if (paths_) paths_->place(Position{listener.x, walkerHeight, listener.z}, frameSeconds);
            audio_->render(framesPerFrame);
        }
        return audio_->render(rate / 2);
    }

    testsupport::MountedFolder folder_;
    std::unique_ptr<LoopbackAudio> audio_;
    std::unique_ptr<Maze> maze_;
    std::vector<std::unique_ptr<SoundEntity>> sounds_;
    std::unique_ptr<MazeSoundPaths> paths_;
};

// A long open row: a sound straight east of the listener is in view at any distance.
const std::vector<std::string> openRow = {"XXXXXXXXXXXX", "X          X", "XXXXXXXXXXXX"};

TEST_F(PathsLoopback, BehindAWallQuieterAndDarkerThanInViewAtTheSameLength) {
    open(false);
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        FloorPoint listener, sound;
        HeardSound::Kind kind;
    } cases[] = {
        {"around a corner", {"XXXXXX", "X    X", "XXXX X", "XXXX X", "XXXXXX"}, {1.5, 1.5},
         {4.5, 3.5}, HeardSound::aroundCorners},
        {"in a closed room", {"XXXXXXX", "X   X X", "XXXXXXX"}, {1.5, 1.5}, {5.5, 1.5},
         HeardSound::throughWall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> behind = hear(c.rows, c.listener, c.sound, true);
        ASSERT_EQ(paths_->heard(0).kind, c.kind);
        const double length = paths_->heard(0).distance;
        ASSERT_GT(length, 3.5);
        const std::vector<float> seen = hear(openRow, {1.5, 1.5}, {1.5 + length, 1.5}, true);
        ASSERT_EQ(paths_->heard(0).kind, HeardSound::inView);
        EXPECT_NEAR(paths_->heard(0).distance, length, 1e-6);

        const double level = mixmeasure::rms(behind), seenLevel = mixmeasure::rms(seen);
        const double high = mixmeasure::rmsAbove(behind, 2000, rate);
        const double seenHigh = mixmeasure::rmsAbove(seen, 2000, rate);
        ASSERT_GT(seenLevel, 1e-3) << "the sound in view is heard";
        EXPECT_LT(level, 0.85 * seenLevel) << "quieter";
        EXPECT_LT(high, 0.5 * seenHigh) << "less energy above 2 kHz";
        EXPECT_LT(high / level, 0.8 * seenHigh / seenLevel) << "darker, not only quieter";
    }
}

// A U of corridors: the listener in the bottom one, the sound at the east end of the top
// one, straight ahead and a little to the right; the only way between them runs up the
// west side, so along the way the sound comes from the left.
TEST_F(PathsLoopback, AroundOneCornerHeardFromTheCornersSide) {
    const std::vector<std::string> u = {
        "XXXXXXXXX",
        "X       X",
        "X XXXXXXX",
        "X XXXXXXX",
        "X       X",
        "XXXXXXXXX",
    };
    for (bool hrtf : {false, true}) {
        SCOPED_TRACE(hrtf ? "HRTF" : "panning");
        open(hrtf);
        const auto along = levels(hear(u, {6.5, 4.5}, {7.5, 1.5}, true));
        ASSERT_EQ(paths_->heard(0).kind, HeardSound::aroundCorners);
        EXPECT_GT(along.left, 1.5 * along.right) << "paths on: from the corner, to the west";
        const auto straight = levels(hear(u, {6.5, 4.5}, {7.5, 1.5}, false));
        EXPECT_GT(straight.right, 1.1 * straight.left) << "paths off: from its true place";
    }
}

// Walking east along a wall on the north side only, with open floor to the south: the
// cane smacks on the wall to the walker's left, and taps (silent here) to its right.
TEST_F(PathsLoopback, CaneSmacksOnTheLeftWallHeardInTheLeftEarWhenFacingTheWay) {
    const std::vector<std::string> rows = {
        "XXXXXXXXXXXXXXXXXXXX",
        "XS                 X",
        "X                  X",
        "X                  X",
        "XXXXXXXXXXXXXXXXXXXX",
    };
    struct Case {
        const char* listener;
        bool leftLouder;
    } cases[] = {{"walker", true}, {"north", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listener);
        ASSERT_TRUE(setSetting(Setting::listener, c.listener));
        open(false);
        std::unique_ptr<KeyboardPlayer> player;
        std::unique_ptr<Listening> listening;
        {
            ConsoleCapture quiet;
            maze_ = std::make_unique<Maze>();
            mazetest::buildGrid(*maze_, rows);
            player = std::make_unique<KeyboardPlayer>(maze_.get(), walkerMemory_, testsupport::walkingArrows());
            listening = std::make_unique<Listening>(*maze_, MazeSoundEntities{});
        }
        keyPressed(keyRight);
        std::vector<float> mix;
        {
            ConsoleCapture quiet;  // the sweep's console lines
            for (int f = 0; f < 150; ++f) {  // 2.5 s, about 3.75 cells
                player->update(frameSeconds);
                player->sweep(frameSeconds);
                listening->update(*player, frameSeconds);
                const std::vector<float> block = audio_->render(framesPerFrame);
                mix.insert(mix.end(), block.begin(), block.end());
            }
        }
        testsupport::testKeys().releaseAll();
        EXPECT_GT(player->getPosition().x, 4.5);
        const auto level = levels(mix);
        ASSERT_GT(level.left + level.right, 1e-3) << "the smacks are heard";
        if (c.leftLouder)
            EXPECT_GT(level.left, 1.3 * level.right);
        else
            EXPECT_GT(level.right, 1.3 * level.left) << "the fixed listener: ahead-left is front-right";
        ConsoleCapture quiet;
        listening.reset();
        player.reset();
    }
}

}  // namespace
