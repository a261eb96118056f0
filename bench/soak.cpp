// Soak: the real program on the shipped content for N minutes (default 10) under the
// current display, played with random keys as a player presses them: arrows held
// 50-800 ms, space, Z, B, R, W, P, the menu walked and mazes chosen one after another,
// never Esc. Prints crashes, hangs (the main thread makes no progress between two
// frames for over a second), resident memory at start, after one minute and at the
// end, with the medians of the second and of the last minute's readings, the median of
// every minute, the mazes walked and the growth within the longest stretch spent in one
// maze, and every console line that is not one of the game's normal ones.
//
// Growth is judged within one maze: a maze started later holds its own sounds and
// geometry (the shipped mazes differ by up to 6 MB in use), so the growth from the
// second to the last minute of the whole soak shows which mazes were chosen as much
// as what was kept.
//
//   tests/run_with_xvfb.sh build/bench_soak [MINUTES] [SEED]
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/game_process.h"
#include "support/paths.h"

namespace fs = std::filesystem;
using testsupport::Game;
using testsupport::TempDir;
using SoakClock = std::chrono::steady_clock;

namespace {

// A field of /proc/<pid>/status (for a thread: /proc/<pid>/task/<tid>/status), or -1.
long statusField(const std::string& file, const std::string& field) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

long residentKilobytes(pid_t pid) { return statusField("/proc/" + std::to_string(pid) + "/status", "VmRSS"); }

// Watches the program's main thread: each frame ends in a wait (or a buffer swap)
// that gives up the processor, so a main thread that has not once done so for more
// than a second is stuck inside one frame.
class HangWatch {
public:
    explicit HangWatch(pid_t pid)
        : file_("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status"),
          thread_([this] { watch(); }) {}
    ~HangWatch() {
        stop_ = true;
        thread_.join();
    }
    int hangs() const { return hangs_; }
    double longestGapSeconds() const { return longest_.load(); }

private:
    void watch() {
        long last = statusField(file_, "voluntary_ctxt_switches");
        auto lastChange = SoakClock::now();
        bool inHang = false;
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const long now = statusField(file_, "voluntary_ctxt_switches");
            if (now < 0) break;  // the program is gone
            const auto t = SoakClock::now();
            if (now != last) {
                last = now;
                lastChange = t;
                inHang = false;
                continue;
            }
            const double gap = std::chrono::duration<double>(t - lastChange).count();
            longest_ = std::max(longest_.load(), gap);
            if (gap > 1.0 && !inHang) {
                inHang = true;
                ++hangs_;
            }
        }
    }

    std::string file_;
    std::atomic<bool> stop_{false};
    std::atomic<int> hangs_{0};
    std::atomic<double> longest_{0};
    std::thread thread_;
};

// Lines of the shipped text files (maze descriptions span several lines, and the
// game prints a spoken message whole).
std::set<std::string> shippedTextLines(const std::string& base) {
    std::set<std::string> lines;
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".maze" && ext != ".txt") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.insert(line);
        }
    }
    return lines;
}

bool isNormalLine(const std::string& line, const std::set<std::string>& textLines) {
    static const char* const normal[] = {"speech event: ", "speaking ", "deleting ", "Build me a player!",
                                         "No Joystick Found.", "pos(", "Saved"};
    for (const char* start : normal)
        if (line.rfind(start, 0) == 0) return true;
    // ": " ends the speaking and deleting lines of a text that itself ends a line.
    if (line.empty() || line == ": " || textLines.count(line) > 0) return true;
    // The cane sweep answers "Yes" or "No" with no line end: its answer starts
    // whatever line comes next.
    for (const char* answer : {"Yes", "No"})
        if (line.rfind(answer, 0) == 0 && isNormalLine(line.substr(std::strlen(answer)), textLines)) return true;
    return false;
}

// The median of the readings taken from `from` to `to` seconds, or 0 without any.
double residentMedian(const std::vector<std::pair<double, long>>& samples, double from, double to) {
    std::vector<long> inside;
    for (const auto& sample : samples)
        if (sample.first >= from && sample.first < to && sample.second > 0) inside.push_back(sample.second);
    if (inside.empty()) return 0;
    std::sort(inside.begin(), inside.end());
    return inside[inside.size() / 2];
}

// The time from a maze's start to its exit found, the next maze's start or the end of
// the game process, in seconds into the soak.
struct MazeStretch {
    std::string maze;
    double from = 0, to = -1;  // `to` below 0: still being walked
};

// The last menu entry or message the game announced, from its console.
std::string lastSpoken(const std::string& console) {
    const size_t at = console.rfind("speech event: ");
    if (at == std::string::npos) return "";
    const size_t end = console.find('\n', at);
    return console.substr(at + 14, end == std::string::npos ? std::string::npos : end - at - 14);
}

// The maze whose start the console shows after `from`: the menu speaks the chosen
// entry's help, "loading maze named 4 Old mill".
std::string mazeChosen(const std::string& console, size_t from) {
    static const std::string announced = "speech event: loading maze named ";
    const size_t at = console.find(announced, from);
    if (at == std::string::npos) return "a maze";
    const size_t name = at + announced.size();
    return console.substr(name, console.find('\n', name) - name);
}

}  // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                   : static_cast<unsigned>(std::random_device{}());
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "run under a display: tests/run_with_xvfb.sh %s\n", argv[0]);
        return 2;
    }
    std::mt19937 random(seed);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    TempDir dir;
    fs::create_directory_symlink(testsupport::sourceDir() + "/base", dir.file("base"));
    const std::set<std::string> textLines = shippedTextLines(testsupport::sourceDir() + "/base");

    std::printf("soak: %.1f minutes, seed %u\n", minutes, seed);
    int crashes = 0, hangs = 0, mazesStarted = 0, actions = 0;
    std::string mazeStartTimes;  // seconds into the soak at which each maze started
    double longestGap = 0;
    long rssStart = -1, rssMinute = -1, rssEnd = -1;
    // Resident size at every action: a single reading may fall on a passing peak (a
    // message being spoken, a maze being built), so growth is judged on medians.
    std::vector<std::pair<double, long>> residentSamples;
    std::vector<MazeStretch> stretches;  // of the last game process, as the readings
    std::map<std::string, int> unexpected;
    const auto start = SoakClock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(SoakClock::now() - start).count(); };

    while (elapsed() < minutes * 60) {
        auto game = std::make_unique<Game>(dir);
        if (game->waitFor("speech event: Load Maze\n", 0, 60) == std::string::npos || !game->placeWindow()) {
            std::printf("the game did not come up:\n%s\n", game->console().c_str());
            ++crashes;
            break;
        }
        HangWatch watch(game->pid());
        residentSamples.clear();
        stretches.clear();
        size_t exitsSeen = 0;  // console position up to which exits have been looked for
        if (rssStart < 0) rssStart = residentKilobytes(game->pid());
        static const char* const taps[] = {"space", "z", "b", "r", "w", "p"};
        static const char* const arrows[] = {"Up", "Down", "Left", "Right"};
        while (elapsed() < minutes * 60 && !game->hasExited()) {
            if (rssMinute < 0 && elapsed() >= 60) rssMinute = residentKilobytes(game->pid());
            residentSamples.push_back({elapsed(), residentKilobytes(game->pid())});
            const std::string spoken = lastSpoken(game->console());
            const int pick = uniform(0, 99);
            // In the menu a player mostly goes for a maze: Right on "Load Maze" and on
            // a maze of the list ("1 First steps") more often than at random, so the
            // soak plays through several mazes.
            const bool mazeEntry = spoken.size() > 2 && std::isdigit(static_cast<unsigned char>(spoken[0])) &&
                                   spoken.find(' ') != std::string::npos;
            const bool towardAMaze = (spoken == "Load Maze" && pick < 60) || (mazeEntry && pick < 40);
            if (pick < 70 || towardAMaze) {
                const char* arrow = towardAMaze ? "Right" : arrows[uniform(0, 3)];
                // Never "Yes" in the quit menu: that is Esc by another name.
                if ((spoken == "Quit Korvath" || spoken == "Yes" || spoken == "Are you sure you want to quit") &&
                    std::string(arrow) == "Right")
                    arrow = "Left";
                const size_t before = game->console().size();
                game->hold(arrow, uniform(50, 800) / 1000.0);
                if (game->console().find("Build me a player!", before) != std::string::npos) {
                    ++mazesStarted;
                    mazeStartTimes += mazeStartTimes.empty() ? " (at " : ", ";
                    mazeStartTimes += std::to_string(static_cast<int>(elapsed())) + " s";
                    if (!stretches.empty() && stretches.back().to < 0) stretches.back().to = elapsed();
                    stretches.push_back({mazeChosen(game->console(), before), elapsed()});
                }
            } else {
                game->hold(taps[uniform(0, 5)], 0.06);
            }
            testsupport::pause(uniform(20, 300) / 1000.0);
            ++actions;
            const std::string console = game->console();
            if (console.find("speech event: You found the exit", exitsSeen) != std::string::npos &&
                !stretches.empty() && stretches.back().to < 0)
                stretches.back().to = elapsed();
            exitsSeen = console.size();
        }
        if (!stretches.empty() && stretches.back().to < 0) stretches.back().to = elapsed();
        hangs += watch.hangs();
        longestGap = std::max(longestGap, watch.longestGapSeconds());
        if (game->hasExited()) {
            ++crashes;
            std::printf("the game ended during the soak at %.0f s; last console lines:\n%s\n", elapsed(),
                        game->console().substr(game->console().size() > 2000 ? game->console().size() - 2000 : 0).c_str());
        } else {
            rssEnd = residentKilobytes(game->pid());
        }
        std::istringstream lines(game->console());
        std::string line;
        while (std::getline(lines, line))
            if (!isNormalLine(line, textLines)) ++unexpected[line];
    }

    std::printf("actions: %d, mazes started: %d%s\n", actions, mazesStarted,
                mazeStartTimes.empty() ? "" : (mazeStartTimes + ")").c_str());
    std::printf("crashes: %d\n", crashes);
    std::printf("hangs (main thread stuck over 1 s): %d, longest gap %.2f s\n", hangs, longestGap);
    std::printf("resident memory: start %.1f MB, after 1 min %.1f MB, end %.1f MB, growth after the first minute %.2f MB\n",
                rssStart / 1024.0, rssMinute / 1024.0, rssEnd / 1024.0,
                rssMinute > 0 && rssEnd > 0 ? (rssEnd - rssMinute) / 1024.0 : 0.0);
    // Medians of the second minute's and of the last minute's readings (of the last
    // game process, when the game had to be started again).
    const double total = elapsed();
    const double secondMinute = residentMedian(residentSamples, 60, 120) / 1024.0;
    const double lastMinute = residentMedian(residentSamples, total - 60, total) / 1024.0;
    std::printf("resident memory, medians: second minute %.1f MB, last minute %.1f MB, growth %.2f MB\n", secondMinute,
                lastMinute, lastMinute - secondMinute);
    // Each minute's median, a '*' after a minute in which a maze started; a minute
    // without readings (the end cut short, or before the game was started again) is
    // left out.
    std::printf("resident memory, median of each minute (MB):");
    for (double minute = 0; minute < total; minute += 60) {
        const double median = residentMedian(residentSamples, minute, minute + 60) / 1024.0;
        if (median == 0) continue;
        bool started = false;
        for (const MazeStretch& stretch : stretches)
            if (stretch.from >= minute && stretch.from < minute + 60) started = true;
        std::printf(" %.1f%s", median, started ? "*" : "");
    }
    std::printf("\n");
    std::printf("mazes walked:");
    for (const MazeStretch& stretch : stretches)
        std::printf("%s %s %.0f to %.0f s", &stretch == &stretches.front() ? "" : ",", stretch.maze.c_str(),
                    stretch.from, stretch.to);
    std::printf("\n");
    // Within one maze, as for the whole soak: the second minute's median against the
    // last minute's (the first holds the maze being built and its description spoken).
    const MazeStretch* longest = nullptr;
    for (const MazeStretch& stretch : stretches)
        if (longest == nullptr || stretch.to - stretch.from > longest->to - longest->from) longest = &stretch;
    if (longest == nullptr || longest->to - longest->from < 180) {
        std::printf("resident memory within one maze: no maze was walked for 3 minutes\n");
    } else {
        const double inSecond = residentMedian(residentSamples, longest->from + 60, longest->from + 120) / 1024.0;
        const double inLast = residentMedian(residentSamples, longest->to - 60, longest->to) / 1024.0;
        std::printf("resident memory within the longest stretch in one maze (%s, %.0f to %.0f s), medians: second "
                    "minute %.1f MB, last minute %.1f MB, growth %.2f MB\n",
                    longest->maze.c_str(), longest->from, longest->to, inSecond, inLast, inLast - inSecond);
    }
    std::printf("unexpected console lines: %zu distinct\n", unexpected.size());
    for (const auto& entry : unexpected) std::printf("  %dx %s\n", entry.second, entry.first.c_str());
    return crashes == 0 && hangs == 0 ? 0 : 1;
}
