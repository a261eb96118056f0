// Each cue switch silences its cue and only it, heard on the real mix: a walk through a
// room with every kind of sound (the maze's water, the footsteps, the cane tapping on
// either side, the wall-ahead cue, the wall smack, the exit's reward) sounds, with one
// switch off, sample for sample as it does when only that cue's files are missing, and
// not as it does with every switch on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "acoustics/scripted_walk.h"
#include "common/settings.h"
#include "support/key_codes.h"
#include "support/paths.h"
#include "vfs/vfs.h"

namespace {

// The walker walks north from S up the middle of the room, never near a side wall, so the
// cane's side probes only tap; near the north wall the wall-ahead cue smacks, and it
// bumps into the wall. Then it walks south past the start to the exit.
const char* const roomMaze =
    "VELDOV.2\n"
    "7 8\n"
    "XXXXXXX\n"
    "X     X\n"
    "X     X\n"
    "X     X\n"
    "X  S  X\n"
    "X     X\n"
    "X  E  X\n"
    "XXXXXXX\n"
    "1.0\n"
    "1\n"
    "1 15784136 Room\n"
    "0 0 0 0 0 0 0\n"
    "0 1 1 1 1 1 0\n"
    "0 1 1 1 1 1 0\n"
    "0 1 1 1 1 1 0\n"
    "0 1 1 1 1 1 0\n"
    "0 1 1 1 1 1 0\n"
    "0 1 1 1 1 1 0\n"
    "0 0 0 0 0 0 0\n"
    "1\n"
    "1 0 1.5 1.5 0.25 1 Fountain\n"
    "200 0 0 sounds\\water.wav\n"
    "\n"
    "A room.\n";

const std::vector<scriptedwalk::Leg> legs = {{keyUp, 170}, {0, 20}, {keyDown, 240}, {0, 110}};

const std::vector<std::string> allFiles = {
    "sounds/water.wav",          "sounds/step2.wav",     "player/drip1.wav",        "player/sweep_tap.wav",
    "player/sweep_tap_left.wav", "player/sweep_smack.wav", "player/sweep_smack_left.wav", "player/wall_ahead.wav", "rewards/chimes.wav",
};

struct CueSwitchCase {
    Setting setting;
    std::vector<std::string> files;  // what the switch silences: the files of its cues
};

const CueSwitchCase switches[] = {
    {Setting::footsteps, {"sounds/step2.wav"}},
    {Setting::caneSweep,
     {"player/sweep_tap.wav", "player/sweep_tap_left.wav", "player/sweep_smack.wav", "player/sweep_smack_left.wav"}},
    {Setting::wallAheadCue, {"player/wall_ahead.wav"}},
    {Setting::mazeSounds, {"sounds/water.wav"}},
    {Setting::rewards, {"rewards/chimes.wav"}},
};

// The walk with the shipped files but `without` in the base folder.
std::vector<float> walkWithout(SoundOutput output, const std::vector<std::string>& without) {
    testsupport::TempDir folder;
    const std::string shipped = testsupport::sourceDir() + "/base/";
    for (const std::string& file : allFiles)
        if (std::find(without.begin(), without.end(), file) == without.end())
            folder.write(file, testsupport::readFile(shipped + file));
    const std::string maze = folder.write("mazes/room.maze", roomMaze);
    providerList().clear();
    mountFolder(folder.path().c_str());
    scriptedwalk::Walk walk = scriptedwalk::walk(maze, output, legs);
    providerList().clear();
    EXPECT_GE(walk.exitFrame, 0) << "the walk reaches the exit";
    return walk.mix;
}

double rms(const std::vector<float>& mix) {
    double sum = 0;
    for (float v : mix) sum += double(v) * v;
    return std::sqrt(sum / std::max<size_t>(1, mix.size()));
}

// Root mean square and largest of the sample-by-sample difference.
std::pair<double, double> difference(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0, largest = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const double d = double(a[i]) - b[i];
        sum += d * d;
        largest = std::max(largest, std::fabs(d));
    }
    return {std::sqrt(sum / std::max<size_t>(1, a.size())), largest};
}

TEST(CueSwitches, EachSilencesItsCueAndOnlyIt) {
    for (SoundOutput output : {SoundOutput::panned, SoundOutput::mono}) {
        const char* outputName = output == SoundOutput::mono ? "mono" : "speakers";
        SCOPED_TRACE(outputName);
        resetSettings();
        ASSERT_TRUE(setSetting(Setting::output, outputName));
        const std::vector<float> everything = walkWithout(output, {});
        ASSERT_GT(rms(everything), 0.01);
        for (const CueSwitchCase& c : switches) {
            SCOPED_TRACE(settingInfo(c.setting).fileKey);
            ASSERT_TRUE(setSetting(c.setting, "off"));
            const std::vector<float> switchedOff = walkWithout(output, {});
            ASSERT_TRUE(setSetting(c.setting, "on"));
            const std::vector<float> missing = walkWithout(output, c.files);
            ASSERT_EQ(switchedOff.size(), everything.size());
            ASSERT_EQ(missing.size(), everything.size());
            const auto [silenced, silencedLargest] = difference(everything, switchedOff);
            const auto [beyond, beyondLargest] = difference(switchedOff, missing);
            EXPECT_GT(silencedLargest, 0.02) << "the cue was heard with its switch on";
            EXPECT_GT(silenced, 0.002);
            EXPECT_LT(beyondLargest, 1e-4) << "switched off, the walk sounds as without the cue's files (rms "
                                           << beyond << ")";
        }
    }
    resetSettings();
}

}  // namespace
