// Walking by ear: the automated walker of tests/acoustics/ear_walker.h (it hears only
// the rendered mix and the spoken words) walks the first four shipped mazes with each
// output (headphones, speakers, mono; or those named as arguments) and the settings of
// the environment (VELDO_PATHS, VELDO_LISTENER, VELDO_FOCUS), and prints, per maze and
// output, its game time to the exit against the time of a shortest way and the time it
// took to compute; then the game times side by side, and each output's against the
// headphones'. scripts/walk_by_ear_beside.sh runs it beside the build of another commit.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "acoustics/ear_walker.h"
#include "hearing/listening.h"
#include "common/display_state.h"
#include "common/settings.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using namespace earwalker;

namespace {

struct Output {
    const char* name;
    SoundOutput output;
};

const Output outputs[] = {
    {"headphones", SoundOutput::binaural},
    {"speakers", SoundOutput::panned},
    {"mono", SoundOutput::mono},
};

const char* const mazes[] = {"1_First_steps", "2_The_turn", "3_Garden_house", "4_Old_mill"};

}  // namespace

int main(int argc, char** argv) {
    drawingOff = true;
    std::vector<Output> chosen;
    for (int a = 1; a < argc; ++a)
        for (const Output& o : outputs)
            if (std::strcmp(argv[a], o.name) == 0) chosen.push_back(o);
    if (argc > 1 && chosen.size() != static_cast<size_t>(argc - 1)) {
        std::printf("usage: bench_walk_by_ear [headphones] [speakers] [mono]\n");
        return 2;
    }
    if (chosen.empty()) chosen.assign(std::begin(outputs), std::end(outputs));

    const std::string base = testsupport::sourceDir() + "/base";
    mountFolder(base.c_str());
    const std::vector<float> bell = readMono(base + "/sounds/bell.wav");
    const std::vector<float> smack = readMono(base + "/player/drip1.wav");
    if (bell.empty() || smack.empty()) {
        std::printf("walk by ear: the bell or the wall smack could not be read\n");
        return 1;
    }
    int reached = 0;
    std::vector<std::vector<double>> times(chosen.size());
    for (size_t o = 0; o < chosen.size(); ++o) {
        setSetting(Setting::output, outputSetting(chosen[o].output));
        std::printf("walk by ear, %s (loopback mix and spoken words only; paths %s, listener %s, "
                    "front focus %s)\n",
                    chosen[o].name, soundPathsEnabled() ? "on" : "off", listenerFacesWalker() ? "walker" : "north",
                    settingValue(Setting::focus).c_str());
        for (const char* name : mazes) {
            const std::string path = base + "/mazes/" + name + ".maze";
            const auto started = std::chrono::steady_clock::now();
            Walker walker(path, bell, smack, chosen[o].output);
            const bool found = walker.walk(900);
            const double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const double shortest = shortestSeconds(path);
            reached += found;
            times[o].push_back(found ? walker.seconds() : -1);
            std::printf("  %-16s %s after %6.1f s of game time (shortest way %5.1f s, %4.1fx); "
                        "%d cells walked, %d bumps; %.2f s to compute\n",
                        name, found ? "exit" : "NOT FOUND", walker.seconds(), shortest,
                        walker.seconds() / shortest, walker.cellsWalked(), walker.bumps(), cpu);
        }
    }

    std::printf("game time to the exit, side by side\n  %-16s", "maze");
    for (const Output& o : chosen) std::printf(" %12s", o.name);
    std::printf("\n");
    for (size_t m = 0; m < std::size(mazes); ++m) {
        std::printf("  %-16s", mazes[m]);
        for (size_t o = 0; o < chosen.size(); ++o) {
            if (times[o][m] < 0)
                std::printf(" %12s", "not found");
            else
                std::printf(" %10.1f s", times[o][m]);
        }
        std::printf("\n");
    }
    if (chosen.size() > 1 && chosen[0].output == SoundOutput::binaural) {
        for (size_t o = 1; o < chosen.size(); ++o) {
            double sum = 0, headphones = 0;
            for (size_t m = 0; m < std::size(mazes); ++m) {
                sum += times[o][m];
                headphones += times[0][m];
            }
            std::printf("  %s against headphones, the four mazes together: %.2fx\n", chosen[o].name,
                        sum / headphones);
        }
    }
    const int walks = static_cast<int>(chosen.size() * std::size(mazes));
    std::printf("  %d of %d exits reached\n", reached, walks);
    return reached == walks ? 0 : 1;
}
