#pragma once
// Measuring rendered stereo mixes (interleaved left, right) in the audio tests and
// the audio benchmark.
#include <string>
#include <vector>

namespace mixmeasure {

struct Levels {
    double left = 0;   // root mean square
    double right = 0;
    double peak = 0;   // largest absolute sample, either channel
};

// Levels of frames [from, from + count) of a mix; count -1: to the end.
Levels levels(const std::vector<float>& mix, int from = 0, int count = -1);

// Root mean square of the sample-by-sample difference of two mixes of equal length.
double difference(const std::vector<float>& a, const std::vector<float>& b);
// Root mean square of both channels together.
double rms(const std::vector<float>& mix);

// Index of the first frame with a sample above threshold in either channel, -1 if none.
int firstSounding(const std::vector<float>& mix, float threshold = 1e-4f);
// Index of the last such frame, -1 if none.
int lastSounding(const std::vector<float>& mix, float threshold = 1e-4f);

// Zero crossings per second of one channel (0 left, 1 right) at sampleRate: twice the
// frequency of a pure tone.
double crossingsPerSecond(const std::vector<float>& mix, int channel, int sampleRate);

// Root mean square of both channels after a high-pass at cutoffHz (two second-order
// sections, 24 dB per octave): the energy above the cutoff.
double rmsAbove(const std::vector<float>& mix, double cutoffHz, int sampleRate);

// The folder of the audio fixtures.
std::string fixtureFolder();

}  // namespace mixmeasure
