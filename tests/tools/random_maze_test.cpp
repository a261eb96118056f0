// The game's random mazes, a thousand of each size: one start, one exit far from it and
// reachable, the bell at the exit, two to six other sounds on dead ends, regions by
// quarter, the number spoken first, and the checker finding nothing. The shipped
// lessons pass the checker too, their scripts included.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "lib/console_capture.h"
#include "lib/maze_check.h"
#include "maze/maze.h"
#include "maze/maze_generate.h"
#include "maze/maze_loader.h"
#include "maze/maze_writer.h"
#include "maze/shortest_walk.h"
#include "phrases/phrases.h"
#include "support/paths.h"

namespace fs = std::filesystem;

namespace {

std::string baseFolder() { return testsupport::sourceDir() + "/base"; }

const RandomMazeWords gameWords{quarterName, randomMazeDescription};

bool isOpen(const Maze& maze, int i, int j) {
    return i >= 0 && j >= 0 && i < maze.getWidth() && j < maze.getHeight() && maze.cellAt(i, j)->traits().walkable;
}

// Everything but the checker, which the caller runs.
void expectAGoodRandomMaze(const Maze& maze, const RandomMaze& made, RandomMazeSize size, uint64_t number) {
    const int side = randomMazeSide(size);
    ASSERT_EQ(maze.getWidth(), side);
    ASSERT_EQ(maze.getHeight(), side);
    int starts = 0, exits = 0, exitI = -1, exitJ = -1;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const MazeCell* cell = maze.cellAt(i, j);
            starts += cell->traits().start;
            if (cell->traits().exit) ++exits, exitI = i, exitJ = j;
            if (!cell->traits().walkable) continue;
            // Regions are the quarters, named as the game names them.
            const Quarter quarter = j >= side / 2 ? (i >= side / 2 ? Quarter::southEast : Quarter::southWest)
                                                  : (i >= side / 2 ? Quarter::northEast : Quarter::northWest);
            const MazeRegion* region = maze.regionAt(i, j);
            ASSERT_NE(region, nullptr) << i << "," << j;
            EXPECT_EQ(region->name, quarterName(quarter)) << i << "," << j;
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(exits, 1);
    const int walk = shortestWalkToExit(maze);
    EXPECT_GE(walk, side / 2) << "the exit is reachable, and far from the start";

    ASSERT_GE(maze.sounds.size(), 3u);
    const MazeSound& bell = maze.sounds[0];
    EXPECT_EQ(bell.soundPath, "sounds\\bell.wav");
    EXPECT_EQ(static_cast<int>(bell.position[0]), exitI);
    EXPECT_EQ(static_cast<int>(bell.position[2]), exitJ);
    const size_t others = maze.sounds.size() - 1;
    EXPECT_LE(others, 6u);
    EXPECT_EQ(others, made.facts.sounds.size());
    for (size_t k = 1; k < maze.sounds.size(); ++k) {
        const int i = static_cast<int>(maze.sounds[k].position[0]);
        const int j = static_cast<int>(maze.sounds[k].position[2]);
        SCOPED_TRACE(maze.sounds[k].name + " at " + std::to_string(i) + "," + std::to_string(j));
        EXPECT_NE(maze.sounds[k].soundPath, "sounds\\bell.wav");
        ASSERT_TRUE(isOpen(maze, i, j));
        EXPECT_FALSE(maze.cellAt(i, j)->traits().start);
        EXPECT_FALSE(maze.cellAt(i, j)->traits().exit);
        const int ways = isOpen(maze, i - 1, j) + isOpen(maze, i + 1, j) + isOpen(maze, i, j - 1) + isOpen(maze, i, j + 1);
        EXPECT_EQ(ways, 1) << "on a dead end";
    }
    const std::string opening = "Random maze number " + std::to_string(number) + ", " + sizeWord(size) + ", " +
                                std::to_string(side) + " by " + std::to_string(side) + " cells.";
    EXPECT_EQ(maze.description.rfind(opening, 0), 0u) << maze.description;
}

}  // namespace

TEST(RandomMazes, AThousandOfEachSizeAreSoundAndCheckClean) {
    testsupport::TempDir dir;
    const std::string path = dir.file("mazes/random.maze");
    for (int s = 0; s < randomMazeSizeCount; ++s) {
        const RandomMazeSize size = static_cast<RandomMazeSize>(s);
        size_t fewest = 6, most = 0;
        for (uint64_t number = 1; number <= 1000; ++number) {
            SCOPED_TRACE(std::string(sizeWord(size)) + " number " + std::to_string(number));
            const RandomMaze made = generateRandomMaze(size, number, gameWords);
            dir.write("mazes/random.maze", made.text);
            const Diagnostics found = checkMaze(path, baseFolder());
            EXPECT_EQ(found.items().size(), 0u) << found.format(path);
            auto maze = std::make_unique<Maze>();
            captureConsole([&] { ASSERT_TRUE(loadMazeText(*maze, made.text, "random").loaded()); });
            expectAGoodRandomMaze(*maze, made, size, number);
            fewest = std::min(fewest, maze->sounds.size() - 1);
            most = std::max(most, maze->sounds.size() - 1);
            captureConsole([&] { maze.reset(); });
            if (HasFailure()) return;  // one maze's report is enough to go on
        }
        EXPECT_GE(fewest, 2u) << sizeWord(size);
        EXPECT_LE(most, 6u) << sizeWord(size);
    }
}

TEST(RandomMazes, TheSameNumberGivesTheSameMaze) {
    for (int s = 0; s < randomMazeSizeCount; ++s) {
        const RandomMazeSize size = static_cast<RandomMazeSize>(s);
        SCOPED_TRACE(sizeWord(size));
        const std::string first = generateRandomMaze(size, 4821, gameWords).text;
        EXPECT_EQ(generateRandomMaze(size, 4821, gameWords).text, first);
        EXPECT_NE(generateRandomMaze(size, 4822, gameWords).text, first);
        const RandomMazeSize other = static_cast<RandomMazeSize>((s + 1) % randomMazeSizeCount);
        EXPECT_NE(generateRandomMaze(other, 4821, gameWords).text, first);
    }
    // The words are the caller's; the maze under them is the number's.
    const RandomMazeWords plain{[](Quarter q) { return "Q" + std::to_string(static_cast<int>(q)); },
                                [](const RandomMazeFacts&) { return std::string("Plain.\n"); }};
    const RandomMaze worded = generateRandomMaze(RandomMazeSize::medium, 77, gameWords);
    const RandomMaze unworded = generateRandomMaze(RandomMazeSize::medium, 77, plain);
    EXPECT_EQ(worded.text.substr(0, worded.text.find("1.0\n")), unworded.text.substr(0, unworded.text.find("1.0\n")));
    EXPECT_NE(unworded.text.find("\n1 15783860 Q0\n"), std::string::npos) << unworded.text.substr(0, 2000);
}

TEST(RandomMazes, TheDescriptionNamesWhatTheMazePlaces) {
    RandomMazeFacts facts;
    facts.size = RandomMazeSize::medium;
    facts.number = 4821;
    facts.side = 21;
    facts.start = Quarter::northWest;
    facts.exit = Quarter::southEast;
    facts.sounds = {{Ambience::water, Quarter::northEast}, {Ambience::clock, Quarter::southWest},
                    {Ambience::birds, Quarter::southEast}};
    EXPECT_EQ(randomMazeDescription(facts),
              "Random maze number 4821, medium, 21 by 21 cells. You start in the north-west quarter. A bell rings "
              "at the exit, in the south-east quarter. At dead ends you hear the water in the north-east quarter, "
              "the clock in the south-west quarter and the birds in the south-east quarter. Press space to hear "
              "where you are.\n");
}

TEST(Lessons, EveryLessonAndItsStepsPassTheCheckerInTheWritersForm) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(baseFolder() + "/lessons")) {
        if (entry.path().extension() != ".maze") continue;
        ++count;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const Diagnostics maze = checkMaze(entry.path().string(), baseFolderFor(entry.path().string()));
        EXPECT_EQ(maze.items().size(), 0u) << maze.format(name);
        const std::string steps = lessonStepsBeside(entry.path().string());
        ASSERT_FALSE(steps.empty()) << "every lesson has its steps";
        const Diagnostics script = checkLessonSteps(steps);
        EXPECT_EQ(script.items().size(), 0u) << script.format(steps);
        const std::string bytes = testsupport::readFile(entry.path().string());
        std::unique_ptr<Maze> loaded;
        captureConsole([&] { loaded = mazeFromHostFile(entry.path().string().c_str()); });
        EXPECT_EQ(writeMaze(*loaded), bytes);
        captureConsole([&] { loaded.reset(); });
    }
    EXPECT_GE(count, 6);
    EXPECT_LE(count, 8);
}

TEST(Lessons, TheCheckerReportsAScriptsProblemsAndItsMaze) {
    testsupport::TempDir dir;
    dir.write("lessons/bad.maze", testsupport::readFile(baseFolder() + "/lessons/1_Walking.maze"));
    const std::string steps = dir.write("lessons/bad.steps", "veldo lesson 1\nsay Go.\ndo reach 7\nsay Out\n");
    const Diagnostics found = checkLessonSteps(steps);
    EXPECT_EQ(found.format("bad.steps"),
              "bad.steps:3:1: error: no open cell of the maze lies in region 7\n"
              "bad.steps:4:1: error: words said after the last step: they are never said\n");
    fs::remove(dir.file("lessons/bad.maze"));
    EXPECT_NE(checkLessonSteps(steps).format("bad.steps").find("error: the lesson's maze"), std::string::npos);
    EXPECT_EQ(lessonStepsBeside(dir.file("lessons/bad.maze")), steps);
    EXPECT_EQ(lessonStepsBeside(dir.file("lessons/other.maze")), "");
}
