#pragma once
// Drops the silence a synthesized utterance starts with, so that the first thing heard
// is its first sound. Samples quieter than the onset level count as silence; the last
// `margin` samples before the first louder one are kept, so the faint start of a
// consonant (the breath of an "h", the hiss before an "f") is never cut. From the first
// kept sample on, the utterance passes through unchanged, sample for sample.
#include <cstdint>
#include <vector>

class LeadingSilenceTrim {
public:
    // A sample is sound when its magnitude is at least `onsetLevel`.
    LeadingSilenceTrim(int onsetLevel, int margin);

    // A new utterance begins: its leading silence is dropped again.
    void restart();
    // Appends to `heard` what of the next `count` samples of the utterance is to be
    // played: nothing while it is still silent, then the kept margin and everything
    // after it.
    void pass(const int16_t* samples, int count, std::vector<int16_t>& heard);
    // True once this utterance's first sound has come.
    bool sounding() const { return sounding_; }

private:
    int onsetLevel_;
    int margin_;
    bool sounding_ = false;
    std::vector<int16_t> held_;  // the latest silent samples, at most `margin` of them
};

// The magnitude of a 16-bit sample at `dbfs` decibels below full scale, rounded up.
int sampleLevelAt(double dbfs);
