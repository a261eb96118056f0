#pragma once
// Small building blocks for procedural sound: a seeded generator, biquad filters,
// and loop helpers. Everything is deterministic for a given seed, so a recipe
// renders the same samples on every run.
#include <cstdint>
#include <functional>
#include <vector>

#include "common/split_mix.h"

using Signal = std::vector<double>;

constexpr double synthRate = 44100.0;
constexpr double synthPi = 3.14159265358979323846;

int samplesFor(double seconds);

// Direct form I biquad with the usual audio-cookbook coefficient formulas.
class Biquad {
public:
    static Biquad lowPass(double frequency, double q);
    static Biquad highPass(double frequency, double q);
    static Biquad bandPass(double frequency, double q);  // 0 dB peak gain
    // Raw coefficients, normalised by a0.
    static Biquad fromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);
    double process(double x);
    // Takes over the memory of another filter (for coefficients that change over time).
    void adoptStateOf(const Biquad& other);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

Signal whiteNoise(int count, Random& random);
Signal filtered(const Signal& input, Biquad filter);
// Filters a signal that repeats with its own length: the filter runs over two
// periods and the second is kept, so the result joins itself without a click.
Signal filteredLoop(const Signal& period, Biquad filter);
// The same with a filter whose coefficients change along the period.
Signal filteredLoop(const Signal& period, const std::function<Biquad(int)>& filterAt,
                    int coefficientStep);

// Adds `event` into `loop` starting at `start`; samples past the end wrap to the
// front, so events near the end of a loop ring on into its beginning.
void addWrapped(Signal& loop, int start, const Signal& event, double gain = 1.0);
// Adds `event` at `start`, growing `target` if needed (for one-shot sounds).
void addAt(Signal& target, int start, const Signal& event, double gain = 1.0);

// A sine partial with an exponential decay (time constant `decay` seconds).
Signal decayingSine(double frequency, double decay, double seconds, double phase = 0.0);
// A noise burst with an exponential decay.
Signal noiseBurst(double decay, double seconds, Random& random);
// A span of frequencies, in Hz.
struct Band {
    double low;
    double high;
};
// The ear's equivalent rectangular bandwidth around `frequency` (Glasberg and Moore): the
// width of the band in which noise masks a tone there.
double erbWidth(double frequency);
// The band `erbs` equivalent rectangular bandwidths wide, centred on `frequency`.
Band criticalBand(double frequency, double erbs);

// Discrete Fourier transform of any length (split into its prime factors), and its
// inverse; the arithmetic is spelled out, so every compiler gives the same values.
struct Complex {
    double re;
    double im;
};
std::vector<Complex> fourierTransform(const Signal& signal);
Signal inverseFourierTransform(const std::vector<Complex>& spectrum);

// Removes `gaps` from a signal that repeats with its own length: over one period its
// spectrum is zero inside each gap and rises to full over a raised-cosine shoulder a
// third of the gap's width on either side. The result still joins itself seamlessly.
Signal withGaps(const Signal& period, const std::vector<Band>& gaps);
// The same gaps cut from a one-shot sound without anything sounding before its start: a
// minimum-phase filter (the gaps' response, -100 dB inside them), so what it adds to
// empty the bands around a sudden onset rings on after the onset, never ahead of it. The
// sound grows by that ringing, up to where it falls silent in a 16-bit file.
Signal oneShotWithGaps(const Signal& sound, const std::vector<Band>& gaps);

// Multiplies a short linear fade into the first and last `seconds`.
void fadeEdges(Signal& signal, double inSeconds, double outSeconds);
// Scales so the largest magnitude is `peak`.
void normalizePeak(Signal& signal, double peak);
double peakOf(const Signal& signal);
// Root mean square over the whole signal, and scaling to a given one.
double rmsOf(const Signal& signal);
void normalizeRms(Signal& signal, double rms);
