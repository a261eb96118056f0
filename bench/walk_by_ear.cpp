// Walking by ear: the automated walker of tests/acoustics/ear_walker.h (it hears only
// the rendered mix and the spoken words) walks the first four shipped mazes with the
// settings of the environment (VELDO_PATHS, VELDO_LISTENER) and prints, per maze, its
// game time to the exit against the time of a shortest way, and the time it took to
// compute. scripts/walk_by_ear_beside.sh runs it beside the build of another commit.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "acoustics/ear_walker.h"
#include "hearing/listening.h"
#include "common/display_state.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using namespace earwalker;

int main() {
    drawingOff = true;
    const std::string base = testsupport::sourceDir() + "/base";
    mountFolder(base.c_str());
    const std::vector<float> bell = readMono(base + "/sounds/bell.wav");
    const std::vector<float> smack = readMono(base + "/player/drip1.wav");
    if (bell.empty() || smack.empty()) {
        std::printf("walk by ear: the bell or the wall smack could not be read\n");
        return 1;
    }
    std::printf("walk by ear (loopback mix and spoken words only; paths %s, listener %s)\n",
                soundPathsEnabled() ? "on" : "off", listenerFacesWalker() ? "walker" : "north");
    int reached = 0;
    const char* mazes[] = {"1_First_steps", "2_The_turn", "3_Garden_house", "4_Old_mill"};
    for (const char* name : mazes) {
        const std::string path = base + "/mazes/" + name + ".maze";
        const auto started = std::chrono::steady_clock::now();
        Walker walker(path, bell, smack);
        const bool found = walker.walk(900);
        const double cpu =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double shortest = shortestSeconds(path);
        reached += found;
        std::printf("  %-16s %s after %6.1f s of game time (shortest way %5.1f s, %4.1fx); "
                    "%d cells walked, %d bumps; %.2f s to compute\n",
                    name, found ? "exit" : "NOT FOUND", walker.seconds(), shortest,
                    walker.seconds() / shortest, walker.cellsWalked(), walker.bumps(), cpu);
    }
    std::printf("  %d of 4 exits reached\n", reached);
    return reached == 4 ? 0 : 1;
}
