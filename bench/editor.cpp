// The maze editor's two figures:
// - key event to the first audible sample of its sound, on the real program (build/veldo
//   in a window of the X display: run it under tests/run_with_xvfb.sh) with keys sent as
//   X events through XTest and the sound captured by OpenAL Soft's real-time wave writer
//   with the project's scripts/alsoft.conf: the editor's cursor moved right and left on
//   open floor (its soft step), and beside it, in the same run, the walker in a maze of
//   the same floor stepping right and left (its footsteps);
// - saving a 41 by 41 maze: the checks before saving and the file written through a
//   temporary file, flushed and renamed, in a temporary folder.
// Medians and worst cases.
//
//   bench_editor [PRESSES] [SAVES]      (20 presses of each kind; 31 saves)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "maze/maze_checks.h"
#include "maze/maze_edit.h"
#include "maze/maze_writer.h"
#include "support/game_process.h"
#include "support/paths.h"
#include "support/wave_clock.h"
#include "vfs/vfs.h"

using Clock = std::chrono::steady_clock;
using testsupport::readFile;

namespace {

constexpr double audibleLevel = 0.00316;  // -50 dBFS

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

double worst(const std::vector<double>& v) { return v.empty() ? -1 : *std::max_element(v.begin(), v.end()); }

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Alternating right and left presses of `held` seconds, `gap` seconds apart; the times
// of the key events (seconds since the clock's origin).
std::vector<double> pressArrows(Display* display, const testsupport::WaveClock& clock, int presses, double held,
                                double gap) {
    std::vector<double> times;
    const KeyCode right = XKeysymToKeycode(display, XK_Right), left = XKeysymToKeycode(display, XK_Left);
    for (int i = 0; i < presses; ++i) {
        const KeyCode key = i % 2 == 0 ? right : left;
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XSync(display, False);  // the server has made the event and sent it on
        times.push_back(clock.now());
        sleepFor(held);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XSync(display, False);
        sleepFor(gap);
    }
    return times;
}

struct KeyFigures {
    std::vector<double> editor, walking;  // ms from the key event to the first audible sample
};

// A 9 by 3 hall of open floor, the start in its middle, no sounds: silence but for the
// walker's own.
const char* hallMaze = "VELDOV.2\n9 3\nXXXXXXXXX\nXE  S  EX\nXXXXXXXXX\n1.0\n1\n1 8421504 Hall\n"
                       "0 0 0 0 0 0 0 0 0\n0 1 1 1 1 1 1 1 0\n0 0 0 0 0 0 0 0 0\n0\nA hall.\n";

bool measureKeys(int presses, KeyFigures& figures) {
    testsupport::TempDir dir;
    const std::string base = testsupport::sourceDir() + "/base";
    dir.write("base/qfont.tga", readFile(base + "/qfont.tga"));
    for (const char* folder : {"editor", "player", "sounds", "rewards"})
        if (symlink((base + "/" + folder).c_str(), dir.file(std::string("base/") + folder).c_str()) != 0) return false;
    dir.write("base/mazes/Hall.maze", hallMaze);
    testsupport::GameLaunch launch;
    launch.soundConfig = readFile(testsupport::sourceDir() + "/scripts/alsoft.conf");
    launch.environment.push_back({"XDG_DATA_HOME", dir.file("data")});

    std::fflush(stdout);  // nothing buffered is written twice by the program's copy
    const Clock::time_point origin = Clock::now();
    testsupport::Game game(dir, launch);
    testsupport::WaveClock clock(game.wavePath(), origin);
    if (game.waitFor("speech event: Load Maze\n") == std::string::npos || !game.placeWindow()) return false;
    sleepFor(4);  // the greeting ends

    // The editor: "Make a Maze", "New maze", "7 by 7", "Open floor".
    size_t mark = game.console().size();
    for (const char* key : {"Down", "Right", "Right", "Right"}) game.menuKey(key);
    game.hold("Right", 0.05);
    if (game.waitFor("speech event: New maze, 7 by 7.\n", mark, 5) == std::string::npos) return false;
    sleepFor(8);  // the cursor's place is said to its end
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const std::vector<double> editorKeys = pressArrows(display, clock, presses, 0.05, 1.0);

    // The walker, from the start of the hall.
    mark = game.console().size();
    game.hold("Escape", 0.05);
    game.waitFor("speech event: Load Maze\n", mark, 5);
    sleepFor(0.6);
    game.menuKey("Right");
    game.hold("Right", 0.05);
    const bool walking = game.waitFor("speech event: A hall.\n", mark, 5) != std::string::npos;
    sleepFor(3);
    const std::vector<double> walkingKeys =
        walking ? pressArrows(display, clock, presses, 0.15, 1.5) : std::vector<double>();
    XCloseDisplay(display);
    game.quitFromMaze();
    game.waitExit(10);

    if (!clock.finish()) return false;
    // A press counts when the quarter second before it was silent, so that what is
    // heard after it is its own sound.
    auto heardAfter = [&](const std::vector<double>& keys, std::vector<double>& ms) {
        for (double key : keys) {
            const double heard = clock.writtenAudibleAfter(key, audibleLevel);
            if (heard >= 0 && clock.loudestBetween(key - 0.3, key - 0.05) < audibleLevel)
                ms.push_back(1000 * (heard - key));
        }
    };
    heardAfter(editorKeys, figures.editor);
    heardAfter(walkingKeys, figures.walking);
    return true;
}

// A 41 by 41 maze of solid rock with corridors dug along every other row and joined at
// alternate ends, a region every four rows, a sound every other corridor, the start at
// one end and the exit at the other, and a description: what a large edited maze holds.
std::unique_ptr<Maze> largeMaze() {
    MazeEditor edit(newMaze(41, true));
    for (int row = 1; row < 40; row += 2) {
        for (int column = 1; column < 40; ++column) edit.toggleWall(GridCell{column, row});
        if (row + 2 < 40) edit.toggleWall(GridCell{(row / 2) % 2 == 0 ? 39 : 1, row + 1});
    }
    for (int row = 1; row < 40; ++row)
        for (int column = 1; column < 40; ++column)
            if (edit.maze().cellAt(column, row)->traits().walkable)
                edit.nameRegion(GridCell{column, row}, "Band " + std::to_string(row / 4));
    for (int row = 1; row < 40; row += 4) edit.placeSound(GridCell{20, row}, "Water", "sounds\\water.wav", 200);
    edit.placeStart(GridCell{1, 1});
    edit.toggleExit(GridCell{39, 39});
    edit.describe("A long winding maze, corridor after corridor.\n");
    return copyMaze(edit.maze());
}

void measureSaves(int saves) {
    // The sounds' files are found as the game finds them.
    mountFolder((testsupport::sourceDir() + "/base").c_str());
    const std::unique_ptr<Maze> maze = largeMaze();
    testsupport::TempDir dir;
    const std::string path = dir.file("Large.maze");
    std::vector<double> checking, writing, total;
    size_t problems = 0, bytes = 0;
    for (int i = 0; i < saves; ++i) {
        const Clock::time_point t0 = Clock::now();
        problems = mazeProblems(*maze).size();
        const Clock::time_point t1 = Clock::now();
        const std::string text = writeMaze(*maze);
        if (!saveMazeText(text, path.c_str())) {
            std::printf("saving a 41 by 41 maze: the file could not be written\n");
            return;
        }
        const Clock::time_point t2 = Clock::now();
        bytes = text.size();
        checking.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        writing.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        total.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    std::printf("saving a 41 by 41 maze (%zu bytes, %zu problems found), %d saves (ms):\n", bytes, problems, saves);
    std::printf("  %-28s median %7.2f  worst %7.2f\n", "checks", median(checking), worst(checking));
    std::printf("  %-28s median %7.2f  worst %7.2f\n", "written, flushed, renamed", median(writing), worst(writing));
    std::printf("  %-28s median %7.2f  worst %7.2f   (goal: under 50)\n", "whole save", median(total), worst(total));
}

}  // namespace

int main(int argc, char** argv) {
    const int presses = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    const int saves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 31;
    measureSaves(saves);
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("key to sound: no display; run under tests/run_with_xvfb.sh\n");
        return 1;
    }
    KeyFigures figures;
    if (!measureKeys(presses, figures)) {
        std::printf("key to sound: no measurement (no window, or nothing captured)\n");
        return 1;
    }
    std::printf("key event to the wave device's writing the first sample above -50 dBFS (ms), %d presses each, right and left in turn:\n",
                presses);
    std::printf("  %-28s median %7.1f  worst %7.1f   (%zu counted)\n", "editor cursor (soft step)",
                median(figures.editor), worst(figures.editor), figures.editor.size());
    std::printf("  %-28s median %7.1f  worst %7.1f   (%zu counted)\n", "walking (footsteps)", median(figures.walking),
                worst(figures.walking), figures.walking.size());
    return 0;
}
