#include "synth.h"

#include <cmath>

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * synthRate)); }

uint64_t Random::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double Random::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double Random::between(double low, double high) { return low + (high - low) * uniform(); }

Biquad Biquad::fromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = a1 / a0;
    f.a2_ = a2 / a0;
    return f;
}

Biquad Biquad::lowPass(double frequency, double q) {
    const double w = 2.0 * synthPi * frequency / synthRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double cw = std::cos(w);
    return fromCoefficients((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::highPass(double frequency, double q) {
    const double w = 2.0 * synthPi * frequency / synthRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double cw = std::cos(w);
    return fromCoefficients((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::bandPass(double frequency, double q) {
    const double w = 2.0 * synthPi * frequency / synthRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double cw = std::cos(w);
    return fromCoefficients(alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

void Biquad::adoptStateOf(const Biquad& other) {
    x1_ = other.x1_;
    x2_ = other.x2_;
    y1_ = other.y1_;
    y2_ = other.y2_;
}

double Biquad::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Signal whiteNoise(int count, Random& random) {
    Signal out(static_cast<size_t>(count));
    for (double& s : out) s = random.bipolar();
    return out;
}

Signal filtered(const Signal& input, Biquad filter) {
    Signal out(input.size());
    for (size_t i = 0; i < input.size(); ++i) out[i] = filter.process(input[i]);
    return out;
}

Signal filteredLoop(const Signal& period, Biquad filter) {
    for (double s : period) filter.process(s);
    return filtered(period, filter);
}

Signal filteredLoop(const Signal& period, const std::function<Biquad(int)>& filterAt,
                    int coefficientStep) {
    Signal out(period.size());
    Biquad state;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < period.size(); ++i) {
            if (i % static_cast<size_t>(coefficientStep) == 0) {
                // Keep the filter's memory while its coefficients move.
                Biquad next = filterAt(static_cast<int>(i));
                next.adoptStateOf(state);
                state = next;
            }
            out[i] = state.process(period[i]);
        }
    }
    return out;
}

void addWrapped(Signal& loop, int start, const Signal& event, double gain) {
    const size_t n = loop.size();
    if (n == 0) return;
    for (size_t i = 0; i < event.size(); ++i)
        loop[(static_cast<size_t>(start) + i) % n] += gain * event[i];
}

void addAt(Signal& target, int start, const Signal& event, double gain) {
    if (target.size() < static_cast<size_t>(start) + event.size())
        target.resize(static_cast<size_t>(start) + event.size(), 0.0);
    for (size_t i = 0; i < event.size(); ++i) target[static_cast<size_t>(start) + i] += gain * event[i];
}

Signal decayingSine(double frequency, double decay, double seconds, double phase) {
    Signal out(static_cast<size_t>(samplesFor(seconds)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / synthRate;
        out[i] = std::sin(2.0 * synthPi * frequency * t + phase) * std::exp(-t / decay);
    }
    return out;
}

Signal noiseBurst(double decay, double seconds, Random& random) {
    Signal out = whiteNoise(samplesFor(seconds), random);
    for (size_t i = 0; i < out.size(); ++i) out[i] *= std::exp(-static_cast<double>(i) / synthRate / decay);
    return out;
}

void fadeEdges(Signal& signal, double inSeconds, double outSeconds) {
    const size_t fadeIn = static_cast<size_t>(samplesFor(inSeconds));
    const size_t fadeOut = static_cast<size_t>(samplesFor(outSeconds));
    for (size_t i = 0; i < fadeIn && i < signal.size(); ++i)
        signal[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
    for (size_t i = 0; i < fadeOut && i < signal.size(); ++i)
        signal[signal.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
}

double peakOf(const Signal& signal) {
    double peak = 0.0;
    for (double s : signal) peak = std::max(peak, std::fabs(s));
    return peak;
}

void normalizePeak(Signal& signal, double peak) {
    const double current = peakOf(signal);
    if (current <= 0.0) return;
    for (double& s : signal) s *= peak / current;
}
