// Time to make and start a random maze of each size, as a size's entry of "Random
// Maze" does when its key is pressed: the maze generated, loaded, its sounds, walker,
// view and listening built in the real window, its description queued; then from the
// speech queue's next update to the first audible sample of that description (above
// -40 dBFS) read by espeak-ng through OpenAL's loopback device, rendered in 1 ms slices
// held to real time. The sum is the time from the key to the first spoken word (goal
// for "huge": under 100 ms). Also the generator alone. Medians, best and worst.
//
//   bench_random_maze_start [RUNS]      (9 runs of each size; run it under
//                                        tests/run_with_xvfb.sh)
// The maze sounds are silent copies of the shipped ones, so that the first audible
// sample is the voice's; they are read and started as the real ones are.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game.h"
#include "app/game_choices.h"
#include "app/game_state.h"
#include "app/window_system.h"
#include "audio/loopback.h"
#include "common/console.h"
#include "gfx/viewport.h"
#include "maze/maze_generate.h"
#include "maze/maze_records.h"
#include "phrases/phrases.h"
#include "real_window.h"
#include "speech/speech_queue.h"
#include "support/paths.h"
#include "support/wav.h"
#include "vfs/vfs.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr int rate = LoopbackAudio::sampleRate;
constexpr int slice = rate / 1000;  // 1 ms
constexpr float audible = 0.01f;    // -40 dBFS

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds from updateSpeech to the first audible frame; -1 if none within 2 s.
double toFirstSample(LoopbackAudio& audio) {
    Clock::time_point start = Clock::now();
    updateSpeech();
    for (long frames = 0; frames < 2 * rate; frames += slice) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(frames * 1000000LL / rate));
        const std::vector<float> mix = audio.render(slice);
        for (int i = 0; i < 2 * slice; ++i)
            if (std::fabs(mix[i]) > audible) return (frames + i / 2) * 1000.0 / rate;
    }
    return -1;
}

struct Spread {
    double median = 0, best = 0, worst = 0;
};

Spread spread(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return {};
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// The shipped sounds' names, each a second of silence.
void silentSounds(testsupport::TempDir& dir) {
    const std::vector<int16_t> silence(22050, 0);
    const std::string wav = testsupport::monoWav16(22050, silence);
    for (const char* folder : {"sounds", "player"}) {
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::sourceDir() + "/base/" + folder))
            dir.write("base/" + std::string(folder) + "/" + entry.path().filename().string(), wav);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("no display: run under tests/run_with_xvfb.sh\n");
        return 1;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    testsupport::TempDir dir;
    silentSounds(dir);
    testsupport::ScopedChdir into(dir.path());
    mountFolder(".\\base");

    char program[] = "bench_random_maze_start";
    char* args[] = {program, nullptr};
    int count = 1;
    RealWindowSystem window;
    setWindowSystem(&window);
    initWindowSystem(&count, args);
    createGameWindow();
    gameState().viewport = std::make_unique<Viewport>();

    LoopbackAudio audio(false);
    if (!audio.isOpen()) {
        std::printf("no loopback device\n");
        return 1;
    }
    {
        ConsoleCapture quiet;
        createVoice();
    }
    if (!speechQueue().installedVoice()) {
        std::printf("no espeak-ng voice\n");
        return 1;
    }

    std::printf("random maze: generated, then started as its key starts it, to the first audible sample of\n"
                "its description (espeak-ng, loopback); %d runs of each size, numbers 1 to %d; ms\n", runs, runs);
    std::printf("%-8s %5s | %-22s | %-22s | %-22s | %-22s\n", "size", "side", "generate med (min-max)",
                "start med (min-max)", "to voice med (min-max)", "key to word med (min-max)");
    const RandomMazeWords words{quarterName, randomMazeDescription};
    for (int s = 0; s < randomMazeSizeCount; ++s) {
        const auto size = static_cast<RandomMazeSize>(s);
        std::vector<double> generated, started, voiced, total;
        for (int run = 1; run <= runs; ++run) {
            Clock::time_point start = Clock::now();
            const RandomMaze made = generateRandomMaze(size, static_cast<uint64_t>(run), words);
            generated.push_back(msSince(start));
            if (made.text.empty()) return 1;

            bool playing = false;
            double startMs = 0, voiceMs = -1;
            {
                ConsoleCapture quiet;
                start = Clock::now();
                playing = playRandomMaze(size, static_cast<uint64_t>(run));
                startMs = msSince(start);
                if (playing) voiceMs = toFirstSample(audio);
                clearSpeechQueue();
                releaseGame();
                gameState().enterMode(gmMenu);
                audio.render(rate / 10);
            }
            if (!playing) {
                std::printf("the %s maze number %d did not start\n", randomSizeKey(size), run);
                return 1;
            }
            started.push_back(startMs);
            if (voiceMs >= 0) {
                voiced.push_back(voiceMs);
                total.push_back(startMs + voiceMs);
            }
        }
        const Spread g = spread(generated), st = spread(started), v = spread(voiced), t = spread(total);
        std::printf("%-8s %5d | %6.2f (%6.2f-%6.2f) | %6.2f (%6.2f-%6.2f) | %6.2f (%6.2f-%6.2f) | "
                    "%6.2f (%6.2f-%6.2f)%s\n",
                    randomSizeKey(size), randomMazeSide(size), g.median, g.best, g.worst, st.median, st.best,
                    st.worst, v.median, v.best, v.worst, t.median, t.best, t.worst,
                    voiced.size() < generated.size() ? "  (some runs silent)" : "");
        std::fflush(stdout);
    }
    {
        ConsoleCapture quiet;
        releaseVoice();
    }
    return 0;
}
