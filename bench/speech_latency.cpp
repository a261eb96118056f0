// Time from updateSpeech starting a message to its first audible sample (above
// -40 dBFS) through OpenAL's loopback device, for a text read by espeak-ng and for a
// recorded message. The loopback device is rendered in 1 ms slices held to real time,
// as a sound card with a 1 ms period would take them, so the figure counts synthesis,
// espeak-ng's leading silence and the hand-over to the stream, and not a card's buffer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "audio/loopback.h"
#include "common/console.h"
#include "speech/speech_queue.h"
#include "support/paths.h"
#include "support/wav.h"
#include "vfs/vfs.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr int rate = LoopbackAudio::sampleRate;
constexpr int slice = rate / 1000;  // 1 ms
constexpr float audible = 0.01f;    // -40 dBFS
constexpr int runs = 20;

// 0.3 s of a 440 Hz tone at half scale, 16-bit mono 22050 Hz, sounding from its first
// sample on.
std::string tone() {
    const int toneRate = 22050, count = toneRate * 3 / 10;
    std::vector<int16_t> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(16000 * std::sin(2 * M_PI * 440 * (i + 8) / toneRate));
    return testsupport::monoWav16(toneRate, samples);
}

// Milliseconds from updateSpeech to the first audible frame; -1 if none within 2 s.
double latency(LoopbackAudio& audio, const char* message) {
    {
        ConsoleCapture quiet;
        speak(message);
    }
    long frames = 0;
    Clock::time_point start;
    {
        ConsoleCapture quiet;
        start = Clock::now();
        updateSpeech();
    }
    double result = -1;
    while (frames < 2 * rate && result < 0) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(frames * 1000000LL / rate));
        std::vector<float> mix = audio.render(slice);
        for (int i = 0; i < 2 * slice; ++i) {
            if (std::fabs(mix[i]) > audible) {
                result = (frames + i / 2) * 1000.0 / rate;
                break;
            }
        }
        frames += slice;
    }
    ConsoleCapture quiet;
    clearSpeechQueue();
    audio.render(rate / 10);
    return result;
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    int missed = static_cast<int>(std::count(ms.begin(), ms.end(), -1.0));
    ms.erase(ms.begin(), ms.begin() + missed);
    if (ms.empty()) {
        std::printf("%-44s no audible sample in %d runs\n", what, runs);
        return;
    }
    std::printf("%-44s median %6.2f ms  min %6.2f  max %6.2f  (%d runs, %d silent)\n", what,
                ms[ms.size() / 2], ms.front(), ms.back(), runs, missed);
}

}  // namespace

int main() {
    testsupport::TempDir base;
    base.write("speech/You found the exit.wav", tone());
    mountFolder(base.path().c_str());

    LoopbackAudio audio(false);
    if (!audio.isOpen()) {
        std::printf("no loopback device\n");
        return 1;
    }
    createVoice();
    if (!speechQueue().installedVoice()) {
        std::printf("no espeak-ng voice\n");
        return 1;
    }
    const char* text = "Use up and down to list choices, and right to select";
    double first = latency(audio, text);  // the first text after createVoice

    std::vector<double> spoken, recorded;
    for (int i = 0; i < runs; ++i) {
        spoken.push_back(latency(audio, text));
        recorded.push_back(latency(audio, "You found the exit"));
    }
    std::printf("time from updateSpeech to the first sample above -40 dBFS (target for text: "
                "under 20 ms)\n");
    report("text (espeak-ng):", spoken);
    report("recorded message (speech\\...wav):", recorded);
    std::printf("%-44s %6.2f ms\n", "first text after createVoice:", first);
    releaseVoice();
    return 0;
}
