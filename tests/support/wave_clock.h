#pragma once
// When each sample of OpenAL Soft's real-time wave writer sounded. The writer mixes in
// real time from the moment its device opens, so sample n sounds n / rate after that
// moment; the moment is found from the file's growth, watched every half millisecond
// (the earliest "time minus samples written" seen). A sample counts from when it was
// written, so a time can read up to one mixing period early.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class WaveClock {
public:
    using Clock = std::chrono::steady_clock;

    // Starts watching `wavePath` (which need not exist yet); times are in seconds since
    // `origin`.
    WaveClock(std::string wavePath, Clock::time_point origin);
    ~WaveClock();
    WaveClock(const WaveClock&) = delete;
    WaveClock& operator=(const WaveClock&) = delete;

    double now() const;  // seconds since the origin

    // Stops watching and reads the file's samples; false when there was no wave to read.
    bool finish();
    // After finish(): the first moment at or after `t` when the loudest channel reaches
    // `level` (full scale 1), or -1 when it never does.
    double firstAudibleAfter(double t, double level) const;
    // After finish(): when the file had grown to hold the first sample reaching `level`
    // among those written after `t` (as the watcher saw it, within half a millisecond):
    // the moment the sound reached the wave device. -1 when none does.
    double writtenAudibleAfter(double t, double level) const;
    // After finish(): the loudest sample between the moments `from` and `to` (0 when
    // none was written then).
    double loudestBetween(double from, double to) const;

private:
    std::string path_;
    Clock::time_point origin_;
    std::atomic<bool> watching_{true};
    std::atomic<long long> originNs_{0};
    std::thread watcher_;
    std::vector<std::pair<double, long>> growth_;  // when the file held how many frames
    std::vector<float> frames_;
    int rate_ = 0;
};

}  // namespace testsupport
