// Cost of hearing the maze's sounds along their ways: the load-time work (every sound's
// field of way lengths, bounded by its range) and the per-frame work (placing 100 sounds
// for a walking listener), in a 1000 x 1000 maze with 100 sounds, beside the maze's own
// load time. The sounds' channels are real playbacks on the OpenAL backend (a loopback
// device that mixes only on request), so the per-frame figure includes their calls.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "hearing/maze_sound_paths.h"
#include "hearing/maze_sounds.h"
#include "audio/loopback.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "support/big_maze.h"
#include "support/paths.h"
#include "vfs/vfs.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of this thread: a frame's own work, not the time other programs on a
// shared machine took from it.
double cpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    testsupport::TempDir dir;
    const std::string path = dir.write("big.maze", testsupport::bigMazeFile());

    // Load: the maze and its sounds (no sound device: nothing decoded), then the sounds'
    // ways.
    std::vector<double> mazeLoads, pathLoads, mazeCpu, pathCpu;
    for (int run = 0; run < 5; ++run) {
        ConsoleCapture quiet;
        auto start = Clock::now();
        double cpu = cpuMicroseconds();
        auto maze = mazeFromHostFile(path.c_str());
        const MazeSoundEntities sounds = makeSoundEntities(*maze, path.c_str());
        mazeLoads.push_back(millisecondsSince(start));
        mazeCpu.push_back((cpuMicroseconds() - cpu) / 1000);
        start = Clock::now();
        cpu = cpuMicroseconds();
        MazeSoundPaths paths(*maze, pathSoundsOf(sounds));
        pathLoads.push_back(millisecondsSince(start));
        pathCpu.push_back((cpuMicroseconds() - cpu) / 1000);
    }
    std::printf("sound paths: %d x %d cells, %d sounds at volume 128 (range %.0f cells of way)\n",
                testsupport::bigMazeSide, testsupport::bigMazeSide,
                testsupport::bigMazeSounds, audibleRange(128));
    std::printf("  load (5 runs, medians): maze %.1f ms + sound ways %.1f ms = %.1f ms "
                "(CPU time: %.1f + %.1f = %.1f ms)\n",
                median(mazeLoads), median(pathLoads), median(mazeLoads) + median(pathLoads),
                median(mazeCpu), median(pathCpu), median(mazeCpu) + median(pathCpu));

    // Frames: a listener walking east along an open row at 1.5 cells a second, past
    // the sounds, with the real backend.
    mountFolder((testsupport::sourceDir() + "/base").c_str());
    LoopbackAudio audio(false);
    std::unique_ptr<Maze> maze;
    MazeSoundEntities sounds;
    {
        ConsoleCapture quiet;
        maze = mazeFromHostFile(path.c_str());
        sounds = makeSoundEntities(*maze, path.c_str());
    }
    MazeSoundPaths paths(*maze, pathSoundsOf(sounds));
    const double dt = 1.0 / 60;
    const int frames = 6000;  // 100 s, 150 cells
    std::vector<double> runs, worst;
    for (int run = 0; run < 3; ++run) {
        std::vector<double> each;
        each.reserve(frames);
        for (int f = 0; f < frames; ++f) {
            const Position listener{2.5 + 1.5 * dt * f, 0.25, 3.5};
            const double start = cpuMicroseconds();
            paths.place(listener, dt);
            each.push_back(cpuMicroseconds() - start);
        }
        double total = 0;
        for (double us : each) total += us;
        runs.push_back(total / frames);
        std::sort(each.begin(), each.end());
        worst.push_back(each[frames * 999 / 1000]);
    }
    int heard = 0;
    for (size_t k = 0; k < paths.size(); ++k) heard += paths.heard(k).kind != HeardSound::outOfRange;
    std::printf("  per frame (thread CPU time), %d frames of a walk (3 runs, medians): mean %.1f us, "
                "99.9th percentile %.1f us; %d of %d sounds in range at the end\n",
                frames, median(runs), median(worst), heard, testsupport::bigMazeSounds);
    {
        ConsoleCapture quiet;
        maze.reset();
        sounds.clear();
    }
    return 0;
}
