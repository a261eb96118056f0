#include "support/wave_clock.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "support/paths.h"

namespace testsupport {

namespace {

struct Wave {
    int rate = 0, channels = 0, bits = 0, format = 0;
    size_t dataAt = 0;
};

// The header as the wave writer leaves it while it writes (the data size not yet set).
bool readHeader(const std::string& bytes, Wave& wave) {
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at) | uint32_t(u16(at + 2)) << 16); };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = u32(at + 4);
        if (id == "fmt " && at + 24 <= bytes.size()) {
            wave.format = u16(at + 8);
            wave.channels = u16(at + 10);
            wave.rate = static_cast<int>(u32(at + 12));
            wave.bits = u16(at + 22);
            if (wave.format == 0xFFFE && at + 34 <= bytes.size()) wave.format = u16(at + 32);
        } else if (id == "data") {
            wave.dataAt = at + 8;
            return wave.rate > 0 && wave.channels > 0;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// The loudest channel of each frame, in -1..1.
std::vector<float> framesOf(const std::string& bytes, const Wave& wave) {
    std::vector<float> frames;
    const size_t sampleBytes = wave.bits / 8, frameBytes = sampleBytes * wave.channels;
    for (size_t at = wave.dataAt; at + frameBytes <= bytes.size(); at += frameBytes) {
        float loudest = 0;
        for (int c = 0; c < wave.channels; ++c) {
            const char* p = bytes.data() + at + c * sampleBytes;
            float v = 0;
            if (wave.bits == 16) {
                int16_t s;
                std::memcpy(&s, p, 2);
                v = s / 32768.0f;
            } else if (wave.bits == 32 && wave.format == 3) {
                std::memcpy(&v, p, 4);
            }
            loudest = std::max(loudest, std::fabs(v));
        }
        frames.push_back(loudest);
    }
    return frames;
}

}  // namespace

WaveClock::WaveClock(std::string wavePath, Clock::time_point origin) : path_(std::move(wavePath)), origin_(origin) {
    watcher_ = std::thread([this] {
        long long best = -1;
        long headerBytes = 0;
        int frameBytes = 0, rate = 0;
        while (watching_) {
            struct stat st;
            const double now = this->now();
            if (frameBytes == 0) {
                Wave wave;
                if (stat(path_.c_str(), &st) == 0 && st.st_size > 0 && readHeader(readFile(path_), wave)) {
                    headerBytes = static_cast<long>(wave.dataAt);
                    rate = wave.rate;
                    frameBytes = wave.channels * wave.bits / 8;
                }
            } else if (stat(path_.c_str(), &st) == 0) {
                const double frames = double(st.st_size - headerBytes) / frameBytes;
                if (growth_.empty() || growth_.back().second != static_cast<long>(frames))
                    growth_.push_back({now, static_cast<long>(frames)});
                const long long at = static_cast<long long>((now - frames / rate) * 1e9);
                if (best < 0 || at < best) originNs_ = best = at;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
}

WaveClock::~WaveClock() {
    watching_ = false;
    if (watcher_.joinable()) watcher_.join();
}

double WaveClock::now() const { return std::chrono::duration<double>(Clock::now() - origin_).count(); }

bool WaveClock::finish() {
    watching_ = false;
    if (watcher_.joinable()) watcher_.join();
    Wave wave;
    const std::string bytes = readFile(path_);
    if (!readHeader(bytes, wave) || originNs_ == 0) return false;
    frames_ = framesOf(bytes, wave);
    rate_ = wave.rate;
    return true;
}

double WaveClock::firstAudibleAfter(double t, double level) const {
    if (rate_ == 0) return -1;
    const double zero = originNs_ / 1e9;
    long n = std::max(0L, static_cast<long>((t - zero) * rate_));
    while (n < static_cast<long>(frames_.size()) && frames_[n] < level) ++n;
    return n < static_cast<long>(frames_.size()) ? zero + double(n) / rate_ : -1.0;
}

double WaveClock::writtenAudibleAfter(double t, double level) const {
    long n = 0;  // the frames written by `t`
    for (const auto& [when, frames] : growth_)
        if (when <= t) n = frames;
    while (n < static_cast<long>(frames_.size()) && frames_[n] < level) ++n;
    for (const auto& [when, frames] : growth_)
        if (frames > n) return when;
    return -1;
}

double WaveClock::loudestBetween(double from, double to) const {
    if (rate_ == 0) return 0;
    const double zero = originNs_ / 1e9;
    const long first = std::max(0L, static_cast<long>((from - zero) * rate_));
    const long last = std::min(static_cast<long>(frames_.size()), static_cast<long>((to - zero) * rate_));
    float loudest = 0;
    for (long n = first; n < last; ++n) loudest = std::max(loudest, frames_[n]);
    return loudest;
}

}  // namespace testsupport
