// The generator's spectral tools: a Fourier transform of any length that agrees with the
// definition, and gaps cut into a loop's or a one-shot sound's spectrum exactly where
// they are asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lib/synth.h"

namespace {

std::vector<Complex> directTransform(const Signal& x) {
    const size_t n = x.size();
    std::vector<Complex> out(n, Complex{0.0, 0.0});
    for (size_t k = 0; k < n; ++k)
        for (size_t t = 0; t < n; ++t) {
            const double angle = -2.0 * synthPi * static_cast<double>(k * t % n) / static_cast<double>(n);
            out[k].re += x[t] * std::cos(angle);
            out[k].im += x[t] * std::sin(angle);
        }
    return out;
}

// Amplitude of the component at `frequency` in a signal that holds whole cycles of it.
double amplitudeAt(const Signal& s, double frequency) {
    double re = 0, im = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double angle = 2.0 * synthPi * frequency * static_cast<double>(i) / synthRate;
        re += s[i] * std::cos(angle);
        im += s[i] * std::sin(angle);
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(s.size());
}

TEST(FourierTransform, AgreesWithTheDefinitionForLengthsOfEveryShape) {
    // Powers of two, the loops' factors 2, 3, 5 and 7, a prime, and the trivial lengths.
    for (size_t n : {1u, 2u, 16u, 12u, 105u, 101u, 441u, 2310u}) {
        Random random(n);
        const Signal x = whiteNoise(static_cast<int>(n), random);
        const std::vector<Complex> fast = fourierTransform(x);
        const std::vector<Complex> slow = directTransform(x);
        ASSERT_EQ(fast.size(), n);
        double worst = 0;
        for (size_t k = 0; k < n; ++k) worst = std::max(worst, std::hypot(fast[k].re - slow[k].re, fast[k].im - slow[k].im));
        EXPECT_LT(worst, 1e-9 * static_cast<double>(n)) << "length " << n;
        const Signal back = inverseFourierTransform(fast);
        ASSERT_EQ(back.size(), n);
        for (size_t i = 0; i < n; ++i) ASSERT_NEAR(back[i], x[i], 1e-12) << "length " << n << " sample " << i;
    }
}

TEST(SpectralGaps, RemoveTonesInsideAndKeepTonesOutside) {
    // One second of four tones, each whole cycles in the period; a gap from 600 to 720 Hz
    // has shoulders 40 Hz wide on either side.
    const Band gap{600.0, 720.0};
    struct Tone {
        double frequency;
        double gainLeft;
    };
    const Tone tones[] = {
        {660, 0.0},   // in the middle of the gap
        {600, 0.0},   // on its edge
        {740, 0.5},   // half way up the upper shoulder
        {1500, 1.0},  // well away
        {540, 1.0},   // below the lower shoulder
    };
    Signal period(44100, 0.0);
    for (const Tone& tone : tones)
        for (size_t i = 0; i < period.size(); ++i) period[i] += 0.1 * std::sin(2.0 * synthPi * tone.frequency * static_cast<double>(i) / synthRate + 0.3);
    const Signal out = withGaps(period, {gap});
    ASSERT_EQ(out.size(), period.size());
    for (const Tone& tone : tones) EXPECT_NEAR(amplitudeAt(out, tone.frequency), 0.1 * tone.gainLeft, 1e-9) << tone.frequency << " Hz";
}

TEST(SpectralGaps, LeaveNoiseEmptyInTheGapAndUntouchedElsewhere) {
    Random random(7);
    const Signal noise = whiteNoise(8820, random);  // 0.2 s: bins 5 Hz apart
    const Band gaps[] = {criticalBand(660, 1.0), criticalBand(2350, 1.0)};
    const Signal out = withGaps(noise, {gaps[0], gaps[1]});
    const std::vector<Complex> before = fourierTransform(noise);
    const std::vector<Complex> after = fourierTransform(out);
    for (size_t k = 0; k <= noise.size() / 2; ++k) {
        const double frequency = static_cast<double>(k) * synthRate / static_cast<double>(noise.size());
        const double was = std::hypot(before[k].re, before[k].im);
        const double is = std::hypot(after[k].re, after[k].im);
        bool inside = false, near = false;
        for (const Band& gap : gaps) {
            inside = inside || (frequency >= gap.low && frequency <= gap.high);
            const double shoulder = (gap.high - gap.low) / 3.0;
            near = near || (frequency > gap.low - shoulder && frequency < gap.high + shoulder);
        }
        if (inside)
            EXPECT_LT(is, 1e-9) << frequency << " Hz";
        else if (!near)
            EXPECT_NEAR(is, was, 1e-9 * was + 1e-9) << frequency << " Hz";
        else
            EXPECT_LE(is, was + 1e-9) << frequency << " Hz";
    }
}

TEST(SpectralGaps, CriticalBandsWidenWithFrequency) {
    // The ear's bands: about 79 Hz wide at 500 Hz, 133 Hz at 1 kHz, 457 Hz at 4 kHz.
    EXPECT_NEAR(erbWidth(500), 78.7, 0.1);
    EXPECT_NEAR(erbWidth(1000), 132.6, 0.1);
    EXPECT_NEAR(erbWidth(4000), 456.5, 0.1);
    const Band band = criticalBand(1000, 2.0);
    EXPECT_NEAR(band.low, 1000 - 132.6, 0.1);
    EXPECT_NEAR(band.high, 1000 + 132.6, 0.1);
}

}  // namespace

// A one-shot sound loses the gaps' bands (over its whole ringing) without anything
// sounding before its start, and keeps every other band as it was.
TEST(OneShotGaps, EmptyTheBandsAndAddNothingAheadOfTheOnset) {
    const int onset = samplesFor(0.05);
    Signal sound(static_cast<size_t>(samplesFor(0.3)), 0.0);
    Random random(11);
    addAt(sound, onset, noiseBurst(0.004, 0.05, random), 0.8);  // a click spreads over every band
    addAt(sound, onset, decayingSine(660, 0.05, 0.2), 0.5);     // a tone inside the gap
    addAt(sound, onset, decayingSine(2000, 0.05, 0.2), 0.5);    // and one well away from it
    const Band gap = criticalBand(660, 1.1);
    const Signal out = oneShotWithGaps(sound, {gap});
    ASSERT_GE(out.size(), sound.size());
    // (withGaps, symmetric in time, would ring up to 0.23 from about 37 ms before it.)
    for (int i = 0; i < onset; ++i) ASSERT_LT(std::fabs(out[static_cast<size_t>(i)]), 1e-5) << "sample " << i;

    // Both over one second, bins 1 Hz apart.
    Signal before(sound), after(out);
    before.resize(44100, 0.0);
    after.resize(44100, 0.0);
    const std::vector<Complex> was = fourierTransform(before), is = fourierTransform(after);
    const double shoulder = (gap.high - gap.low) / 3.0;
    double inGapBefore = 0, inGapAfter = 0;
    for (size_t k = 1; k < 10000; ++k) {
        const double f = static_cast<double>(k);
        const double a = std::hypot(was[k].re, was[k].im), b = std::hypot(is[k].re, is[k].im);
        if (f >= gap.low && f <= gap.high) {
            inGapBefore += a * a;
            inGapAfter += b * b;
        } else if (f < gap.low - 2 * shoulder || f > gap.high + 2 * shoulder) {
            EXPECT_NEAR(b, a, 0.01 * a + 1e-6) << f << " Hz";
        }
    }
    EXPECT_LT(10 * std::log10(inGapAfter / inGapBefore), -80.0);
}
