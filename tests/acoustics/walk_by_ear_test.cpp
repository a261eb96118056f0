// Walking by ear: a walker that hears only the rendered mix (real OpenAL Soft on its
// loopback device, the shipped sounds) and the spoken words finds the exits of the first
// four shipped mazes, with the sounds heard along the ways and the listener facing the
// way it walks. And while it walks between two walls, the cane and the footsteps leave
// the bell as clear as standing still does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/ear_walker.h"
#include "common/display_state.h"
#include "common/settings.h"
#include "support/paths.h"
#include "vfs/vfs.h"

// With speakers (the bell's balance between the ears) and in mono (one ear: the bell's
// level as the walker turns, which the front focus makes loudest facing it).
TEST(WalkByEar, ReachesTheExitsOfTheFirstFourMazes) {
    drawingOff = true;
    const std::string base = testsupport::sourceDir() + "/base";
    providerList().clear();
    mountFolder(base.c_str());
    const std::vector<float> bell = earwalker::readMono(base + "/sounds/bell.wav");
    const std::vector<float> smack = earwalker::readMono(base + "/player/drip1.wav");
    ASSERT_FALSE(bell.empty());
    ASSERT_FALSE(smack.empty());
    for (SoundOutput output : {SoundOutput::panned, SoundOutput::mono}) {
        SCOPED_TRACE(earwalker::outputSetting(output));
        resetSettings();  // paths on, listener walker, front focus as the output has it
        for (const char* name : {"1_First_steps", "2_The_turn", "3_Garden_house", "4_Old_mill"}) {
            SCOPED_TRACE(name);
            const std::string path = base + "/mazes/" + name + ".maze";
            earwalker::Walker walker(path, bell, smack, output);
            EXPECT_TRUE(walker.walk(600)) << "no exit after 600 s of game time";
            std::printf("%s, %s: %.1f s of game time (a shortest way: %.1f s), %d bumps\n", name,
                        earwalker::outputSetting(output), walker.seconds(), earwalker::shortestSeconds(path),
                        walker.bumps());
            if (output == SoundOutput::mono) {
                EXPECT_TRUE(walker.heardOneSignal()) << "both channels the same";
            }
        }
    }
    resetSettings();
    providerList().clear();
}

namespace {

using earwalker::chunk;
using earwalker::dt;
using earwalker::rate;

// A corridor between two walls running east to the exit's bell, with the wind blowing
// in it.
const char* const corridorMaze =
    "VELDOV.2\n"
    "26 3\n"
    "XXXXXXXXXXXXXXXXXXXXXXXXXX\n"
    "XS                      EX\n"
    "XXXXXXXXXXXXXXXXXXXXXXXXXX\n"
    "1.0\n"
    "1\n"
    "1 15784136 Corridor\n"
    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0\n"
    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "2\n"
    "1 0 24.5 1.5 0.25 1 Exit bell\n"
    "255 0 0 sounds\\bell.wav\n"
    "1 0 14.5 1.5 0.25 1 Wind\n"
    "200 0 0 sounds\\wind.wav\n"
    "\n"
    "A corridor.\n";

// The walk, in frames: standing at the start, walking east (nine cells), standing again.
constexpr int standFrames = 150;
constexpr int walkFrames = 360;

// The corridor walked with only some of the shipped sounds in the base folder (the others
// stay silent): the mix, both ears.
std::vector<float> corridorMix(const std::vector<std::string>& sounds) {
    testsupport::TempDir folder;
    const std::string base = testsupport::sourceDir() + "/base/";
    for (const std::string& sound : sounds) folder.write(sound, testsupport::readFile(base + sound));
    const std::string mazePath = folder.write("mazes/corridor.maze", corridorMaze);
    providerList().clear();
    mountFolder(folder.path().c_str());
    std::vector<float> mix;
    {
        LoopbackAudio audio(false);
        ConsoleCapture quiet;
        std::unique_ptr<Maze> loaded = mazeFromHostFile(mazePath.c_str());
        Maze& maze = *loaded;
        MazeSoundEntities entities = makeSoundEntities(maze, mazePath.c_str());
        WalkerMemory memory;
        auto player = std::make_unique<KeyboardPlayer>(&maze, memory, testsupport::walkingArrows());
        auto listening = std::make_unique<Listening>(maze, entities);
        for (int f = 0; f < 2 * standFrames + walkFrames; ++f) {
            testsupport::testKeys().releaseAll();
            if (f >= standFrames && f < standFrames + walkFrames) keyPressed(keyRight);
            player->update(dt);
            player->sweep(dt);
            listening->update(*player, dt);
            const std::vector<float> block = audio.render(chunk);
            mix.insert(mix.end(), block.begin(), block.end());
        }
        testsupport::testKeys().releaseAll();
        listening.reset();
        player.reset();
        entities.clear();
        clearSpeechQueue();
    }
    providerList().clear();
    return mix;
}

// Power in the bell's bands (a critical band around each of its main partials, 660, 781
// and 1320 Hz), both ears, in each window of `frames` frames of a mix, summed bin by bin
// over the bands. The windows are Blackman-Harris (side lobes under -92 dB), so a band
// measures what is in it, not what lies beside it.
std::vector<double> bellBandPower(const std::vector<float>& mix, int frames) {
    std::vector<int> bins;  // frequencies frames / rate apart
    for (double partial : {660.0, 781.0, 1320.0}) {
        const double half = 0.5 * 24.7 * (4.37 * partial / 1000 + 1);
        for (int k = static_cast<int>(std::ceil((partial - half) * frames / rate));
             k <= static_cast<int>((partial + half) * frames / rate); ++k)
            bins.push_back(k);
    }
    std::vector<double> taper(static_cast<size_t>(frames));
    for (int n = 0; n < frames; ++n) {
        const double x = 2 * earwalker::pi * n / frames;
        taper[n] = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    }
    std::vector<double> powers;
    const int windows = static_cast<int>(mix.size() / 2) / frames;
    for (int w = 0; w < windows; ++w) {
        double power = 0;
        for (int ear = 0; ear < 2; ++ear)
            for (int k : bins) {
                // Goertzel's recurrence for bin k.
                const double c = 2 * std::cos(2 * earwalker::pi * k / frames);
                double s1 = 0, s2 = 0;
                for (int n = 0; n < frames; ++n) {
                    const double s = taper[n] * mix[2 * (static_cast<size_t>(w) * frames + n) + ear] + c * s1 - s2;
                    s2 = s1;
                    s1 = s;
                }
                power += s1 * s1 + s2 * s2 - c * s1 * s2;
            }
        powers.push_back(power);
    }
    return powers;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

// The bell in its bands against the rest of the mix, in 0.2 s windows, while walking the
// corridor (the cane smacking on both walls, the footsteps at full level) and while
// standing in it: the medians stay within 10 dB of each other. The bell and the rest are
// rendered apart (the same walk, with the other sounds' files left out), so each is
// measured alone. Each reading counts up to clearAtDb: a tone that far above everything
// else in its critical band is neither hidden nor made softer by it, so beyond that the
// bell is as clear as a listener can tell, and the readings say no more (standing, with
// only the wind far down the corridor, they reach 70 dB and more).
TEST(WalkByEar, BetweenTwoWallsTheBellIsAsClearAsStandingStill) {
    drawingOff = true;
    resetSettings();
    const std::vector<float> bell = corridorMix({"sounds/bell.wav"});
    const std::vector<float> rest = corridorMix({"sounds/wind.wav", "sounds/step2.wav", "player/drip1.wav",
                                                 "player/sweep_tap.wav", "player/sweep_smack.wav", "player/wall_ahead.wav"});
    ASSERT_EQ(bell.size(), rest.size());
    const int window = rate / 5;
    const std::vector<double> bellPower = bellBandPower(bell, window), restPower = bellBandPower(rest, window);
    // Windows wholly inside a stretch, leaving its first half second (the footsteps fade
    // in or out, the cane starts on its second tick, a last smack rings on).
    std::vector<double> walking, standing;
    for (size_t w = 0; w < bellPower.size(); ++w) {
        const int first = static_cast<int>(w) * window / chunk, last = (static_cast<int>(w) + 1) * window / chunk;
        const double db = 10 * std::log10((bellPower[w] + 1e-30) / (restPower[w] + 1e-30));
        const auto within = [&](int from, int to) { return first >= from + 30 && last <= to; };
        if (within(standFrames, standFrames + walkFrames)) walking.push_back(db);
        if (within(0, standFrames) || within(standFrames + walkFrames, 2 * standFrames + walkFrames))
            standing.push_back(db);
    }
    ASSERT_GE(walking.size(), 20u);
    ASSERT_GE(standing.size(), 6u);
    constexpr double clearAtDb = 40.0;
    const auto clear = [&](std::vector<double> readings) {
        for (double& db : readings) db = std::min(db, clearAtDb);
        return median(readings);
    };
    std::printf("the bell over the rest of the mix in its bands (medians): walking %.1f dB, standing %.1f dB; "
                "counted up to %.0f dB: %.1f and %.1f dB\n",
                median(walking), median(standing), clearAtDb, clear(walking), clear(standing));
    EXPECT_GE(clear(walking), clear(standing) - 10.0);
    EXPECT_GE(median(standing), clearAtDb) << "standing, the bell is as clear as it gets";
}
