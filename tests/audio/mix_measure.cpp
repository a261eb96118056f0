#include "mix_measure.h"

#include <algorithm>
#include <cmath>

#include "support/paths.h"

namespace mixmeasure {

Levels levels(const std::vector<float>& mix, int from, int count) {
    const int frames = static_cast<int>(mix.size() / 2);
    const int end = count < 0 ? frames : std::min(frames, from + count);
    Levels result;
    double left = 0, right = 0;
    for (int f = from; f < end; ++f) {
        left += double(mix[2 * f]) * mix[2 * f];
        right += double(mix[2 * f + 1]) * mix[2 * f + 1];
        result.peak = std::max({result.peak, double(std::fabs(mix[2 * f])),
                                double(std::fabs(mix[2 * f + 1]))});
    }
    if (end > from) {
        result.left = std::sqrt(left / (end - from));
        result.right = std::sqrt(right / (end - from));
    }
    return result;
}

double difference(const std::vector<float>& a, const std::vector<float>& b) {
    const size_t n = std::min(a.size(), b.size());
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(a[i] - b[i]) * (a[i] - b[i]);
    return n ? std::sqrt(sum / n) : 0;
}

double rmsAbove(const std::vector<float>& mix, double cutoffHz, int sampleRate) {
    // Butterworth high-pass biquad (RBJ cookbook, Q = 1/sqrt(2)), run twice per channel.
    const double w = 2 * std::acos(-1.0) * cutoffHz / sampleRate;
    const double alpha = std::sin(w) / std::sqrt(2.0), c = std::cos(w), a0 = 1 + alpha;
    const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0;
    const double a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    double sum = 0;
    for (int channel = 0; channel < 2; ++channel) {
        double x1[2] = {0, 0}, x2[2] = {0, 0}, y1[2] = {0, 0}, y2[2] = {0, 0};
        for (size_t i = channel; i < mix.size(); i += 2) {
            double v = mix[i];
            for (int s = 0; s < 2; ++s) {
                const double y = b0 * v + b1 * x1[s] + b2 * x2[s] - a1 * y1[s] - a2 * y2[s];
                x2[s] = x1[s];
                x1[s] = v;
                y2[s] = y1[s];
                y1[s] = y;
                v = y;
            }
            sum += v * v;
        }
    }
    return mix.empty() ? 0 : std::sqrt(sum / mix.size());
}

double rms(const std::vector<float>& mix) {
    double sum = 0;
    for (float v : mix) sum += double(v) * v;
    return mix.empty() ? 0 : std::sqrt(sum / mix.size());
}

int firstSounding(const std::vector<float>& mix, float threshold) {
    for (size_t i = 0; i < mix.size(); ++i)
        if (std::fabs(mix[i]) > threshold) return static_cast<int>(i / 2);
    return -1;
}

int lastSounding(const std::vector<float>& mix, float threshold) {
    for (size_t i = mix.size(); i-- > 0;)
        if (std::fabs(mix[i]) > threshold) return static_cast<int>(i / 2);
    return -1;
}

double crossingsPerSecond(const std::vector<float>& mix, int channel, int sampleRate) {
    const int frames = static_cast<int>(mix.size() / 2);
    int crossings = 0;
    for (int f = 1; f < frames; ++f)
        if ((mix[2 * (f - 1) + channel] < 0) != (mix[2 * f + channel] < 0)) ++crossings;
    return frames > 1 ? crossings * double(sampleRate) / (frames - 1) : 0;
}

std::string fixtureFolder() {
    return testsupport::sourceDir() + "/tests/fixtures/audio";
}

}  // namespace mixmeasure
