// The maze checker, run as the command authors use, on one broken file per problem.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "lib/maze_check.h"
#include "support/paths.h"

namespace {

struct Expected {
    int line;
    int column;
    const char* kind;  // "error" or "warning"
    const char* text;  // part of the message
};

struct CheckCase {
    const char* file;
    int exitStatus;
    std::vector<Expected> problems;  // every problem reported, in order
};

struct CommandRun {
    int status = -1;
    std::vector<std::string> lines;
};

std::string fixture(const std::string& name) { return testsupport::sourceDir() + "/tests/fixtures/tools/" + name; }

CommandRun runChecker(const std::string& arguments) {
    CommandRun run;
    const std::string command = testsupport::buildDir() + "/veldo-check --base " + testsupport::sourceDir() +
                                "/base " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    size_t start = 0;
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        run.lines.push_back(output.substr(start, end - start));
    return run;
}

class MazeCheckCommand : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MazeCheckCommand, ReportsEveryProblemAtItsLineAndColumn) {
    const CheckCase& c = GetParam();
    const std::string path = fixture(c.file);
    const CommandRun run = runChecker(path);
    EXPECT_EQ(run.status, c.exitStatus);
    ASSERT_EQ(run.lines.size(), c.problems.size() + 1) << "one line per problem and a summary";
    for (size_t k = 0; k < c.problems.size(); ++k) {
        const Expected& e = c.problems[k];
        const std::string prefix =
            path + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.kind + ": ";
        EXPECT_EQ(run.lines[k].rfind(prefix, 0), 0u) << run.lines[k] << "\nexpected to start with " << prefix;
        EXPECT_NE(run.lines[k].find(e.text), std::string::npos) << run.lines[k];
    }
}

const CheckCase checkCases[] = {
    {"good.maze", 0, {}},
    {"wrong_version.maze", 1,
     {{1, 1, "error", "exactly VELDOV.2"}, {1, 1, "error", "loader reports: This is Version 2 of Veldo"}}},
    {"magic_trailing.maze", 1, {{1, 9, "error", "text after the magic"}}},
    {"height_trailing.maze", 1,
     {{2, 4, "error", "nothing may follow the height"}, {2, 5, "error", "loader reports: Found unexpected newline"}}},
    {"short_row.maze", 1,
     {{4, 7, "error", "grid row 2 has 6 characters; the width says 7"},
      {4, 7, "error", "loader reports: Found unexpected newline"}}},
    {"long_rows.maze", 1,
     {{3, 8, "error", "grid row 1 has 8 characters"},
      {3, 8, "error", "loader reports: Found unexpected character: X."},
      {7, 8, "error", "grid row 5 has 8 characters"}}},
    {"row_too_long_walkable.maze", 1,
     {{4, 8, "error", "grid row 2 has 8 characters"},
      {4, 8, "error", "loader reports: Found unexpected character.  There must be more than 7"}}},
    {"grid_cut_short.maze", 1,
     {{6, 1, "error", "the file ends after 3 grid rows; the height says 5"},
      {6, 1, "error", "loader reports: Found unexpected character: \\xFF."}}},
    {"too_large.maze", 1,
     {{2, 1, "error", "100000 by 100000 cells is more than the game loads"},
      {2, 1, "error", "loader reports: Error: "}}},
    {"no_start.maze", 1, {{3, 1, "error", "no start cell"}}},
    {"no_exit.maze", 1, {{3, 1, "error", "no exit cell"}}},
    {"no_path.maze", 1, {{4, 2, "error", "no walkable path leads from the start at row 2, column 2"}}},
    {"bad_colour.maze", 1, {{10, 3, "error", "expected the colour of region 1, found \"red\""}}},
    {"short_region_row.maze", 1,
     {{13, 12, "error", "region row 2 has only 6 numbers; the width says 7"},
      {18, 6, "error", "expected the region number of row 5, column 5"}}},
    {"squeeze.maze", 0, {{5, 4, "warning", "can only be reached by squeezing diagonally"}}},
    {"region_without_region.maze", 0, {{13, 5, "warning", "region number 7 (first used at row 2, column 3) has no region"}}},
    {"unused_region.maze", 0, {{12, 1, "warning", "no open cell uses region 3 \"Cellar\""}}},
    {"repeated_region_number.maze", 0,
     {{11, 1, "warning", "repeats the number 1"}, {15, 11, "warning", "region number 2"}}},
    {"missing_sound.maze", 0, {{19, 9, "warning", "sound file \"sounds\\bel.wav\" does not exist"}}},
    {"sound_case.maze", 0, {}},  // the game finds SOUNDS\Bell.WAV: names resolve ignoring case
    {"markup_description.maze", 0, {{21, 9, "warning", "contains \"<\""}}},
    {"no_description.maze", 0, {{21, 1, "warning", "no description"}}},
    {"lost_line.maze", 0, {{20, 1, "warning", "skips the line after the last sound"}}},
    {"two.dots.maze", 0, {{1, 1, "warning", "does not list \"two.dots.maze\""}}},
    {"many_problems.maze", 1,
     {{4, 7, "error", "grid row 2 has 6 characters"},
      {4, 7, "error", "loader reports"},
      {6, 8, "error", "grid row 4 has 8 characters"},
      {19, 9, "warning", "sounds\\bel.wav"},
      {21, 10, "warning", "contains \"<\""}}},
};

INSTANTIATE_TEST_SUITE_P(BrokenFiles, MazeCheckCommand, ::testing::ValuesIn(checkCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             if (std::string(info.param.file) == "two.dots.maze") name = "two_dots";
                             return name;
                         });

TEST(MazeCheckCommandTest, MissingFileIsAnErrorNamedByTheLoader) {
    const CommandRun run = runChecker(fixture("no_such_file.maze"));
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_NE(run.lines[0].find(":1:1: error: the game's loader reports: File: "), std::string::npos) << run.lines[0];
}

TEST(MazeCheckCommandTest, SeveralFilesFailWhenAnyHasAnError) {
    const CommandRun run = runChecker(fixture("good.maze") + " " + fixture("no_exit.maze") + " " + fixture("squeeze.maze"));
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "1 error, 1 warning");
}

TEST(MazeCheckCommandTest, CarriageReturnLineEndsReadLikeLineFeeds) {
    testsupport::TempDir dir;
    std::string text = testsupport::readFile(fixture("short_row.maze"));
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string path = dir.write("crlf.maze", crlf);
    const Diagnostics found = checkMaze(path, testsupport::sourceDir() + "/base");
    ASSERT_EQ(found.items().size(), 2u);
    EXPECT_EQ(found.items()[0].at.line, 4);
    EXPECT_EQ(found.items()[0].at.column, 7);

    // Only the carriage return right before a line feed goes: one more before it is a
    // byte of the line, as the game reads it. After the height the game skips it and
    // reads the grid from the line end; after a sound path it is part of the path.
    const struct {
        int line;  // of good.maze, ended with "\r\r\n"
        std::vector<Expected> problems;
    } cases[] = {
        {2, {{2, 4, "error", "nothing may follow the height"}, {2, 5, "error", "Found unexpected newline"}}},
        {19, {{19, 9, "warning", "sound file \"sounds\\bell.wav\r\" does not exist"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text = testsupport::readFile(fixture("good.maze"));
        size_t end = 0;
        for (int line = 0; line < c.line; ++line) end = text.find('\n', end) + 1;
        text.insert(end - 1, "\r\r");
        const Diagnostics problems = checkMaze(dir.write("cr.maze", text), testsupport::sourceDir() + "/base");
        ASSERT_EQ(problems.items().size(), c.problems.size()) << problems.format("cr.maze");
        for (size_t k = 0; k < c.problems.size(); ++k) {
            const Diagnostic& found = problems.items()[k];
            EXPECT_EQ(found.at.line, c.problems[k].line);
            EXPECT_EQ(found.at.column, c.problems[k].column);
            EXPECT_EQ(found.error, std::string(c.problems[k].kind) == "error");
            EXPECT_NE(found.message.find(c.problems[k].text), std::string::npos) << found.message;
        }
    }
}

TEST(MazeCheckCommandTest, BaseFolderIsTheOneAboveTheMazesFolder) {
    EXPECT_EQ(baseFolderFor("/games/veldo/base/mazes/a.maze"), "/games/veldo/base");
    EXPECT_EQ(baseFolderFor("mazes/a.maze"), ".");
    EXPECT_EQ(baseFolderFor("/tmp/a.maze"), "base");
}

}  // namespace
