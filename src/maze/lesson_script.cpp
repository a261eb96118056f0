#include "maze/lesson_script.h"

#include <algorithm>
#include <cstdlib>

#include "maze/maze.h"

namespace {

const char* const magic = "veldo lesson 1";
constexpr int mostCells = 1000;

template <size_t N>
int wordIndex(const char* const (&words)[N], const std::string& word) {
    for (size_t k = 0; k < N; ++k)
        if (word == words[k]) return static_cast<int>(k);
    return -1;
}

const char* const goalWords[] = {"bump", "stop", "walk", "reach", "stop-before-wall", "press", "exit"};
const char* const wayWords[] = {"north", "east", "south", "west"};
const char* const commandWords[] = {"where", "repeat", "region", "pause"};

bool positiveNumber(const std::string& word, int most, int& value) {
    if (word.empty() || word.size() > 6 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = std::atoi(word.c_str());
    return value >= 1 && value <= most;
}

// Reads the goal of a `do` line from its word and argument; false with the reason.
bool readGoal(const std::string& word, const std::string& argument, LessonGoal& goal, std::string& why) {
    const int kind = wordIndex(goalWords, word);
    if (kind < 0) {
        why = "\"" + word + "\" is nothing a lesson can ask (bump, stop, walk, reach, stop-before-wall, press, exit)";
        return false;
    }
    goal.kind = static_cast<LessonGoal::Kind>(kind);
    switch (goal.kind) {
        case LessonGoal::bump: {
            const int way = wordIndex(wayWords, argument);
            if (way < 0) why = "bump needs a way: north, east, south or west";
            goal.way = static_cast<LessonGoal::Way>(std::max(way, 0));
            return way >= 0;
        }
        case LessonGoal::press: {
            const int command = wordIndex(commandWords, argument);
            if (command < 0) why = "press needs a command: where, repeat, region or pause";
            goal.command = static_cast<LessonGoal::Command>(std::max(command, 0));
            return command >= 0;
        }
        case LessonGoal::walk:
            if (!positiveNumber(argument, mostCells, goal.number)) why = "walk needs a number of cells from 1 to 1000";
            return why.empty();
        case LessonGoal::reach:
            if (!positiveNumber(argument, 999999, goal.number)) why = "reach needs a region's number";
            return why.empty();
        default:
            if (!argument.empty()) why = word + " takes nothing after it";
            return argument.empty();
    }
}

}  // namespace

bool LessonScript::usable() const {
    return !steps.empty() &&
           std::none_of(problems.begin(), problems.end(), [](const LessonProblem& p) { return p.error; });
}

LessonScript readLessonScript(const std::string& text) {
    LessonScript script;
    const auto problem = [&](int line, int column, const std::string& message, bool error = true) {
        script.problems.push_back({line, column, error, message});
    };
    std::string said;
    int sayLine = 0;
    int exitLine = 0;
    size_t from = 0;
    int number = 0;
    bool sawMagic = false;
    while (from < text.size()) {
        ++number;
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            sawMagic = line == magic;
            if (!sawMagic) problem(1, 1, std::string("the first line must read \"") + magic + "\"");
            continue;
        }
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const size_t wordEnd = std::min(line.find_first_of(" \t", first), line.size());
        const std::string keyword = line.substr(first, wordEnd - first);
        const size_t restAt = std::min(line.find_first_not_of(" \t", wordEnd), line.size());
        std::string rest = line.substr(restAt);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
        const int restColumn = static_cast<int>(restAt) + 1;

        if (keyword == "say") {
            if (rest.empty()) problem(number, static_cast<int>(first) + 1, "say needs the words to say");
            if (rest.find('<') != std::string::npos)
                problem(number, restColumn + static_cast<int>(rest.find('<')),
                        "\"<\" in what is said: the voice would read it as markup", false);
            if (said.empty()) sayLine = number;
            said += (said.empty() ? "" : " ") + rest;
        } else if (keyword == "do") {
            const size_t split = std::min(rest.find_first_of(" \t"), rest.size());
            const std::string word = rest.substr(0, split);
            const std::string argument = rest.substr(std::min(rest.find_first_not_of(" \t", split), rest.size()));
            LessonStep step;
            std::string why;
            if (said.empty()) problem(number, static_cast<int>(first) + 1, "a step says something before its do line");
            if (!readGoal(word, argument, step.goal, why)) {
                problem(number, restColumn, why);
            } else {
                if (exitLine > 0) problem(number, static_cast<int>(first) + 1, "a step after the step that ends at the exit");
                if (step.goal.kind == LessonGoal::exit && exitLine == 0) exitLine = number;
                if (step.goal.kind == LessonGoal::stop && script.steps.empty())
                    problem(number, restColumn,
                            "a lesson cannot begin with stop: the footsteps of the walk before it fade as it "
                            "starts, and would pass it at once");
                step.say = said;
                step.line = number;
                script.steps.push_back(step);
            }
            said.clear();
        } else {
            problem(number, static_cast<int>(first) + 1, "\"" + keyword + "\" begins no line of a lesson (say, do)");
        }
    }
    if (number == 0) problem(1, 1, std::string("the first line must read \"") + magic + "\"");
    if (!said.empty()) problem(sayLine, 1, "words said after the last step: they are never said");
    if (script.steps.empty() && sawMagic) problem(1, 1, "the lesson has no steps");
    return script;
}

std::vector<LessonProblem> lessonMazeProblems(const LessonScript& script, const Maze& maze) {
    std::vector<LessonProblem> problems;
    for (const LessonStep& step : script.steps) {
        if (step.goal.kind != LessonGoal::reach) continue;
        bool found = false;
        for (int row = 0; row < maze.getHeight() && !found; ++row)
            for (int column = 0; column < maze.getWidth() && !found; ++column) {
                const MazeCell* cell = maze.cellAt(column, row);
                found = cell->traits().walkable && cell->getRegion() == step.goal.number;
            }
        if (!found)
            problems.push_back({step.line, 1, true,
                                "no open cell of the maze lies in region " + std::to_string(step.goal.number)});
    }
    return problems;
}
