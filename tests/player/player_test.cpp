// The walker's move step: walls and the smack, footsteps, start and exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "audio/game_sound.h"
#include "audio/sound_entity.h"
#include "common/console.h"
#include "input/key_table.h"
#include "common/tuning.h"
#include "player_test_support.h"
#include "speech/speech_queue.h"
#include "support/category_levels.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using playertest::PlayerTest;

namespace {

std::string channelCall(const char* name, int channel, const std::string& rest) {
    return std::string(name) + "(" + std::to_string(channel) + rest + ")";
}

const std::vector<std::string> openRoom = {
    "XXXXXXX",
    "X     X",
    "X     X",
    "X  S  X",
    "X     X",
    "X     X",
    "XXXXXXX",
};

}  // namespace

TEST_F(PlayerTest, ConstructionLoadsEveryCueThenSilencesTheOnesThatWait) {
    maze = playertest::mazeFromRows(openRoom);
    library.clearCalls();
    std::string console;
    {
        ConsoleCapture capture;
        player = std::make_unique<KeyboardPlayer>(maze.get(), memory, testsupport::walkingArrows());
        console = capture.text();
    }
    EXPECT_EQ(console.rfind("Build me a player!\n", 0), 0u) << console;

    // Each cue once, in the table's order, as a positioned sound that is not a loop.
    std::vector<std::string> loads;
    std::vector<std::string> silenced;
    for (const CueRow& row : cueTable) {
        SCOPED_TRACE(row.file);
        loads.push_back("loadSample(-1, " + std::string(row.file) + ", 0x1000, 0, 0)");
        const GameSound& sound = player->sound(row.id);
        EXPECT_EQ(sound.entity().name, row.name);
        EXPECT_EQ(sound.file(), row.file);
        if (!row.waitsPaused) continue;
        silenced.push_back(channelCall("setPaused", sound.playback(), ", true"));
        silenced.push_back(channelCall("setLoopMode", sound.playback(), ", 1"));
    }
    EXPECT_EQ(library.callsNamed("loadSample"), loads);
    EXPECT_EQ(library.callsNamed("loadSample").size(), std::size(cueTable));

    // The cues that wait are paused and stop looping once all exist.
    std::vector<std::string> calls = library.calls();
    ASSERT_GE(calls.size(), silenced.size());
    EXPECT_EQ(std::vector<std::string>(calls.end() - silenced.size(), calls.end()), silenced);
    EXPECT_EQ(2 * library.count("setPaused"), static_cast<int>(silenced.size()));

    EXPECT_EQ(player->sweepState, 0);
    EXPECT_EQ(player->sweepTimer, 0);
    EXPECT_TRUE(player->isReady());
    EXPECT_FALSE(player->hasFoundExit());
    Position at = player->getPosition();
    EXPECT_EQ(at.x, 3.5);
    EXPECT_EQ(at.y, walkerHeight);
    EXPECT_EQ(at.z, 3.5);
}

// The walker plays each of its cues at the cue's level, scaled by the level of the cue's
// category (half; every other category a quarter).
TEST_F(PlayerTest, EachCueSoundsAtItsLevelInItsCategory) {
    const std::vector<std::string> corridor = {"XXXXX", "XX XX", "XX XX", "XXSXX", "XXXXX"};
    // A right probe of the cane, the walker heading north from the start.
    auto probeRight = [this] {
        player->velocity = Position{0, 0, -0.02};
        player->sweepState = 2;
        player->sweep(0.01);
    };
    // A left probe in mono, where the left has cues of its own.
    auto probeLeftInMono = [this] {
        setSetting(Setting::output, "mono");
        player->velocity = Position{0, 0, -0.02};
        player->sweepState = 4;
        player->sweep(0.01);
    };
    struct Case {
        Cue cue;
        std::function<void()> play;
    } cases[] = {
        {Cue::smackSound,
         [&] {
             start({"XXXX", "XS X", "XXXX"});
             player->update(0.1);  // a step taken stops the smack from creation
             hold({keyLeft});
             player->update(0.4);  // into the wall
         }},
        {Cue::footstepSound,
         [&] {
             start(openRoom);
             memory.footstepVolume = cueRow(Cue::footstepSound).level - footstepVolumeStep;
             hold({keyRight});
             player->update(0.02);  // up to the ramp's top
         }},
        {Cue::tapSound,
         [&] {
             start(openRoom);
             probeRight();  // open floor
         }},
        {Cue::sweepSmackSound,
         [&] {
             start(corridor);
             probeRight();  // the corridor's wall
         }},
        {Cue::tapLeftSound,
         [&] {
             start(openRoom);
             probeLeftInMono();
         }},
        {Cue::sweepSmackLeftSound,
         [&] {
             start(corridor);
             probeLeftInMono();
         }},
        {Cue::wallAheadSound,
         [&] {
             start(corridor);
             player->position.z = 1.7;  // the corridor's end a cell ahead
             player->velocity = Position{0, 0, -0.02};
             player->sweepState = 3;  // the straight-ahead listen
             player->sweep(0.01);
         }},
    };
    for (const Case& c : cases) {
        const CueRow& row = cueRow(c.cue);
        SCOPED_TRACE(row.file);
        const testsupport::CategoryLevels levels(row.category, 0.5, 0.25);
        resetSettings();
        hold({});
        ConsoleCapture quiet;
        c.play();
        const int played = playback(c.cue);
        ASSERT_GE(played, 0);
        const std::string prefix = "setVolume(" + std::to_string(played) + ", ";
        std::vector<std::string> volumes;
        for (const std::string& call : library.callsNamed("setVolume"))
            if (call.rfind(prefix, 0) == 0) volumes.push_back(call);
        const long expected = std::lround(std::min(row.level, 255) * 0.5);
        ASSERT_FALSE(volumes.empty());
        EXPECT_EQ(volumes.back(), prefix + std::to_string(expected) + ")");
    }
    resetSettings();
}

TEST_F(PlayerTest, DestructionLogsThenDeletesTheSoundsInOrder) {
    start(openRoom);
    ConsoleCapture capture;
    player.reset();
    std::string log = capture.text();
    EXPECT_EQ(log.rfind("deleting Player (", 0), 0u) << log;
    size_t order[] = {log.find("SoundEntity player\\sweep_smack.wav"),
                      log.find("SoundEntity player\\sweep_tap.wav"),
                      log.find("SoundEntity player\\drip1.wav"),
                      log.find("SoundEntity sounds\\step2.wav")};
    for (size_t i = 0; i < 4; ++i) ASSERT_NE(order[i], std::string::npos) << log;
    EXPECT_LT(order[0], order[1]);
    EXPECT_LT(order[1], order[2]);
    EXPECT_LT(order[2], order[3]);
}

TEST_F(PlayerTest, StartsAtTheDefaultWhenTheMazeHasNoStart) {
    start({"XXX", "X X", "XEX"});
    EXPECT_EQ(player->getPosition().x, 1.5);
    EXPECT_EQ(player->getPosition().z, 1.5);
}

TEST_F(PlayerTest, ArrowKeysMoveAtWalkingSpeed) {
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        double dx, dz;
    } cases[] = {
        {"none", {}, 0, 0},
        {"left", {keyLeft}, -1, 0},
        {"up", {keyUp}, 0, -1},
        {"down", {keyDown}, 0, 1},
        {"right", {keyRight}, 1, 0},
        {"left and right cancel", {keyLeft, keyRight, keyUp}, 0, -1},
        {"diagonal", {keyDown, keyRight}, 1, 1},
    };
    for (double dt : {0.016, maxTimeStep}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " dt " + std::to_string(dt));
            start(openRoom);
            hold(c.keys);
            player->update(dt);
            double step = walkSpeed * dt;
            EXPECT_DOUBLE_EQ(player->getPosition().x, 3.5 + c.dx * step);
            EXPECT_DOUBLE_EQ(player->getPosition().z, 3.5 + c.dz * step);
            EXPECT_NEAR(player->velocity.x, c.dx * step, 1e-12);
            EXPECT_NEAR(player->velocity.z, c.dz * step, 1e-12);
            EXPECT_EQ(player->velocity.y, 0);
            EXPECT_EQ(player->getPosition().y, walkerHeight);
        }
    }
    // At the longest time step one key moves 0.9 cell.
    start(openRoom);
    hold({keyRight});
    player->update(maxTimeStep);
    EXPECT_NEAR(player->getPosition().x, 4.4, 1e-12);
}

TEST_F(PlayerTest, OppositeKeysApplyLeftBeforeRightAndUpBeforeDown) {
    // For this position and step, (p - s) + s is p exactly but (p + s) - s is not,
    // so the last bit of the target shows the order the keys were applied in.
    const double p = 1.7;
    const double dt = static_cast<double>(0.2f);
    const double s = walkSpeed * dt;
    ASSERT_EQ((p - s) + s, p);
    ASSERT_NE((p + s) - s, p);
    start(openRoom);
    player->position = Position{p, walkerHeight, p};
    hold({keyLeft, keyUp, keyDown, keyRight});
    player->update(dt);
    EXPECT_EQ(player->getPosition().x, p);
    EXPECT_EQ(player->getPosition().z, p);
    EXPECT_EQ(player->stepLength(), 0);
}

TEST_F(PlayerTest, WallStopsTheStepAndKeepsTheLastVelocity) {
    start({"XXXX", "XS X", "XXXX"});
    hold({keyRight});
    player->update(0.4);  // to x 2.1
    player->update(0.4);  // x 2.7: still open
    const Position before = player->getPosition();
    const Position velocity = player->velocity;
    // A longer refused step than the last taken one: the kept velocity is the taken
    // step's, not the one the walker tried.
    player->update(0.5);  // x 3.45: the wall
    EXPECT_EQ(player->getPosition().x, before.x);
    EXPECT_EQ(player->getPosition().z, before.z);
    EXPECT_EQ(player->velocity.x, velocity.x);
    EXPECT_EQ(player->velocity.z, velocity.z);
    EXPECT_GT(player->stepLength(), minStepLength);
}

TEST_F(PlayerTest, DiagonalIntoACornerIsRefusedWhole) {
    // Open straight up and straight right, a wall diagonally ahead: no sliding.
    start({"XXXXX", "X  XX", "X S X", "XXXXX"});
    player->update(0.1);  // a step taken: the smack from creation stops
    hold({keyUp, keyRight});
    Position before = player->getPosition();
    player->update(0.5);
    EXPECT_EQ(player->getPosition().x, before.x);
    EXPECT_EQ(player->getPosition().z, before.z);
    EXPECT_EQ(library.count("playSound"), 1) << "the smack";
}

TEST_F(PlayerTest, SmackPlaysOnlyWhenNotAlreadySounding) {
    start({"XXXX", "XS X", "XXXX"});
    hold({keyLeft});
    // Before any step is taken the smack channel is the silent looping one from
    // creation: it counts as sounding, so nothing plays.
    player->update(0.4);  // x 0.9: the wall
    EXPECT_EQ(library.count("playSound"), 0);
    EXPECT_EQ(library.count("isPlaying"), 1);

    // A step taken stops the smack.
    hold({});
    int creationPlayback = smackChannel();
    ASSERT_GE(creationPlayback, 0);
    player->update(0.1);
    EXPECT_EQ(smackChannel(), -1);
    EXPECT_EQ(library.callsNamed("stopSound"),
              std::vector<std::string>{channelCall("stopSound", creationPlayback, "")});

    // Now the blocked step plays it at volume 192, after the stop.
    library.clearCalls();
    hold({keyLeft});
    player->update(0.4);
    int smack = smackChannel();
    ASSERT_GE(smack, 0);
    std::vector<std::string> calls = library.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("playSound(-1, ", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1], channelCall("setVolume", smack, ", 192"));

    // While it sounds, further blocked steps do nothing to it.
    library.clearCalls();
    player->update(0.4);
    player->update(0.4);
    EXPECT_EQ(library.count("playSound"), 0);
    EXPECT_EQ(smackChannel(), smack);

    // Once it has ended, the next blocked step plays it again.
    library.setPlaying(smack, false);
    library.clearCalls();
    player->update(0.4);
    EXPECT_EQ(library.count("playSound"), 1);
    EXPECT_NE(smackChannel(), smack);
    EXPECT_EQ(library.callsNamed("setVolume").front(), channelCall("setVolume", smackChannel(), ", 192"));
}

TEST_F(PlayerTest, FootstepsRampBy32PerStepBetween0And256) {
    start(openRoom);
    memory.footstepVolume = 0;
    std::vector<int> levels;
    auto step = [&](std::initializer_list<int> keys) {
        library.clearCalls();
        hold(keys);
        player->update(0.02);  // 0.03 cell: a real step
        std::vector<std::string> volumes = library.callsNamed("setVolume");
        ASSERT_EQ(volumes.size(), 1u);
        std::string expected = channelCall("setVolume", footstepChannel(), ", " + std::to_string(memory.footstepVolume));
        EXPECT_EQ(volumes[0], expected);
        // Then the sound moves with the walker.
        Position at = player->getPosition();
        char where[96];
        snprintf(where, sizeof where, ", (%g, %g, %g), null", static_cast<float>(at.x),
                 static_cast<float>(at.y), static_cast<float>(at.z));
        EXPECT_EQ(library.calls().back(), channelCall("set3dAttributes", footstepChannel(), where));
        levels.push_back(memory.footstepVolume);
    };
    for (int i = 0; i < 10; ++i) step({i % 2 ? keyLeft : keyRight});
    for (int i = 0; i < 10; ++i) step({});
    EXPECT_EQ(levels, (std::vector<int>{32, 64, 96, 128, 160, 192, 224, 256, 256, 256,
                                        224, 192, 160, 128, 96, 64, 32, 0, 0, 0}));
}

TEST_F(PlayerTest, TinyStepsCountAsStanding) {
    start(openRoom);
    memory.footstepVolume = 128;
    hold({keyRight});
    player->update(0.0019);  // 0.00285 cell: below the threshold
    EXPECT_EQ(memory.footstepVolume, 96);
    player->update(0.0021);  // just above it
    EXPECT_EQ(memory.footstepVolume, 128);
}

TEST_F(PlayerTest, FirstStandingStepOfTheProgramSets224) {
    EXPECT_EQ(memory.footstepVolume, 256) << "the level a run starts with";
    start(openRoom);
    player->update(0.016);
    EXPECT_EQ(library.callsNamed("setVolume"),
              std::vector<std::string>{channelCall("setVolume", footstepChannel(), ", 224")});
}

TEST_F(PlayerTest, BackAtTheStartOnlyWhenEnteringIt) {
    start({"XXXXX", "X S X", "XXXXX"});
    hold({});
    player->update(0.1);  // standing on the start: nothing
    hold({keyRight});
    player->update(0.2);  // x 2.8: still the start cell
    player->update(0.2);  // x 3.1: off it
    hold({keyLeft});
    player->update(0.2);  // x 2.8: back on it
    player->update(0.2);  // x 2.5: still on it
    EXPECT_EQ(events.told, std::vector<std::string>{"back at start"});
}

TEST_F(PlayerTest, ExitTellsTheExitThenTheRewardThenSilencesFootsteps) {
    testsupport::TempDir base;
    base.write("rewards/arpeggio.wav", "RIFF");
    base.write("rewards/chimes.wav", "RIFF");
    base.write("rewards/tada.wav", "RIFF");
    mountFolder(base.path().c_str());

    start({"XXXX", "XSEX", "XXXX"});
    memory.footstepVolume = 96;
    const std::unique_ptr<NameList> listing = listFolder("\\rewards\\");
    ASSERT_EQ(listing->count(), 3);
    srand(2024);
    const std::string reward = listing->itemAt(rand() % listing->count());
    srand(2024);

    library.clearCalls();
    hold({keyRight});
    player->update(0.5);  // x 2.25: the exit
    providerList().clear();

    EXPECT_TRUE(player->hasFoundExit());
    EXPECT_EQ(events.told, (std::vector<std::string>{"found exit", "reward " + reward}));
    // The footsteps go silent, then the ramp sets its level in the same step.
    std::vector<std::string> volumes = library.callsNamed("setVolume");
    ASSERT_GE(volumes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(volumes.end() - 2, volumes.end()),
              (std::vector<std::string>{channelCall("setVolume", footstepChannel(), ", 0"),
                                        channelCall("setVolume", footstepChannel(), ", 128")}));
    // Both were told before the footsteps went silent: a reward spoken as it is told is
    // loaded before that.
    std::vector<std::string> calls = library.calls();
    auto silence = std::find(calls.begin(), calls.end(), channelCall("setVolume", footstepChannel(), ", 0"));
    ASSERT_EQ(events.callsBefore.size(), 2u);
    EXPECT_LE(events.callsBefore[1], static_cast<size_t>(silence - calls.begin()));
}

TEST_F(PlayerTest, ExitWithoutRewardsStillEndsTheGame) {
    start({"XXXX", "XSEX", "XXXX"});
    hold({keyRight});
    player->update(0.5);
    EXPECT_TRUE(player->hasFoundExit());
    EXPECT_EQ(events.told, std::vector<std::string>{"found exit"});
}

TEST_F(PlayerTest, TargetsOutsideTheGridAreJudgedByTheBorderCell) {
    // The border column is open floor: walking off the grid is allowed.
    start({"S  ", "XXX"});
    hold({keyLeft});
    player->update(0.6);
    EXPECT_DOUBLE_EQ(player->getPosition().x, 0.5 - walkSpeed * 0.6);
    EXPECT_TRUE(maze->isStart(player->getPosition()));
}

TEST_F(PlayerTest, OnAnEmptyMazeEveryStepIsAWall) {
    maze = std::make_unique<Maze>();
    {
        ConsoleCapture quiet;
        player = std::make_unique<KeyboardPlayer>(maze.get(), memory, testsupport::walkingArrows());
        hold({keyDown, keyRight});
        for (int n = 0; n < 20; ++n) frame(0.1);
    }
    EXPECT_EQ(player->getPosition().x, 1.5);
    EXPECT_EQ(player->getPosition().z, 1.5);
    EXPECT_FALSE(player->hasFoundExit());
    EXPECT_EQ(player->sweepState, 0);
}
