// The cane's sides told by pitch in mono, measured on the real mix: walking a room (the
// cane taps on either side) and a corridor (it smacks both walls), the left probe sounds
// a fifth lower than the right one (the peak of its spectrum at two thirds of the
// right's) and as loud; with speakers both sides sound alike, the ears telling them
// apart. The wall-ahead cue keeps its own sound in mono.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "acoustics/scripted_walk.h"
#include "common/settings.h"
#include "support/key_codes.h"
#include "support/paths.h"
#include "vfs/vfs.h"

namespace {

using scriptedwalk::chunk;
using scriptedwalk::rate;

constexpr double pi = 3.14159265358979323846;

// A hall `width` cells wide inside its walls and 14 long, the start at the south end of
// its middle column; no exit.
std::string hallMaze(int width) {
    const int columns = width + 2;
    std::string grid;
    for (int row = 0; row < 16; ++row) {
        std::string line(static_cast<size_t>(columns), ' ');
        line.front() = line.back() = 'X';
        if (row == 0 || row == 15) line = std::string(static_cast<size_t>(columns), 'X');
        if (row == 14) line[static_cast<size_t>(columns / 2)] = 'S';
        grid += line + "\n";
    }
    std::string regions;
    for (int row = 0; row < 16; ++row) {
        for (int c = 0; c < columns; ++c) regions += c ? " 0" : "0";
        regions += "\n";
    }
    return "VELDOV.2\n" + std::to_string(columns) + " 16\n" + grid + "1.0\n0\n" + regions + "0\nA hall.\n";
}

// One probe heard: where in the mix it starts and how long it rings.
struct Probe {
    size_t frame;  // first sample frame of the game frame that played it
    bool left;
};

// The probes of a walk, from the cane's rhythm: a right probe in the frame the sweep's
// state turns 3, a left one when it turns 1.
std::vector<Probe> sideProbes(const scriptedwalk::Walk& walk) {
    std::vector<Probe> probes;
    for (size_t f = 1; f < walk.sweepStates.size(); ++f) {
        const int before = walk.sweepStates[f - 1], now = walk.sweepStates[f];
        if (now == before) continue;
        if (now == 3) probes.push_back({f * chunk, false});
        if (now == 1) probes.push_back({f * chunk, true});
    }
    return probes;
}

// Frames where the straight-ahead listen played (the sweep's state turning 4 or 2).
std::vector<size_t> aheadListens(const scriptedwalk::Walk& walk) {
    std::vector<size_t> frames;
    for (size_t f = 1; f < walk.sweepStates.size(); ++f)
        if (walk.sweepStates[f] != walk.sweepStates[f - 1] && (walk.sweepStates[f] == 4 || walk.sweepStates[f] == 2))
            frames.push_back(f * chunk);
    return frames;
}

// What one ear (the left channel) hears over `length` frames from `from`.
std::vector<double> leftEar(const std::vector<float>& mix, size_t from, size_t length) {
    std::vector<double> out;
    for (size_t k = from; k < from + length && 2 * k < mix.size(); ++k) out.push_back(mix[2 * k]);
    return out;
}

double rmsOf(const std::vector<double>& signal) {
    double sum = 0;
    for (double v : signal) sum += v * v;
    return std::sqrt(sum / std::max<size_t>(1, signal.size()));
}

// The frequency of the strongest peak of a Hann-windowed signal's spectrum, 80 Hz to
// 8 kHz, found on a 1 Hz grid.
double peakFrequency(const std::vector<double>& signal) {
    const size_t n = signal.size();
    std::vector<double> windowed(n);
    for (size_t k = 0; k < n; ++k) windowed[k] = signal[k] * (0.5 - 0.5 * std::cos(2 * pi * k / n));
    double best = 0, bestPower = -1;
    for (double f = 80; f <= 8000; f += 1) {
        const double c = 2 * std::cos(2 * pi * f / rate);
        double s1 = 0, s2 = 0;
        for (double v : windowed) {
            const double s = v + c * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Side {
    double pitch = 0;  // median peak frequency of its probes
    double level = 0;  // median rms
    int heard = 0;
};

struct Hall {
    const char* name;
    int width;
    double seconds;  // the sound of one probe measured (the next comes 0.15 s later)
    int frames;      // walked north: the room stops three cells short of its end, the
                     // corridor's walker pushes on against its end wall for a second
};

const Hall halls[] = {
    {"room (taps)", 5, 0.07, 600},
    {"corridor (smacks)", 1, 0.14, 870},
};

scriptedwalk::Walk walkHall(const Hall& hall, SoundOutput output) {
    testsupport::TempDir folder;
    const std::string shipped = testsupport::sourceDir() + "/base/";
    for (const char* file : {"player/sweep_tap.wav", "player/sweep_tap_left.wav", "player/sweep_smack.wav",
                             "player/sweep_smack_left.wav", "player/wall_ahead.wav"})
        folder.write(file, testsupport::readFile(shipped + file));
    const std::string maze = folder.write("mazes/hall.maze", hallMaze(hall.width));
    providerList().clear();
    mountFolder(folder.path().c_str());
    scriptedwalk::Walk walk = scriptedwalk::walk(maze, output, {{keyUp, hall.frames}, {0, 30}});
    providerList().clear();
    return walk;
}

TEST(CaneSides, InMonoTheLeftProbeIsAFifthLowerAndAsLoud) {
    for (const Hall& hall : halls) {
        for (SoundOutput output : {SoundOutput::mono, SoundOutput::panned}) {
            const bool mono = output == SoundOutput::mono;
            SCOPED_TRACE(std::string(hall.name) + (mono ? ", mono" : ", speakers"));
            resetSettings();
            ASSERT_TRUE(setSetting(Setting::output, mono ? "mono" : "speakers"));
            const scriptedwalk::Walk walk = walkHall(hall, output);
            const size_t length = static_cast<size_t>(hall.seconds * rate);
            Side sides[2];
            std::vector<double> pitches[2], levels[2];
            for (const Probe& probe : sideProbes(walk)) {
                // With speakers each side is louder in its own ear: both ears are measured.
                std::vector<double> heard = leftEar(walk.mix, probe.frame, length);
                if (!mono) {
                    for (size_t k = 0; k < heard.size(); ++k) heard[k] += walk.mix[2 * (probe.frame + k) + 1];
                }
                pitches[probe.left].push_back(peakFrequency(heard));
                levels[probe.left].push_back(rmsOf(heard));
            }
            for (int left = 0; left < 2; ++left) {
                sides[left] = Side{median(pitches[left]), median(levels[left]), static_cast<int>(pitches[left].size())};
                ASSERT_GE(sides[left].heard, 10) << (left ? "left" : "right");
                ASSERT_GT(sides[left].level, 1e-3) << (left ? "left" : "right") << " probes are heard";
            }
            const Side& right = sides[0];
            const Side& left = sides[1];
            std::printf("%s, %s: right %.0f Hz, left %.0f Hz (ratio %.3f); levels %.1f dB apart\n", hall.name,
                        mono ? "mono" : "speakers", right.pitch, left.pitch, right.pitch / left.pitch,
                        20 * std::log10(left.level / right.level));
            EXPECT_NEAR(right.pitch / left.pitch, mono ? 1.5 : 1.0, mono ? 0.03 : 0.005);
            EXPECT_NEAR(20 * std::log10(left.level / right.level), 0.0, 1.0);

            // In the corridor's last cells the wall ahead answers: with its own sound, the
            // right probe's pitch, not the left's.
            if (hall.width == 1 && mono) {
                std::vector<double> ahead;
                for (size_t at : aheadListens(walk)) {
                    const std::vector<double> heard = leftEar(walk.mix, at, length);
                    if (rmsOf(heard) > 0.3 * right.level) ahead.push_back(peakFrequency(heard));
                }
                ASSERT_GE(ahead.size(), 2u) << "the wall ahead is heard before it is reached";
                EXPECT_NEAR(median(ahead) / right.pitch, 1.0, 0.01);
            }
        }
    }
    resetSettings();
}

}  // namespace
