// Front focus heard on the real mix: a maze sound ahead of the listener is at least 8 dB
// louder and clearly brighter above 2 kHz than the same sound as far behind, with paths
// on and off and with every output it is on for; switched off, ahead and behind sound
// alike in mono and nearly so through speakers. And when the walker turns, the level
// glides without a step or a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "acoustics/scripted_walk.h"
#include "audio/mix_measure.h"
#include "common/settings.h"
#include "support/key_codes.h"
#include "support/paths.h"
#include "vfs/vfs.h"

namespace {

using scriptedwalk::chunk;
using scriptedwalk::rate;

// An open room, the start in its middle; one looping sound three cells north or south
// of it, or east.
std::string roomWithSound(double x, double z, const char* file) {
    char sound[200];
    std::snprintf(sound, sizeof sound, "1 0 %.1f %.1f 0.25 1 Sound\n255 0 0 %s\n", x, z, file);
    return std::string("VELDOV.2\n9 9\n") +
           "XXXXXXXXX\nX       X\nX       X\nX       X\nX   S   X\nX       X\nX       X\nX       X\nXXXXXXXXX\n" +
           "1.0\n0\n" + [] {
               std::string rows;
               for (int r = 0; r < 9; ++r) rows += "0 0 0 0 0 0 0 0 0\n";
               return rows;
           }() +
           "1\n" + sound + "\nA room.\n";
}

// The walk with the sound's file alone in the base folder.
scriptedwalk::Walk walkRoom(const std::string& maze, const std::string& fixture, const std::string& file,
                            SoundOutput output, const std::vector<scriptedwalk::Leg>& legs) {
    testsupport::TempDir folder;
    folder.write(file, testsupport::readFile(mixmeasure::fixtureFolder() + "/" + fixture));
    const std::string path = folder.write("mazes/room.maze", maze);
    providerList().clear();
    mountFolder(folder.path().c_str());
    scriptedwalk::Walk walk = scriptedwalk::walk(path, output, legs);
    providerList().clear();
    return walk;
}

// Level and brightness (the share above 2 kHz), in dB, of half a second of the mix
// after the listener has stood for half a second.
struct Heard {
    double levelDb;
    double brightnessDb;
};

Heard standAndListen(double soundZ, SoundOutput output) {
    const std::string maze = roomWithSound(4.5, soundZ, "sounds\\noise.wav");
    const scriptedwalk::Walk walk = walkRoom(maze, "noise.wav", "sounds/noise.wav", output, {{0, 60}});
    const std::vector<float> part(walk.mix.begin() + 2 * 30 * chunk, walk.mix.end());
    const double level = mixmeasure::rms(part);
    return Heard{20 * std::log10(level), 20 * std::log10(mixmeasure::rmsAbove(part, 2000, rate) / level)};
}

struct FocusCase {
    const char* output;
    SoundOutput mix;
    const char* focus;
    bool focused;
};

const FocusCase focusCases[] = {
    {"speakers", SoundOutput::panned, "auto", true},   {"mono", SoundOutput::mono, "auto", true},
    {"headphones", SoundOutput::binaural, "on", true}, {"speakers", SoundOutput::panned, "off", false},
    {"mono", SoundOutput::mono, "off", false},
};

TEST(FrontFocusHeard, AheadIsLouderAndBrighterThanBehind) {
    for (const char* paths : {"on", "off"}) {
        for (const FocusCase& c : focusCases) {
            SCOPED_TRACE(std::string(c.output) + ", focus " + c.focus + ", paths " + paths);
            resetSettings();
            ASSERT_TRUE(setSetting(Setting::output, c.output));
            ASSERT_TRUE(setSetting(Setting::focus, c.focus));
            ASSERT_TRUE(setSetting(Setting::paths, paths));
            // The listener faces north at a game's start: north is ahead.
            const Heard ahead = standAndListen(1.5, c.mix);
            const Heard behind = standAndListen(7.5, c.mix);
            const double louder = ahead.levelDb - behind.levelDb;
            const double brighter = ahead.brightnessDb - behind.brightnessDb;
            std::printf("%s, focus %s, paths %s: ahead %.1f dB louder, %.1f dB brighter above 2 kHz\n", c.output,
                        c.focus, paths, louder, brighter);
            if (c.focused) {
                EXPECT_GE(louder, 8.0);
                EXPECT_GE(brighter, 2.0);
            } else {
                // Unfocused, mono hears ahead and behind alike; the device's own stereo pan
                // hears behind a little lower (3.4 dB), far from the focus's 8.
                EXPECT_GT(louder, -1.0);
                EXPECT_LT(louder, c.mix == SoundOutput::mono ? 1.0 : 4.0);
                EXPECT_NEAR(brighter, 0.0, 1.0);
            }
        }
    }
    resetSettings();
}

// A steady tone to the east; the walker faces north (the tone to its side), then turns
// east with one tap of the key (ahead), then west (behind). In mono the level is all
// there is: it changes by more than 8 dB in all, and in 5 ms windows never by more than
// a small step. No sample jumps: from one sample to the next the tone keeps to a sine's
// course (the second difference a sine of its pitch has) within 26 dB under the tone,
// beyond what the same walk with the focus off strays where the looped tone has its
// seams.
TEST(FrontFocusHeard, TurningGlidesTheLevelWithoutSteps) {
    const std::vector<scriptedwalk::Leg> legs = {{0, 40}, {keyRight, 1}, {0, 60}, {keyLeft, 1}, {0, 60}};
    const std::string maze = roomWithSound(7.5, 4.5, "sounds\\tone.wav");
    // How far each sample strays from a 440 Hz sine's course through the two before it.
    auto strays = [](const std::vector<float>& mix) {
        const double c = 2 * std::cos(2 * 3.14159265358979 * 440 / rate);
        std::vector<double> off(mix.size() / 2, 0.0);
        for (size_t k = 2; k < off.size(); ++k) off[k] = std::fabs(mix[2 * k] - c * mix[2 * k - 2] + mix[2 * k - 4]);
        return off;
    };
    for (const char* paths : {"on", "off"}) {
        SCOPED_TRACE(std::string("paths ") + paths);
        resetSettings();
        ASSERT_TRUE(setSetting(Setting::output, "mono"));
        ASSERT_TRUE(setSetting(Setting::paths, paths));
        ASSERT_TRUE(setSetting(Setting::focus, "off"));
        const std::vector<double> unfocused =
            strays(walkRoom(maze, "tone.wav", "sounds/tone.wav", SoundOutput::mono, legs).mix);
        ASSERT_TRUE(setSetting(Setting::focus, "auto"));
        const scriptedwalk::Walk walk = walkRoom(maze, "tone.wav", "sounds/tone.wav", SoundOutput::mono, legs);
        // One ear; 220 samples: five periods of the 440 Hz tone, within 0.05%.
        const size_t window = 5 * rate / 440 + 1;
        std::vector<double> levels;
        for (size_t from = 20 * chunk; (from + window) * 2 <= walk.mix.size(); from += window) {
            double sum = 0;
            for (size_t k = from; k < from + window; ++k) sum += double(walk.mix[2 * k]) * walk.mix[2 * k];
            levels.push_back(10 * std::log10(sum / window));
        }
        double largestStep = 0;
        for (size_t w = 1; w < levels.size(); ++w) largestStep = std::max(largestStep, std::fabs(levels[w] - levels[w - 1]));
        const double sideDb = levels[(40 - 20) * chunk / window - 2];
        const double aheadDb = levels[(100 - 20) * chunk / window - 2];
        const double behindDb = levels.back();
        std::printf("paths %s: side %.1f dB, ahead %.1f dB, behind %.1f dB; largest step in 5 ms %.2f dB\n", paths,
                    sideDb, aheadDb, behindDb, largestStep);
        EXPECT_NEAR(aheadDb - sideDb, 4.0, 1.0);
        EXPECT_GE(aheadDb - behindDb, 8.0);
        EXPECT_LT(largestStep, 0.8);

        const std::vector<double> focused = strays(walk.mix);
        ASSERT_EQ(focused.size(), unfocused.size());
        double loudest = 0, worst = 0;
        size_t worstAt = 0;
        for (size_t k = 20 * chunk; k < focused.size(); ++k) {
            loudest = std::max(loudest, std::fabs(double(walk.mix[2 * k])));
            // The low-pass spreads a seam over the samples after it.
            const double seam = *std::max_element(unfocused.begin() + k - 4, unfocused.begin() + std::min(k + 1, unfocused.size()));
            if (focused[k] - seam > worst) {
                worst = focused[k] - seam;
                worstAt = k;
            }
        }
        std::printf("  largest stray beyond the unfocused walk's: %.5f (%.1f dB under the tone) at game frame %zu\n",
                    worst, 20 * std::log10(loudest / std::max(worst, 1e-12)), worstAt / chunk);
        // The device sets each new low-pass at once, so each step of the brightness strays
        // a little; an abrupt change of it strays some 17 dB under the tone.
        EXPECT_LT(worst, 0.05 * loudest) << "a click at game frame " << worstAt / chunk;
    }
    resetSettings();
}

}  // namespace
