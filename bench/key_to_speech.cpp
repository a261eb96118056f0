// Key event to the first audible sample of the spoken answer, on the real program:
// build/veldo in a window of the X display (run it under tests/run_with_xvfb.sh), keys
// sent as X events through the XTest extension (the key's time is taken when the X
// server has made the event, so no helper process's start-up is counted either way),
// the sound captured by OpenAL Soft's real-time wave
// writer with the project's scripts/alsoft.conf (timed by support/wave_clock.h). The menu is walked so the answers
// alternate between one that starts with a vowel ("End of List") and one that starts
// with a stop consonant ("Quit Korvath"). Also the time from the process start to the
// first audible sample of the greeting, over several starts. Medians and worst cases.
// Each program is measured in English and in German (LANGUAGE=de: the German catalog
// and the German espeak-ng voice), side by side; the German answers are the catalog's
// "Ende der Liste" and "Korvath beenden".
//
//   bench_key_to_speech [PRESSES [PROGRAM...]]      (24 presses; build/veldo)
// Several programs (say an older build, from scripts/build_release.sh) are measured in
// turns, start by start, and printed side by side. VELDO_BENCH_STARTS sets the number
// of starts per program (7); the presses are made in the first.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/language.h"
#include "common/settings.h"
#include "support/paths.h"
#include "support/wave_clock.h"

using Clock = std::chrono::steady_clock;
using testsupport::readFile;
const auto run = testsupport::commandOutput;

namespace {

constexpr double audibleLevel = 0.00316;  // -50 dBFS, where the voice counts sound as begun

double since(Clock::time_point origin, Clock::time_point t) {
    return std::chrono::duration<double>(t - origin).count();
}

struct Press {
    const char* key;
    const char* answer;  // what the program says first; null: a step not measured
};

struct Result {
    std::vector<double> vowel, stop;  // ms from the key event to the first audible sample
    double greeting = -1;             // ms from the process start
    bool ok = false;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// The texts the program says in a language: the first root entry, the wrap and the
// last root entry.
struct Answers {
    std::string language, firstEntry, vowel, stop;
};

Answers answersIn(const char* language) {
    setSetting(Setting::language, language);
    applyLanguage();
    Answers answers{language, tr("Load Maze"), tr("End of List"), tr("Quit Korvath")};
    setSetting(Setting::language, "en");
    applyLanguage();
    return answers;
}

Result measure(const std::string& program, const Answers& answers, int presses) {
    // presses == 0: only the greeting is measured.
    Result result;
    testsupport::TempDir dir;
    const std::string wavePath = dir.file("sound.wav");
    dir.write("alsoft.conf", readFile(testsupport::sourceDir() + "/scripts/alsoft.conf") + "\n[wave]\nfile=" +
                                 wavePath + "\n");
    dir.write("base/qfont.tga", readFile(testsupport::sourceDir() + "/base/qfont.tga"));
    dir.write("base/mazes/.keep", "");
    const std::string console = dir.file("console.txt");

    const Clock::time_point origin = Clock::now();

    std::fflush(stdout);
    const Clock::time_point started = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.path().c_str()) != 0) _exit(127);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", dir.file("alsoft.conf").c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
        setenv("LANGUAGE", answers.language.c_str(), 1);
        unsetenv("VELDO_LANGUAGE");
        if (!freopen(console.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execl(program.c_str(), "veldo", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Started after the fork: the child runs no thread but its own.
    testsupport::WaveClock waveClock(wavePath, origin);
    auto consoleHas = [&](const std::string& text, double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (readFile(console).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };
    std::vector<std::pair<double, bool>> keyTimes;  // seconds since origin, stop-consonant answer
    std::string window;
    if (consoleHas("speech event: " + answers.firstEntry, 20)) {
        window = run("xdotool search --sync --onlyvisible --name '^Veldo Simulator$' | head -n1");
        while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
    }
    if (!window.empty() && presses == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the greeting's start is written
    } else if (!window.empty()) {
        run("xdotool windowmove " + window + " 0 0");
        run("xdotool windowfocus --sync " + window);
        std::this_thread::sleep_for(std::chrono::seconds(5));  // the greeting ends
        // Down walks the root menu round: each entry in turn, "Quit Korvath" last, then
        // "End of List" as it wraps to the first. Only those two answers are counted.
        Display* display = XOpenDisplay(nullptr);
        const KeyCode down = display ? XKeysymToKeycode(display, XK_Down) : 0;
        int measured = 0;
        while (display && measured < presses) {
            const size_t mark = readFile(console).size();
            XTestFakeKeyEvent(display, down, True, CurrentTime);
            XSync(display, False);  // the server has made the event and sent it on
            const double key = since(origin, Clock::now());
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            XTestFakeKeyEvent(display, down, False, CurrentTime);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(1900));
            const std::string said = readFile(console).substr(mark);
            const size_t first = said.find("speech event: ");
            if (first == std::string::npos) break;
            const std::string answer = said.substr(first + 14, said.find('\n', first) - first - 14);
            if (answer == answers.stop || answer == answers.vowel) {
                keyTimes.push_back({key, answer == answers.stop});
                ++measured;
            }
        }
        if (display) XCloseDisplay(display);
        run("xdotool key --delay 0 Escape");
    }
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    const bool captured = waveClock.finish();
    if ((presses > 0 && keyTimes.empty()) || window.empty() || !captured) return result;
    auto firstAudibleAfter = [&](double t) { return waveClock.firstAudibleAfter(t, audibleLevel); };
    const double greeting = firstAudibleAfter(since(origin, started));
    if (greeting > 0) result.greeting = 1000 * (greeting - since(origin, started));
    for (const auto& [key, stop] : keyTimes) {
        const double heard = firstAudibleAfter(key);
        if (heard < 0) continue;
        (stop ? result.stop : result.vowel).push_back(1000 * (heard - key));
    }
    result.ok = true;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("no display: run under tests/run_with_xvfb.sh\n");
        return 1;
    }
    const int presses = argc > 1 ? std::max(2, std::atoi(argv[1])) : 24;
    const char* startsText = std::getenv("VELDO_BENCH_STARTS");
    const int starts = std::max(1, startsText ? std::atoi(startsText) : 7);
    std::vector<std::string> given;
    for (int a = 2; a < argc; ++a) given.push_back(argv[a]);
    if (given.empty()) given.push_back(testsupport::buildDir() + "/veldo");
    startLanguage(testsupport::buildDir() + "/locale");
    std::vector<std::string> programs;
    std::vector<Answers> languages;
    for (const std::string& program : given) {
        for (const char* language : {"en", "de"}) {
            programs.push_back(program);
            languages.push_back(answersIn(language));
        }
    }

    std::printf("key event to the first sample above -50 dBFS of the answer (ms), %d presses alternating "
                "\"End of List\" and \"Quit Korvath\"; process start to the greeting's first sample (ms), "
                "%d starts; programs measured in turns, each in English and in German (its catalog's words)\n",
                presses, starts);
    std::vector<std::vector<double>> keys(programs.size()), vowels(programs.size()), stops(programs.size()),
        greetings(programs.size());
    for (int start = 0; start < starts; ++start) {
        for (size_t p = 0; p < programs.size(); ++p) {
            Result r = measure(programs[p], languages[p], start == 0 ? presses : 0);
            if (!r.ok) continue;
            vowels[p].insert(vowels[p].end(), r.vowel.begin(), r.vowel.end());
            stops[p].insert(stops[p].end(), r.stop.begin(), r.stop.end());
            keys[p].insert(keys[p].end(), r.vowel.begin(), r.vowel.end());
            keys[p].insert(keys[p].end(), r.stop.begin(), r.stop.end());
            if (r.greeting >= 0) greetings[p].push_back(r.greeting);
        }
    }
    auto worst = [](const std::vector<double>& v) { return v.empty() ? -1 : *std::max_element(v.begin(), v.end()); };
    std::printf("%-44s %4s %8s %8s %9s %8s %10s %10s\n", "program", "lang", "key med", "worst", "vowel med", "stop med",
                "greet med", "greet worst");
    for (size_t p = 0; p < programs.size(); ++p) {
        if (keys[p].empty() && greetings[p].empty()) {
            std::printf("%-44s %4s no measurement (no window, or nothing captured)\n", programs[p].c_str(),
                        languages[p].language.c_str());
            continue;
        }
        std::printf("%-44s %4s %8.1f %8.1f %9.1f %8.1f %10.1f %10.1f   (%zu presses, %zu starts)\n",
                    programs[p].c_str(), languages[p].language.c_str(), median(keys[p]), worst(keys[p]), median(vowels[p]), median(stops[p]), median(greetings[p]),
                    worst(greetings[p]), keys[p].size(), greetings[p].size());
    }
    return 0;
}
