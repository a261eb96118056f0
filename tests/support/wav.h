#pragma once
// Mono 16-bit PCM WAV bytes with a canonical 44-byte header, for sound fixtures that
// tests and benchmarks write into their temporary folders.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

std::string monoWav16(int sampleRate, const std::vector<int16_t>& samples);

}  // namespace testsupport
