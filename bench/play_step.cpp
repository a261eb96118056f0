// Per-frame cost of the play step without drawing: the keyboard player's update (move
// step, footsteps), the cane sweep and the listener placement, on open mazes of
// growing size. The cost must not grow with the maze: every query looks at one cell.
// Sounds are the real ones from base/, played by the real backend on a loopback device
// (nothing is mixed: the device renders only on request). The sweep's console lines are
// captured while timing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "support/held_keys.h"
#include "audio/channel.h"
#include "audio/loopback.h"
#include "common/display_state.h"
#include "common/tuning.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "player/keyboard_player.h"
#include "support/paths.h"
#include "vfs/vfs.h"

namespace {

// An open square room of size x size cells with a wall border and the start in the middle.
std::string roomFile(int size) {
    std::string text = "VELDOV.2\n" + std::to_string(size) + " " + std::to_string(size) + "\n";
    for (int j = 0; j < size; ++j) {
        std::string row(size, ' ');
        if (j == 0 || j == size - 1) row.assign(size, 'X');
        row.front() = row.back() = 'X';
        if (j == size / 2) row[size / 2] = 'S';
        text += row + "\n";
    }
    text += "1.0\n0\n";  // no regions
    std::string regionRow = "0";
    for (int i = 1; i < size; ++i) regionRow += " 0";
    for (int j = 0; j < size; ++j) text += regionRow + "\n";
    text += "0\n";  // no sounds
    return text;
}

double nanosecondsPerFrame(int size, int frames) {
    testsupport::TempDir dir;
    std::string path = dir.write("room.maze", roomFile(size));
    ConsoleCapture quiet;
    Maze maze;
    loadMazeHostFile(maze, path.c_str());
    WalkerMemory walkerMemory;
    KeyboardPlayer player(&maze, walkerMemory, testsupport::walkingArrows());
    const float forward[3] = {0, 0, 1};
    const float up[3] = {0, 1, 0};
    const double dt = 1.0 / 60;
    // Walk back and forth past the start (and, in the small room, into its walls).
    const int keys[] = {keyRight, keyUp, keyLeft, keyDown};
    auto frame = [&](int n) {
        if (n % 120 == 0) {
            testsupport::testKeys().releaseAll();
            keyPressed(keys[(n / 120) % 4]);
        }
        player.update(dt);
        player.sweep(dt);
        Position at = player.getPosition();
        const float listener[3] = {static_cast<float>(at.x), static_cast<float>(at.y),
                                   static_cast<float>(at.z)};
        setListener(listener, nullptr, forward, up);
    };
    for (int n = 0; n < 600; ++n) frame(n);  // warm-up
    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < frames; ++n) frame(n);
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    testsupport::testKeys().releaseAll();
    return spent.count() / frames;
}

}  // namespace

int main() {
    drawingOff = true;
    mountFolder((testsupport::sourceDir() + "/base").c_str());
    LoopbackAudio audio(false);
    const int frames = 60000;
    std::printf("play step per frame (update, sweep, listener; no drawing), %d frames at 60 Hz\n",
                frames);
    for (int size : {10, 100, 1000}) {
        std::vector<double> runs;
        for (int r = 0; r < 3; ++r) runs.push_back(nanosecondsPerFrame(size, frames));
        std::sort(runs.begin(), runs.end());
        std::printf("  %4d x %-4d cells: best %.0f ns, median %.0f ns\n", size, size, runs[0],
                    runs[1]);
    }
    return 0;
}
