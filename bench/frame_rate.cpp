// Frames per second while walking, picture on, in the real window (run it under Xvfb:
// tests/run_with_xvfb.sh build/bench_frame_rate), for generated mazes of 25, 101, 249
// and 1001 cells a side, with the view as it used to draw (one cube a wall) beside
// today's (merged faces, or the grid's images where a cell is smaller than a pixel).
// Each frame is the game's own: displayCallback, then idleCallback's pacing to about
// 60 frames a second. Prints medians: frames per second (each frame runs the game's own
// work), pictures per second (frames that drew and swapped; fewer only where a picture
// costs more than a frame) and the work of a frame that drew a picture.
//   bench_frame_rate [SECONDS [SIDE...]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/game_state.h"
#include "common/console.h"
#include "input/keys.h"
#include "app/window_system.h"
#include "common/tuning.h"
#include "cube_view.h"
#include "real_window.h"
#include "gfx/viewport.h"
#include "maze/maze.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using Clock = std::chrono::steady_clock;

namespace {

struct Figures {
    double framesPerSecond = 0;
    double picturesPerSecond = 0;
    double workMs = 0;  // displayCallback alone, frames with a picture
    int frames = 0;
};

// The real window, its swaps counted.
class CountingWindowSystem : public RealWindowSystem {
public:
    void swapBuffers() override {
        ++swaps;
        real().swapBuffers();
    }
    long swaps = 0;
};

CountingWindowSystem countingWindow;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Walks the keyboard walker for about `seconds`, turning every half second so that it
// keeps moving along the corridors (a walker against a wall would still be walking).
Figures walk(double seconds, int leastFrames) {
    const int turns[] = {keyCode(Key::right), keyCode(Key::down), keyCode(Key::left), keyCode(Key::up)};
    KeyTable& keys = gameState().keys;
    std::vector<double> intervals, work;
    const long swapsBefore = countingWindow.swaps;
    auto start = Clock::now(), last = start;
    int turn = 0;
    keys.keyEventDown(turns[0]);
    while (true) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed > seconds && static_cast<int>(work.size()) >= leastFrames) break;
        if (elapsed > 0.5 * (turn + 1)) {
            keys.keyEventUp(turns[turn % 4]);
            ++turn;
            keys.keyEventDown(turns[turn % 4]);
        }
        auto before = Clock::now();
        const long swaps = countingWindow.swaps;
        displayCallback();
        auto after = Clock::now();
        idleCallback();
        if (countingWindow.swaps > swaps) work.push_back(std::chrono::duration<double, std::milli>(after - before).count());
        auto now = Clock::now();
        intervals.push_back(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    keys.keyEventUp(turns[turn % 4]);
    Figures f;
    f.frames = static_cast<int>(intervals.size());
    f.framesPerSecond = 1.0 / median(intervals);
    f.picturesPerSecond = (countingWindow.swaps - swapsBefore) /
                          std::chrono::duration<double>(Clock::now() - start).count();
    f.workMs = median(work);
    return f;
}

Figures play(const std::string& name, bool cubes, double seconds) {
    ConsoleCapture quiet;
    startGame(name.c_str());
    if (cubes) {
        gameState().gameView.reset();
        gameState().gameView =
            std::make_unique<CubeMazeView>(gameState().gameMaze.get(), gameState().gamePlayer.get());
    }
    gameState().gameMode = gmPlaying;
    gameState().lastClock = shellClock().now();
    Figures f = walk(seconds, cubes ? 3 : 20);
    endGame();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("no display: run under tests/run_with_xvfb.sh\n");
        return 1;
    }
    // Arguments: seconds of walking in each maze (4), then the sides to try (all four).
    const double seconds = argc > 1 ? std::atof(argv[1]) : 4.0;
    std::vector<int> sides;
    for (int a = 2; a < argc; ++a) sides.push_back(std::atoi(argv[a]));
    if (sides.empty()) sides = {25, 101, 249, 1001};
    testsupport::TempDir dir;
    testsupport::ScopedChdir into(dir.path());
    for (int side : sides) {
        const std::string name = "maze" + std::to_string(side) + ".maze";
        const std::string command = testsupport::buildDir() + "/veldo-generate " + std::to_string(side) + " " +
                                    std::to_string(side) + " 7 " + dir.path() + "/base/mazes/" + name;
        dir.write("base/mazes/.keep", "");
        if (std::system(command.c_str()) != 0) {
            std::printf("veldo-generate failed: %s\n", command.c_str());
            return 1;
        }
    }

    // The game reads its mazes through the mounted folders: base, as the shell mounts it.
    mountFolder(".\\base");

    char program[] = "bench_frame_rate";
    char* args[] = {program, nullptr};
    int count = 1;
    setWindowSystem(&countingWindow);
    initWindowSystem(&count, args);
    createGameWindow();
    gameState().viewport = std::make_unique<Viewport>();
    gameState().viewport->setOrigin(0, 0);
    reshapeCallback(512, 512);

    std::printf("frames per second while walking (median), picture on, 512 x 512 window; paced to "
                "%d ms a frame like the game\n", framePeriodMs);
    std::printf("%-12s %10s %10s %13s %13s %14s %14s\n", "maze", "cubes fps", "today fps",
                "cubes pict/s", "today pict/s", "cubes pict ms", "today pict ms");
    for (int side : sides) {
        const std::string name = "maze" + std::to_string(side) + ".maze";
        Figures before = play(name, true, seconds);
        Figures after = play(name, false, seconds);
        std::printf("%4d x %-5d %10.1f %10.1f %13.1f %13.1f %14.2f %14.2f\n", side, side,
                    before.framesPerSecond, after.framesPerSecond, before.picturesPerSecond,
                    after.picturesPerSecond, before.workMs, after.workMs);
        std::fflush(stdout);
    }
    return 0;
}
