// The shortest walk from the start to an exit, in the walker's steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "maze/shortest_walk.h"

namespace {

int walkIn(const std::vector<std::string>& rows) {
    std::string text = "VELDOV.2\n" + std::to_string(rows[0].size()) + " " + std::to_string(rows.size()) + "\n";
    for (const std::string& row : rows) text += row + "\n";
    text += "1.0\n0\n";
    for (const std::string& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) text += i ? " 0" : "0";
        text += "\n";
    }
    text += "0\nA maze.\n";
    ConsoleCapture quiet;
    auto maze = std::make_unique<Maze>();
    EXPECT_TRUE(loadMazeText(*maze, text, "test").loaded());
    const int steps = shortestWalkToExit(*maze);
    maze.reset();
    return steps;
}

}  // namespace

TEST(ShortestWalk, CountsTheWalkersSteps) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int steps;
    } cases[] = {
        {"a corridor", {"XXXXXXX", "XS   EX", "XXXXXXX"}, 4},
        {"around a corner", {"XXXXX", "XS  X", "XXX X", "XXXEX", "XXXXX"}, 4},
        {"a diagonal squeeze counts as the two side steps", {"XXXX", "XSXX", "XXEX", "XXXX"}, 2},
        {"the nearer of two exits", {"XXXXXXXXXX", "XE  S   EX", "XXXXXXXXXX"}, 3},
        {"around a bend, past a dead end", {"XXXXXX", "XS XEX", "X  X X", "XX   X", "XXXXXX"}, 7},
        {"no way to the exit", {"XXXXXX", "XS XEX", "XXXXXX"}, -1},
        {"no exit", {"XXXX", "XS X", "XXXX"}, -1},
        {"the exit beside the start", {"XXX", "XSX", "XEX", "XXX"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walkIn(c.rows), c.steps);
    }
}
