// The cane's tap has a signature no loop shares. A listener that picks taps out of what it
// hears the way a matched filter does (the tap's own waveform slid along the sound, the
// correlation normalised by both energies) finds no tap-like moment in any shipped loop,
// and still finds the real tap, played as the game plays it, over the footsteps. So does
// the left probe's tap of mono, a fifth lower.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/cues.h"
#include "common/tuning.h"
#include "lib/sound_assets.h"
#include "lib/synth.h"
#include "shipped_sounds.h"

namespace {

// Two sounds as the game plays them one cell away: the tap at its volume, a loop at full
// volume (the loudest any maze or the footsteps' ramp plays one).
const double tapGain = cueRow(Cue::tapSound).level / 255.0;

// A moment counts as tap-like when the correlation reaches this, and when the sound there
// is loud enough to pass for a tap (no more than 20 dB under the tap as played).
constexpr double tapLike = 0.3;
constexpr double quietestTapLikeDb = -20.0;

// The normalised correlation of `tap` with the loop `sound` starting at every sample (the
// loop wraps): at each start, the tap's share of that stretch, from -1 to 1. Stretches
// too faint to pass for a tap give 0.
std::vector<double> matchedFilter(const Signal& tap, const Signal& sound) {
    const size_t n = sound.size(), m = tap.size();
    Signal padded(n, 0.0);
    for (size_t i = 0; i < m && i < n; ++i) padded[i] = tap[i];
    // The correlation at every start at once: the sound's spectrum times the tap's conjugate.
    const std::vector<Complex> s = fourierTransform(sound), t = fourierTransform(padded);
    std::vector<Complex> product(n);
    for (size_t k = 0; k < n; ++k)
        product[k] = {s[k].re * t[k].re + s[k].im * t[k].im, s[k].im * t[k].re - s[k].re * t[k].im};
    const Signal correlation = inverseFourierTransform(product);
    double tapEnergy = 0;
    for (double v : tap) tapEnergy += v * v;
    const double faintest = tapEnergy * tapGain * tapGain * std::pow(10.0, quietestTapLikeDb / 10);
    double stretch = 0;  // energy of sound[start, start + m), wrapping
    for (size_t i = 0; i < m; ++i) stretch += sound[i % n] * sound[i % n];
    std::vector<double> out(n, 0.0);
    for (size_t start = 0; start < n; ++start) {
        if (stretch >= faintest) out[start] = correlation[start] / std::sqrt(tapEnergy * stretch);
        stretch += sound[(start + m) % n] * sound[(start + m) % n] - sound[start] * sound[start];
    }
    return out;
}

// Where tap-like moments fall: starts whose correlation reaches tapLike and is the
// highest within a tap's length on either side (the loop wraps), so a tap whose ring
// keeps correlating for a while after its best alignment counts once, there.
std::vector<size_t> tapLikeMoments(const std::vector<double>& match, size_t tapLength) {
    const size_t n = match.size();
    std::vector<size_t> moments;
    for (size_t start = 0; start < n; ++start) {
        if (match[start] < tapLike) continue;
        bool best = true;
        for (size_t d = 1; d <= tapLength && best; ++d)
            best = match[(start + d) % n] < match[start] && match[(start + n - d % n) % n] <= match[start];
        if (best) moments.push_back(start);
    }
    return moments;
}

double highest(const std::vector<double>& match) { return *std::max_element(match.begin(), match.end()); }

// The right probe's tap (every output) and the left probe's (mono).
const char* const taps[] = {"player/sweep_tap.wav", "player/sweep_tap_left.wav"};

TEST(TapLikeness, NoShippedLoopHasATapLikeMoment) {
    for (const char* tapFile : taps) {
        SCOPED_TRACE(tapFile);
        const Signal tap = shippedSound(tapFile);
        ASSERT_FALSE(tap.empty());
        int loops = 0;
        for (const SoundAsset& asset : soundAssets()) {
            if (!asset.loops) continue;
            ++loops;
            const std::vector<double> match = matchedFilter(tap, shippedSound(asset.path));
            const std::vector<size_t> moments = tapLikeMoments(match, tap.size());
            std::printf("%s in %-18s %zu tap-like moments, highest correlation %.3f\n", tapFile, asset.path.c_str(),
                        moments.size(), highest(match));
            EXPECT_TRUE(moments.empty()) << asset.path << ": " << moments.size() << " tap-like moments, the first at "
                                         << (moments.empty() ? 0.0 : moments.front() / synthRate) << " s";
        }
        EXPECT_GE(loops, 7);
    }
}

// The measure itself: the tap as played, dropped into the footsteps at full level between
// two footfalls, is found there and nowhere else; a loop that taps four times a second is
// found tap-like four times.
TEST(TapLikeness, TheMeasureFindsTheTapOverTheFootstepsAndInALoopOfTaps) {
    const Signal footsteps = shippedSound("sounds/step2.wav");
    ASSERT_FALSE(footsteps.empty());
    for (const char* tapFile : taps) {
        SCOPED_TRACE(tapFile);
        const Signal tap = shippedSound(tapFile);
        ASSERT_FALSE(tap.empty());
        for (double at : {0.3, 0.8}) {
            SCOPED_TRACE(at);
            Signal mixed(footsteps);
            addWrapped(mixed, samplesFor(at), tap, tapGain);
            const std::vector<size_t> moments = tapLikeMoments(matchedFilter(tap, mixed), tap.size());
            ASSERT_EQ(moments.size(), 1u);
            EXPECT_NEAR(static_cast<double>(moments.front()), samplesFor(at), 2.0);
        }

        Signal tapping(static_cast<size_t>(samplesFor(1.0)), 0.0);
        for (int k = 0; k < 4; ++k) addWrapped(tapping, samplesFor(0.25 * k), tap, 0.5);
        EXPECT_EQ(tapLikeMoments(matchedFilter(tap, tapping), tap.size()).size(), 4u);
    }
    // The two taps are not taken for each other.
    const Signal right = shippedSound(taps[0]), left = shippedSound(taps[1]);
    Signal both(static_cast<size_t>(samplesFor(1.0)), 0.0);
    addWrapped(both, samplesFor(0.5), left, 0.5);
    EXPECT_LT(highest(matchedFilter(right, both)), tapLike);
}

}  // namespace
