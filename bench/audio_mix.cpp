// Sound mixing cost and start latency, measured on OpenAL's loopback device with the
// game's own sound layer:
//  - CPU time to mix one second with 32 looping 3D sources around the listener, HRTF on
//    (and off, for comparison), as a fraction of real time on one core;
//  - time from Channel::play to the first non-silent rendered sample, rendering in
//    mixing periods of 10 ms as the device does;
//  - the same on OpenAL's wave-file device, which mixes in real time as a sound card
//    does: it mixes frame F once the wall clock has passed F + one mixing period since
//    the device started, so play-to-mix time is (F + period) / rate - (play time).
#include <AL/alc.h>
#include <sndfile.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "audio/channel.h"
#include "audio/loopback.h"
#include "audio/sound_entity.h"
#include "common/console.h"
#include "common/tuning.h"
#include "support/paths.h"
#include "vfs/vfs.h"

namespace {

constexpr int rate = LoopbackAudio::sampleRate;
constexpr int period = rate / soundMixRefreshHz;  // frames per mixing period

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

void placeListener() {
    const float position[3] = {8.5f, 0.25f, 8.5f};
    const float forward[3] = {0, 0, 1};
    const float up[3] = {0, 1, 0};
    setListener(position, nullptr, forward, up);
}

// OpenAL mixes on the calling thread with the loopback device, so the thread's CPU
// time is the mixing cost.
double mixCost(bool hrtf, int sources, int seconds) {
    LoopbackAudio audio(hrtf);
    if (!audio.isOpen()) return -1;
    placeListener();
    std::vector<std::unique_ptr<SoundEntity>> entities;
    for (int i = 0; i < sources; ++i) {
        const double angle = 2 * M_PI * i / sources;
        const double distance = 1 + i % 6;
        entities.push_back(std::make_unique<SoundEntity>(
            1, 0, float(8.5 + distance * std::cos(angle)), 0.25f,
            float(8.5 + distance * std::sin(angle)), 0, "bench", 200, 0, 0, "noise.wav"));
    }
    audio.render(rate / 10);  // warm up
    const double start = threadCpuSeconds();
    for (int p = 0; p < seconds * soundMixRefreshHz; ++p) audio.render(period);
    const double cost = (threadCpuSeconds() - start) / seconds;
    ConsoleCapture quiet;  // the destructors' lines
    entities.clear();
    return cost;
}

int firstSounding(const std::vector<float>& mix) {
    for (size_t i = 0; i < mix.size(); ++i)
        if (std::fabs(mix[i]) > 1e-4f) return static_cast<int>(i / 2);
    return -1;
}

// Frames from the play call to the first non-silent frame, the call made at a varying
// point between two mixing periods.
std::vector<int> startLatencies(int trials) {
    LoopbackAudio audio(true);
    std::vector<int> frames;
    if (!audio.isOpen()) return frames;
    placeListener();
    ConsoleCapture quiet;  // the destructors' lines
    SoundEntity smack("bench smack", "noise.wav");
    smack.channel->setLoop(false);
    for (int t = 0; t < trials; ++t) {
        smack.channel->stop();
        audio.render(period * (1 + t % 3));
        smack.channel->play();
        smack.channel->setVolume(192);
        int waited = 0;
        for (int p = 0; p < 20; ++p) {
            const int at = firstSounding(audio.render(period));
            if (at >= 0) {
                waited += at;
                break;
            }
            waited += period;
        }
        frames.push_back(waited);
    }
    return frames;
}

const char* waveFile = "/tmp/veldo_bench_audio.wav";
const char* waveConf = "/tmp/veldo_bench_audio.conf";

// Milliseconds from each play call to the mix that carries its first sound, on the
// wave device (started just before initAudio returned).
std::vector<double> waveDeviceLatencies(int plays) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> playedAt;  // seconds since the device started
    setSoundLibrary(nullptr);
    const Clock::time_point before = Clock::now();
    initAudio();
    const Clock::time_point started = Clock::now();
    std::vector<double> result;
    ALCint refresh = 0;
    if (ALCcontext* context = alcGetCurrentContext())
        alcGetIntegerv(alcGetContextsDevice(context), ALC_REFRESH, 1, &refresh);
    if (refresh <= 0) return result;
    {
        ConsoleCapture quiet;
        std::unique_ptr<Channel> noise(loadSpeechSound("noise.wav"));
        if (!noise) return result;
        for (int i = 0; i < plays; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150 + 7 * i));
            playedAt.push_back(std::chrono::duration<double>(Clock::now() - started).count());
            noise->play();
            noise->setVolume(255);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            noise->stop();
        }
        noise.reset();
    }
    closeAudio();
    const double initTime = std::chrono::duration<double>(started - before).count();

    SF_INFO info{};
    SNDFILE* file = sf_open(waveFile, SFM_READ, &info);
    if (!file) return result;
    std::vector<float> mix(static_cast<size_t>(info.frames) * info.channels);
    sf_readf_float(file, mix.data(), info.frames);
    sf_close(file);
    size_t frame = 0;
    for (double at : playedAt) {
        // The first sound at or after the play call (the device may run a little ahead).
        size_t from = static_cast<size_t>(std::max(0.0, at - 0.05) * info.samplerate);
        frame = std::max(frame, from);
        while (frame * info.channels < mix.size() && std::fabs(mix[frame * info.channels]) < 1e-4f)
            ++frame;
        if (frame * info.channels >= mix.size()) break;
        result.push_back(1000.0 * ((double(frame) + info.samplerate / refresh) / info.samplerate - at));
        frame += info.samplerate / 20;  // past this burst's start
    }
    std::printf("wave device: mixing period %d frames (%.1f ms, %d Hz; %d asked for), start-up "
                "%.1f ms (the figures below are exact to that)\n",
                info.samplerate / refresh, 1000.0 / refresh, refresh, soundMixRefreshHz,
                1000 * initTime);
    return result;
}

}  // namespace

int main() {
    // OpenAL reads its driver settings once, at its first call: the wave-file device for
    // the real-time part (the loopback device needs no driver).
    std::ofstream(waveConf) << "[wave]\nfile=" << waveFile << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", waveConf, 1);
    providerList().clear();
    mountFolder((testsupport::sourceDir() + "/tests/fixtures/audio").c_str());
    const int seconds = 5;
    const double withHrtf = mixCost(true, 32, seconds);
    const double withoutHrtf = mixCost(false, 32, seconds);
    if (withHrtf < 0 || withoutHrtf < 0) {
        std::printf("no loopback device\n");
        return 1;
    }
    std::printf("mix 1 s, 32 looping 3D sources, HRTF on : %.4f s CPU = %.2f%% of real time\n",
                withHrtf, 100 * withHrtf);
    std::printf("mix 1 s, 32 looping 3D sources, HRTF off: %.4f s CPU = %.2f%% of real time\n",
                withoutHrtf, 100 * withoutHrtf);

    auto latencies = startLatencies(60);
    std::sort(latencies.begin(), latencies.end());
    std::printf("Channel::play to first non-silent sample (loopback, %d-frame periods): "
                "median %.2f ms, worst %.2f ms over %zu plays\n",
                period, 1000.0 * latencies[latencies.size() / 2] / rate,
                1000.0 * latencies.back() / rate, latencies.size());

    auto wave = waveDeviceLatencies(12);
    std::remove(waveFile);
    std::remove(waveConf);
    if (wave.empty()) {
        std::printf("wave device: no measurement\n");
        return 0;
    }
    std::sort(wave.begin(), wave.end());
    std::printf("Channel::play to the mix carrying its first sound, real-time wave device: "
                "median %.1f ms, range %.1f to %.1f ms over %zu plays (a sound card adds its "
                "output buffer)\n",
                wave[wave.size() / 2], wave.front(), wave.back(), wave.size());
    return 0;
}
