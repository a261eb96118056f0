// Walking by ear: a walker that hears only the rendered mix (real OpenAL Soft on its
// loopback device, the shipped sounds) and the spoken words finds the exits of the first
// four shipped mazes, with the sounds heard along the ways and the listener facing the
// way it walks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "acoustics/ear_walker.h"
#include "common/display_state.h"
#include "common/settings.h"
#include "support/paths.h"
#include "vfs/vfs.h"

TEST(WalkByEar, ReachesTheExitsOfTheFirstFourMazes) {
    drawingOff = true;
    resetSettings();  // paths on, listener walker
    const std::string base = testsupport::sourceDir() + "/base";
    providerList().clear();
    mountFolder(base.c_str());
    const std::vector<float> bell = earwalker::readMono(base + "/sounds/bell.wav");
    const std::vector<float> smack = earwalker::readMono(base + "/player/drip1.wav");
    ASSERT_FALSE(bell.empty());
    ASSERT_FALSE(smack.empty());
    for (const char* name : {"1_First_steps", "2_The_turn", "3_Garden_house", "4_Old_mill"}) {
        SCOPED_TRACE(name);
        const std::string path = base + "/mazes/" + name + ".maze";
        earwalker::Walker walker(path, bell, smack);
        EXPECT_TRUE(walker.walk(600)) << "no exit after 600 s of game time";
        std::printf("%s: %.1f s of game time (a shortest way: %.1f s), %d bumps\n", name,
                    walker.seconds(), earwalker::shortestSeconds(path), walker.bumps());
    }
    providerList().clear();
}
