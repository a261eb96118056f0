// What the walker tells of itself besides the exit and the start: a walk into a wall
// once per contact, each cell entered with its steps, the footsteps falling silent, and
// where the cane tapped or smacked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/console.h"
#include "player_test_support.h"

using playertest::PlayerTest;

namespace {

size_t countOf(const std::vector<std::string>& facts, const std::string& fact) {
    return static_cast<size_t>(std::count(facts.begin(), facts.end(), fact));
}

}  // namespace

TEST_F(PlayerTest, AWallIsOneBumpUntilTheWalkerMovesOrGoesAnotherWay) {
    start({"XXXXX", "XS  X", "XXXXX"});
    hold({keyUp});
    for (int k = 0; k < 30; ++k) player->update(0.05);  // pushing north for 1.5 s
    for (int k = 0; k < 5; ++k) player->update(0.02);   // shorter frames creep nearer the wall
    EXPECT_EQ(events.facts, std::vector<std::string>{"bumped north"});

    hold({});
    player->update(0.05);  // let go (a key's auto-repeat may do so for a frame)
    hold({keyUp});
    player->update(0.05);
    EXPECT_EQ(countOf(events.facts, "bumped north"), 1u) << "the walker never left the wall";
    hold({keyDown});
    player->update(0.1);
    hold({keyUp});
    player->update(0.2);
    EXPECT_EQ(countOf(events.facts, "bumped north"), 2u) << "away from the wall and back";

    events.facts.clear();
    hold({keyLeft});
    player->update(0.5);  // x 0.75 is a wall
    hold({keyRight});
    for (int k = 0; k < 20; ++k) player->update(0.1);  // to the east wall, and on against it
    EXPECT_EQ(countOf(events.facts, "bumped west"), 1u);
    EXPECT_EQ(countOf(events.facts, "bumped east"), 1u);
}

TEST_F(PlayerTest, EachCellEnteredIsToldWithTheWalkersSteps) {
    start({"XXXXX", "XS  X", "X   X", "XXXXX"});
    hold({keyRight});
    player->update(0.4);  // x 2.1: one cell east
    player->update(0.4);  // x 2.7: the same cell
    hold({keyRight, keyDown});
    player->update(0.4);  // x 3.3, z 2.1: a diagonal
    std::vector<std::string> entered;
    for (const std::string& fact : events.facts)
        if (fact.rfind("entered", 0) == 0) entered.push_back(fact);
    EXPECT_EQ(entered, (std::vector<std::string>{"entered 1", "entered 2"}));
}

TEST_F(PlayerTest, TheFootstepsFallingSilentIsToldOnce) {
    start({"XXXXXX", "XS   X", "XXXXXX"});
    memory.footstepVolume = 0;
    hold({keyRight});
    for (int k = 0; k < 10; ++k) player->update(0.02);  // up to full level
    EXPECT_EQ(countOf(events.facts, "footsteps stopped"), 0u);
    hold({});
    for (int k = 0; k < 7; ++k) player->update(0.02);
    EXPECT_EQ(countOf(events.facts, "footsteps stopped"), 0u) << "still fading";
    player->update(0.02);  // the eighth standing step: silent
    EXPECT_EQ(countOf(events.facts, "footsteps stopped"), 1u);
    for (int k = 0; k < 10; ++k) player->update(0.02);
    EXPECT_EQ(countOf(events.facts, "footsteps stopped"), 1u) << "once, not every silent step";
}

TEST_F(PlayerTest, TheCaneTellsWhatItTouchedAndOnWhichSide) {
    // Walking north up a corridor with an opening east two cells up and a wall at its end.
    start({"XXXXX", "XX XX", "XX  X", "XX XX", "XX XX", "XXSXX", "XXXXX"});
    hold({keyUp});
    {
        ConsoleCapture quiet;
        for (int k = 0; k < 120; ++k) frame(1.0 / 30);  // 4 s: the wall is 3 s away
    }
    // Right, ahead, left, ahead: the sides smack the corridor's walls, the right taps the
    // opening, and the wall at the end is smacked ahead before the walker meets it.
    EXPECT_GE(countOf(events.facts, "smack right"), 1u);
    EXPECT_GE(countOf(events.facts, "smack left"), 1u);
    EXPECT_GE(countOf(events.facts, "tap right"), 1u);
    EXPECT_EQ(countOf(events.facts, "tap left"), 0u);
    const auto ahead = std::find(events.facts.begin(), events.facts.end(), "smack ahead");
    const auto bump = std::find(events.facts.begin(), events.facts.end(), "bumped north");
    ASSERT_NE(ahead, events.facts.end());
    ASSERT_NE(bump, events.facts.end());
    EXPECT_LT(ahead, bump);
}
