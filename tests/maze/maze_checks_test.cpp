// What keeps a maze from being played as meant, found in small grids: the start, the
// exits and the way between them, the regions of the open cells, the sounds' files and
// places, the description; and the names of the player's maze files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_checks.h"
#include "maze/maze_file_name.h"
#include "maze_test_support.h"
#include "support/mounted_folder.h"

using mazetest::buildGrid;

namespace {

struct Found {
    MazeProblem::Kind kind;
    int column;  // -1: not at a cell
    int row;
};

bool operator==(const Found& a, const Found& b) { return a.kind == b.kind && a.column == b.column && a.row == b.row; }

std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << "{" << static_cast<int>(f.kind) << " at " << f.column << "," << f.row << "}";
}

struct SoundAt {
    double x, z;
    const char* path;
};

struct CheckCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> regionRows;  // one digit a cell; empty: every cell 1
    std::vector<int> regionNumbers;       // the regions, named "R<n>"; empty: region 1
    std::vector<SoundAt> sounds;
    const char* description;
    std::vector<Found> found;
};

const CheckCase checkCases[] = {
    {"ready to play", {"XXXXX", "XS EX", "XXXXX"}, {}, {}, {{3.5, 1.5, "sounds\\bell.wav"}}, "Go east.\n", {}},
    {"no start, no exit", {"XXXXX", "X   X", "XXXXX"}, {}, {}, {}, "Go.\n",
     {{MazeProblem::noStart, -1, -1}, {MazeProblem::noExit, -1, -1}}},
    {"two starts: the one the walker does not take",
     {"XXXXX", "X  SX", "XS EX", "XXXXX"}, {}, {}, {}, "Go.\n", {{MazeProblem::extraStart, 3, 1}}},
    {"an extra start with no exit", {"XXXX", "XSSX", "XXXX"}, {}, {}, {}, "Go.\n",
     {{MazeProblem::extraStart, 2, 1}, {MazeProblem::noExit, -1, -1}}},
    {"no way to the exit", {"XXXXXX", "XS XEX", "XXXXXX"}, {}, {}, {}, "Go.\n",
     {{MazeProblem::noWayToExit, 1, 1}}},
    {"only by squeezing between corners", {"XXXXX", "XS XX", "XXX X", "XX EX", "XXXXX"}, {}, {}, {}, "Go.\n",
     {{MazeProblem::exitBySqueezeOnly, 3, 2}}},
    {"a diagonal past an open corner is no squeeze", {"XXXXX", "XS  X", "XXX X", "XX EX", "XXXXX"}, {}, {}, {},
     "Go.\n", {}},
    {"open cells without a region, walls may have none",
     {"XXXXX", "XS EX", "XXXXX"}, {"00000", "01220", "00000"}, {1}, {}, "Go.\n", {{MazeProblem::unnamedCells, 2, 1}}},
    {"a region only walls carry, and one nothing carries",
     {"XXXXX", "XS EX", "XXXXX"}, {"30000", "01110", "00000"}, {0, 1, 3, 4}, {}, "Go.\n",
     {{MazeProblem::unusedRegion, 1, 0}, {MazeProblem::unusedRegion, 0, 0}, {MazeProblem::unusedRegion, -1, -1}}},
    {"a repeated region number", {"XXXXX", "XS EX", "XXXXX"}, {"11111", "11111", "11111"}, {1, 1}, {}, "Go.\n",
     {{MazeProblem::repeatedRegion, -1, -1}}},
    {"a sound file that is not there, and one off the grid",
     {"XXXXX", "XS EX", "XXXXX"}, {}, {}, {{2.5, 1.5, "sounds\\gone.wav"}, {7.5, 1.5, "sounds\\bell.wav"}, {1.5, 1.5, "sounds\\"}},
     "Go.\n",
     {{MazeProblem::soundFileMissing, 2, 1}, {MazeProblem::soundOffGrid, -1, -1}, {MazeProblem::soundFileMissing, 1, 1}}},
    {"the file found ignoring case", {"XXXXX", "XS EX", "XXXXX"}, {}, {}, {{3.5, 1.5, "SOUNDS/Bell.WAV"}}, "Go.\n", {}},
    {"no description", {"XXXXX", "XS EX", "XXXXX"}, {}, {}, {}, " \n\n", {{MazeProblem::noDescription, -1, -1}}},
    {"markup in the description", {"XXXXX", "XS EX", "XXXXX"}, {}, {}, {}, "Go <b>east</b>.\n",
     {{MazeProblem::descriptionMarkup, -1, -1}}},
};

std::unique_ptr<Maze> build(const CheckCase& c) {
    auto maze = std::make_unique<Maze>();
    buildGrid(*maze, c.rows);
    for (int j = 0; j < maze->height; ++j)
        for (int i = 0; i < maze->width; ++i)
            maze->cellAt(i, j)->setRegion(c.regionRows.empty() ? 1 : c.regionRows[j][i] - '0');
    const std::vector<int> numbers = c.regionNumbers.empty() ? std::vector<int>{1} : c.regionNumbers;
    for (int n : numbers) maze->regions.push_back(std::make_unique<MazeRegion>(n, 0x808080, "R" + std::to_string(n)));
    for (const SoundAt& s : c.sounds) {
        MazeSound sound;
        sound.position[0] = s.x;
        sound.position[2] = s.z;
        sound.name = "S";
        sound.soundPath = s.path;
        maze->sounds.push_back(sound);
    }
    maze->description = c.description;
    return maze;
}

}  // namespace

TEST(MazeChecks, ProblemsOfSmallGrids) {
    testsupport::MountedFolder base;
    base.dir().write("sounds/bell.wav", "RIFF");
    for (const CheckCase& c : checkCases) {
        SCOPED_TRACE(c.name);
        ConsoleCapture quiet;
        const std::unique_ptr<Maze> maze = build(c);
        std::vector<Found> found;
        for (const MazeProblem& p : mazeProblems(*maze))
            found.push_back({p.kind, p.placed ? p.at.column : -1, p.placed ? p.at.row : -1});
        EXPECT_EQ(found, c.found);
    }
}

TEST(MazeChecks, WhatTheProblemsName) {
    testsupport::MountedFolder base;
    ConsoleCapture quiet;
    CheckCase c = checkCases[5];  // the squeeze
    std::unique_ptr<Maze> maze = build(c);
    std::vector<MazeProblem> problems = mazeProblems(*maze);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].other.column, 3);
    EXPECT_EQ(problems[0].other.row, 3);

    maze = build(checkCases[10]);
    problems = mazeProblems(*maze);
    ASSERT_GE(problems.size(), 1u);
    EXPECT_EQ(problems[0].name, "S");
    EXPECT_EQ(problems[0].path, "sounds\\gone.wav");

    maze = build(checkCases[8]);
    problems = mazeProblems(*maze);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].name, "R0");
    EXPECT_EQ(problems[1].name, "R3");

    Maze empty;
    problems = mazeProblems(empty);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, MazeProblem::noStart);
}

TEST(MazeFileName, TitlesAndFileNames) {
    const struct {
        const char* title;
        const char* file;
    } cases[] = {
        {"My first maze", "My_first_maze.maze"},
        {"  Hall 2  ", "Hall_2.maze"},
        {"../../etc/passwd", "etcpasswd.maze"},
        {"a/b\\c.maze", "abcmaze.maze"},
        {"Caf\xC3\xA9 au lait", "Caf_au_lait.maze"},
        {"\xE8\xBF\xB7\xE5\xAE\xAB", "maze.maze"},
        {"___", "maze.maze"},
        {"", "maze.maze"},
        {"under_score", "under_score.maze"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(mazeFileNameFor(c.title), c.file);
    }
    const std::string longName = mazeFileNameFor(std::string(300, 'a'));
    EXPECT_EQ(longName, std::string(mazeFileStemLimit, 'a') + ".maze");
    EXPECT_EQ(mazeTitleOf("My_first_maze.maze"), "My first maze");
    EXPECT_EQ(mazeTitleOf(mazeFileNameFor("1 First steps")), "1 First steps");
    EXPECT_EQ(draftMarkerFor("My_first_maze.maze"), "My_first_maze.draft");
}
