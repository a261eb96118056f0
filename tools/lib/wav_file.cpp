#include "wav_file.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "little_endian.h"

std::string encodeWav(const std::vector<double>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    putU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, 1);  // mono
    putU32(out, wavSampleRate);
    putU32(out, wavSampleRate * 2);
    putU16(out, 2);
    putU16(out, 16);
    out += "data";
    putU32(out, dataBytes);
    for (double s : samples) {
        double clipped = s > 1.0 ? 1.0 : (s < -1.0 ? -1.0 : s);
        long v = std::lround(clipped * 32767.0);
        putU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

bool writeWav(const std::string& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const std::string bytes = encodeWav(samples);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool decodeWav(const std::string& bytes, std::vector<double>& samples, int& sampleRate) {
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 ||
        bytes.compare(8, 8, "WAVEfmt ") != 0 || bytes.compare(36, 4, "data") != 0)
        return false;
    if (getU16(bytes, 20) != 1 || getU16(bytes, 22) != 1 || getU16(bytes, 34) != 16) return false;
    const uint32_t dataBytes = getU32(bytes, 40);
    if (44 + static_cast<size_t>(dataBytes) > bytes.size()) return false;
    sampleRate = static_cast<int>(getU32(bytes, 24));
    samples.clear();
    for (size_t at = 44; at + 1 < 44 + static_cast<size_t>(dataBytes); at += 2)
        samples.push_back(static_cast<int16_t>(getU16(bytes, at)) / 32767.0);
    return true;
}
