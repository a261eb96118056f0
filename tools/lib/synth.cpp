#include "synth.h"

#include <algorithm>
#include <cmath>

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * synthRate)); }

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

double rmsOf(const Signal& signal) {
    double sum = 0.0;
    for (double s : signal) sum += s * s;
    return signal.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(signal.size()));
}

void normalizeRms(Signal& signal, double rms) {
    const double current = rmsOf(signal);
    if (current <= 0.0) return;
    for (double& s : signal) s *= rms / current;
}

void normalizePeak(Signal& signal, double peak) {
    const double current = peakOf(signal);
    if (current <= 0.0) return;
    for (double& s : signal) s *= peak / current;
}

double erbWidth(double frequency) { return 24.7 * (4.37 * frequency / 1000.0 + 1.0); }

Band criticalBand(double frequency, double erbs) {
    const double half = 0.5 * erbs * erbWidth(frequency);
    return {frequency - half, frequency + half};
}

namespace {

Complex times(Complex a, Complex b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

std::vector<size_t> primeFactors(size_t n) {
    std::vector<size_t> factors;
    for (size_t p = 2; p * p <= n; ++p)
        while (n % p == 0) {
            factors.push_back(p);
            n /= p;
        }
    if (n > 1) factors.push_back(n);
    return factors;
}

// Decimation in time over the first factor, then the rest recursively. `roots` holds
// e^(-2 pi i j / N) for the full length N; a part of length n uses every (N / n)-th one.
void transformPart(const Complex* in, size_t stride, Complex* out, size_t n, const size_t* factor,
                   const std::vector<Complex>& roots, size_t rootStep) {
    if (n == 1) {
        out[0] = in[0];
        return;
    }
    const size_t p = *factor;
    const size_t m = n / p;
    for (size_t r = 0; r < p; ++r) transformPart(in + r * stride, stride * p, out + r * m, m, factor + 1, roots, rootStep * p);
    std::vector<Complex> column(p);
    for (size_t k = 0; k < m; ++k) {
        for (size_t r = 0; r < p; ++r) column[r] = out[r * m + k];
        for (size_t q = 0; q < p; ++q) {
            const size_t j = k + q * m;
            Complex sum{0.0, 0.0};
            for (size_t r = 0; r < p; ++r) {
                const Complex term = times(column[r], roots[(r * j % n) * rootStep]);
                sum.re += term.re;
                sum.im += term.im;
            }
            out[j] = sum;
        }
    }
}

std::vector<Complex> transform(const std::vector<Complex>& in) {
    const size_t n = in.size();
    std::vector<Complex> out(n);
    if (n == 0) return out;
    std::vector<Complex> roots(n);
    for (size_t j = 0; j < n; ++j) {
        const double angle = -2.0 * synthPi * static_cast<double>(j) / static_cast<double>(n);
        roots[j] = {std::cos(angle), std::sin(angle)};
    }
    const std::vector<size_t> factors = primeFactors(n);
    transformPart(in.data(), 1, out.data(), n, factors.data(), roots, 1);
    return out;
}

// The gain a gap leaves at `frequency`: none inside, a raised cosine on its shoulders.
double gapGain(const Band& gap, double frequency) {
    const double shoulder = (gap.high - gap.low) / 3.0;
    const double outside = std::max(gap.low - frequency, frequency - gap.high);
    if (outside <= 0.0) return 0.0;
    if (outside >= shoulder) return 1.0;
    return 0.5 - 0.5 * std::cos(synthPi * outside / shoulder);
}

double gapsGain(const std::vector<Band>& gaps, double frequency) {
    double gain = 1.0;
    for (const Band& gap : gaps) gain *= gapGain(gap, frequency);
    return gain;
}

}  // namespace

std::vector<Complex> fourierTransform(const Signal& signal) {
    std::vector<Complex> in(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) in[i] = {signal[i], 0.0};
    return transform(in);
}

Signal inverseFourierTransform(const std::vector<Complex>& spectrum) {
    // The inverse is the forward transform of the conjugate, conjugated and scaled.
    std::vector<Complex> conjugate(spectrum.size());
    for (size_t i = 0; i < spectrum.size(); ++i) conjugate[i] = {spectrum[i].re, -spectrum[i].im};
    const std::vector<Complex> back = transform(conjugate);
    Signal out(back.size());
    for (size_t i = 0; i < back.size(); ++i) out[i] = back[i].re / static_cast<double>(back.size());
    return out;
}

Signal withGaps(const Signal& period, const std::vector<Band>& gaps) {
    std::vector<Complex> spectrum = fourierTransform(period);
    const size_t n = spectrum.size();
    for (size_t k = 0; k <= n / 2; ++k) {
        const double frequency = static_cast<double>(k) * synthRate / static_cast<double>(n);
        const double gain = gapsGain(gaps, frequency);
        if (gain == 1.0) continue;
        // A real signal's spectrum is symmetric: bin k and bin n - k scale together.
        const size_t mirror = (n - k) % n;
        spectrum[k].re *= gain;
        spectrum[k].im *= gain;
        if (mirror != k) {
            spectrum[mirror].re *= gain;
            spectrum[mirror].im *= gain;
        }
    }
    return inverseFourierTransform(spectrum);
}

Signal oneShotWithGaps(const Signal& sound, const std::vector<Band>& gaps) {
    // Room for the filter to ring out after the sound, so the circular transforms never
    // wrap its tail onto the sound's start.
    size_t n = 1;
    while (n < sound.size() + static_cast<size_t>(samplesFor(0.2))) n *= 2;
    const double floorGain = 1e-5;  // -100 dB: below the 16-bit files' own noise
    // The minimum-phase response with the gaps' magnitude: the cepstrum of its log
    // magnitude, folded onto positive quefrencies.
    std::vector<Complex> logMagnitude(n);
    for (size_t k = 0; k < n; ++k) {
        const double frequency = static_cast<double>(std::min(k, n - k)) * synthRate / static_cast<double>(n);
        logMagnitude[k] = {std::log(std::max(floorGain, gapsGain(gaps, frequency))), 0.0};
    }
    const Signal cepstrum = inverseFourierTransform(logMagnitude);
    Signal folded(n, 0.0);
    folded[0] = cepstrum[0];
    for (size_t k = 1; k < n / 2; ++k) folded[k] = 2.0 * cepstrum[k];
    folded[n / 2] = cepstrum[n / 2];
    const std::vector<Complex> exponent = fourierTransform(folded);

    Signal padded(sound);
    padded.resize(n, 0.0);
    std::vector<Complex> spectrum = fourierTransform(padded);
    for (size_t k = 0; k < n; ++k) {
        const double magnitude = std::exp(exponent[k].re);
        const Complex response{magnitude * std::cos(exponent[k].im), magnitude * std::sin(exponent[k].im)};
        spectrum[k] = times(spectrum[k], response);
    }
    Signal out = inverseFourierTransform(spectrum);
    // Up to where it falls silent in a 16-bit file.
    size_t end = out.size();
    while (end > sound.size() && std::fabs(out[end - 1]) < 0.5 / 32768.0) --end;
    out.resize(end);
    return out;
}
