// The cane's straight-ahead probe on the sweep's silent ticks: a wall ahead smacks (the
// wall-ahead cue) where the cane hits it, early enough to stop; open floor ahead stays
// silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/game_sound.h"
#include "common/console.h"
#include "common/tuning.h"
#include "player_test_support.h"
#include "support/paths.h"

using playertest::PlayerTest;

namespace {

class AheadProbeTest : public PlayerTest {
protected:
    // Frames of 1/60 s with `keys` held until the walker stops moving or `seconds` pass;
    // the walker's x at every straight-ahead smack (a cane smack on a silent tick).
    std::vector<double> aheadSmacksWalking(std::initializer_list<int> keys, double seconds) {
        hold(keys);
        std::vector<double> at;
        ConsoleCapture quiet;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            const int before = playback(Cue::wallAheadSound);
            frame(1.0 / 60);
            const bool silentTick = player->sweepState == 4 || player->sweepState == 2;
            if (playback(Cue::wallAheadSound) != before && silentTick) {
                at.push_back(player->getPosition().x);
            }
        }
        return at;
    }
};

// A room three cells high: the side probes find open floor, the east wall is ahead.
const std::vector<std::string> room = {
    "XXXXXXXXXXX",
    "X         X",
    "XS        X",
    "X         X",
    "XXXXXXXXXXX",
};

}  // namespace

TEST_F(AheadProbeTest, AWallAheadIsHeardAtLeastHalfACellBeforeReachingIt) {
    // Every phase of the cane's cycle against the wall: start at several points of the
    // first cell.
    for (double startX : {1.5, 1.57, 1.64, 1.71, 1.78, 1.85, 1.92, 1.99}) {
        SCOPED_TRACE(startX);
        start(room);
        player->position.x = startX;
        const std::vector<double> smacks = aheadSmacksWalking({keyRight}, 7.0);
        ASSERT_FALSE(smacks.empty());
        const double wall = 10.0;
        EXPECT_GE(wall - smacks.front(), 0.5) << "heard in time to stop";
        EXPECT_LE(wall - smacks.front(), sweepReachAhead + sweepAheadLeadMax) << "not from afar";
        EXPECT_NEAR(player->getPosition().x, wall, 0.05) << "walked on to the wall";
    }
}

TEST_F(AheadProbeTest, SmackIsPlacedOnTheWallStraightAheadAtTheCanesLevel) {
    start(room);
    player->position.x = 8.9;
    player->velocity = Position{0.025, 0, 0};
    player->sweepState = 3;  // the next tick is silent
    library.clearCalls();
    ConsoleCapture capture;
    player->sweep(1.0 / 60);
    EXPECT_EQ(capture.text(), "") << "the straight-ahead probe prints nothing";
    EXPECT_EQ(player->sweepState, 4);
    const std::vector<std::string> placed = library.callsNamed("set3dAttributes");
    ASSERT_EQ(placed.size(), 1u);
    // 0.8 ahead of 8.9 is 9.7, open; a little further, at 10.0, the wall.
    const int smack = playback(Cue::wallAheadSound);
    EXPECT_EQ(placed[0], "set3dAttributes(" + std::to_string(smack) + ", (10, 0, 2.5), null)");
    EXPECT_EQ(library.callsNamed("setVolume").back(),
              "setVolume(" + std::to_string(smack) + ", " + std::to_string(cueRow(Cue::wallAheadSound).level) + ")");
}

TEST_F(AheadProbeTest, OpenFloorAheadAndAFreshPlayersFirstTickStaySilent) {
    start(room);
    player->velocity = Position{0.025, 0, 0};
    for (int state : {0, 1, 3}) {
        SCOPED_TRACE(state);
        player->sweepState = state;
        player->sweepTimer = 0;
        library.clearCalls();
        ConsoleCapture capture;
        player->sweep(1.0 / 60);
        EXPECT_EQ(capture.text(), "");
        EXPECT_EQ(library.count("playSound"), 0);
    }
}
