// veldo-check: reports every problem of maze files, each with its line and column.
//   veldo-check [--base FOLDER] FILE.maze|FILE.steps...
// A lesson's script (FILE.steps) is checked with the maze beside it, and checking a maze
// checks the script beside it too. Exit status 1 when any file has an error, 0 when
// there are only warnings or none.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/maze_check.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: veldo-check [--base FOLDER] FILE.maze|FILE.steps...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string base;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--base") == 0 && i + 1 < argc) {
            base = argv[++i];
        } else if (argv[i][0] == '-') {  // --help too
            return usage();
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) return usage();
    int errors = 0;
    int warnings = 0;
    const auto tally = [&](const std::string& file, const Diagnostics& found) {
        std::fputs(found.format(file).c_str(), stdout);
        errors += found.errorCount();
        warnings += found.warningCount();
    };
    for (const std::string& file : files) {
        const bool steps = file.size() > 6 && file.compare(file.size() - 6, 6, ".steps") == 0;
        if (!steps) tally(file, checkMaze(file, base.empty() ? baseFolderFor(file) : base));
        const std::string script = steps ? file : lessonStepsBeside(file);
        if (!script.empty()) tally(script, checkLessonSteps(script));
    }
    std::printf("%d error%s, %d warning%s\n", errors, errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
    return errors > 0 ? 1 : 0;
}
