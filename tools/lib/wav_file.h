#pragma once
// Mono 16-bit PCM WAV files: the format every shipped sound uses.
#include <string>
#include <vector>

constexpr int wavSampleRate = 44100;

// Converts samples in -1..1 (clipped) to 16-bit PCM and writes a canonical 44-byte
// header WAV. Rounding is fixed so the same samples always give the same bytes.
std::string encodeWav(const std::vector<double>& samples);
bool writeWav(const std::string& path, const std::vector<double>& samples);

// Reads back a file written by encodeWav (mono 16-bit PCM with a 44-byte header).
// Returns false for anything else.
bool decodeWav(const std::string& bytes, std::vector<double>& samples, int& sampleRate);
