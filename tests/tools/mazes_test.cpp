// The shipped mazes and the maze generator, judged by the checker; the picture command.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "lib/console_capture.h"
#include "lib/maze_check.h"
#include "maze/maze_generate.h"
#include "lib/maze_picture.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "support/paths.h"

namespace fs = std::filesystem;

namespace {

std::string baseFolder() { return testsupport::sourceDir() + "/base"; }

std::unique_ptr<Maze> loadQuietly(const std::string& path) {
    std::unique_ptr<Maze> maze;
    captureConsole([&] { maze = mazeFromHostFile(path.c_str()); });
    return maze;
}

void destroyQuietly(std::unique_ptr<Maze>& maze) {
    captureConsole([&] { maze.reset(); });
}

TEST(ShippedMazes, EveryMazePassesTheCheckerWithoutWarnings) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(baseFolder() + "/mazes")) {
        ++count;
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find('.'), name.rfind('.')) << name << ": exactly one dot";
        EXPECT_EQ(entry.path().extension(), ".maze") << name;
        const Diagnostics found = checkMaze(entry.path().string(), baseFolder());
        EXPECT_EQ(found.items().size(), 0u) << found.format(name);
    }
    EXPECT_GE(count, 5);
}

// True when one sentence of `text` names `key` as a whole word and says `action`.
bool sentenceExplains(const std::string& text, const std::string& key, const std::string& action) {
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('.', start);
        if (end == std::string::npos) end = text.size();
        const std::string sentence = text.substr(start, end - start);
        for (size_t at = sentence.find(key); at != std::string::npos; at = sentence.find(key, at + 1)) {
            const bool whole = (at == 0 || !letter(sentence[at - 1])) &&
                               (at + key.size() == sentence.size() || !letter(sentence[at + key.size()]));
            if (whole && sentence.find(action) != std::string::npos) return true;
        }
        start = end + 1;
    }
    return false;
}

TEST(ShippedMazes, TutorialExplainsTheKeys) {
    auto maze = loadQuietly(baseFolder() + "/mazes/1_First_steps.maze");
    const std::string& text = maze->description;
    const std::pair<const char*, const char*> keys[] = {
        {"arrow keys", "walk"}, {"space", "name"}, {"Z", "silence"}, {"B", "picture"}, {"Escape", "quit"}};
    for (const auto& [key, action] : keys) EXPECT_TRUE(sentenceExplains(text, key, action)) << key << ": " << action;
    destroyQuietly(maze);
}

struct Size {
    int width;
    int height;
    uint64_t seed;
};

class GeneratedMazes : public ::testing::TestWithParam<Size> {};

TEST_P(GeneratedMazes, PassTheCheckerWithABellAtTheExit) {
    const Size size = GetParam();
    const std::string text = generateMaze(size.width, size.height, size.seed);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('<'), std::string::npos);
    testsupport::TempDir dir;
    const std::string path = dir.write("mazes/generated.maze", text);
    const Diagnostics found = checkMaze(path, baseFolder());
    EXPECT_EQ(found.items().size(), 0u) << found.format(path);

    auto maze = loadQuietly(path);
    ASSERT_EQ(maze->getWidth(), size.width);
    ASSERT_EQ(maze->getHeight(), size.height);
    EXPECT_GE(maze->regions.size(), 1u);
    EXPECT_FALSE(maze->description.empty());
    bool bellAtExit = false;
    for (const MazeSound& sound : maze->sounds) {
        const int i = static_cast<int>(sound.position[0]);
        const int j = static_cast<int>(sound.position[2]);
        if (sound.soundPath == "sounds\\bell.wav" && maze->cellAt(i, j)->getType() == 'E') bellAtExit = true;
    }
    EXPECT_TRUE(bellAtExit);
    // Every open cell is named.
    for (int j = 0; j < maze->getHeight(); ++j)
        for (int i = 0; i < maze->getWidth(); ++i)
            if (isWalkableType(maze->cellAt(i, j)->getType())) {
                EXPECT_NE(maze->regionAt(i, j), nullptr) << i << "," << j;
            }
    destroyQuietly(maze);
}

INSTANTIATE_TEST_SUITE_P(SizesAndSeeds, GeneratedMazes,
                         ::testing::Values(Size{5, 5, 1}, Size{6, 8, 2}, Size{7, 5, 3}, Size{21, 15, 7},
                                           Size{40, 30, 12345}, Size{61, 45, 7}, Size{5, 250, 9},
                                           Size{250, 250, 2026}));

TEST(MazeGenerator, SameSeedSameMazeOtherSeedOtherMaze) {
    EXPECT_EQ(generateMaze(21, 21, 5), generateMaze(21, 21, 5));
    EXPECT_NE(generateMaze(21, 21, 5), generateMaze(21, 21, 6));
}

// The two generated mazes that ship are the generator's output for their seeds.
TEST(MazeGenerator, ShippedGeneratedMazesAreItsOutput) {
    EXPECT_EQ(generateMaze(25, 19, 11), testsupport::readFile(baseFolder() + "/mazes/5_Courtyards.maze"));
    EXPECT_EQ(generateMaze(61, 45, 7), testsupport::readFile(baseFolder() + "/mazes/6_Great_labyrinth.maze"));
}

TEST(MazeGenerator, RefusesSidesOutsideItsRange) {
    EXPECT_EQ(generateMaze(4, 10, 1), "");
    EXPECT_EQ(generateMaze(10, 0, 1), "");
    EXPECT_EQ(generateMaze(1002, 10, 1), "");
}

TEST(MazeGenerator, ExitLiesFarFromTheStart) {
    const std::string text = generateMaze(41, 41, 3);
    testsupport::TempDir dir;
    auto maze = loadQuietly(dir.write("m.maze", text));
    int ei = -1, ej = -1;
    for (int j = 0; j < 41; ++j)
        for (int i = 0; i < 41; ++i)
            if (maze->cellAt(i, j)->getType() == 'E') ei = i, ej = j;
    ASSERT_GE(ei, 0);
    EXPECT_GT(std::abs(ei - 1) + std::abs(ej - 1), 20);
    destroyQuietly(maze);
}

// ---- Picture ----

TEST(MazePicture, CellsTakeRegionStartAndExitColours) {
    auto maze = loadQuietly(testsupport::sourceDir() + "/tests/fixtures/tools/good.maze");
    const int s = 10;
    const Picture picture = drawMaze(*maze, s);
    EXPECT_EQ(picture.width, 7 * s + 1);
    EXPECT_EQ(picture.height, 5 * s + 1);
    const auto centre = [&](int i, int j) { return picture.at(i * s + s / 2, j * s + s / 2); };
    const auto corner = [&](int i, int j) { return picture.at(i * s + 1, j * s + 1); };
    EXPECT_EQ(corner(3, 1), 0xFF0000u);   // region Hall: colour number 255 is pure red
    EXPECT_EQ(corner(5, 3), 0x00FF00u);   // region Door (65280): green
    const uint32_t start = centre(1, 1);
    const uint32_t exit = centre(5, 3);
    EXPECT_GT(start >> 8 & 0xFF, start >> 16 & 0xFF) << "start is green";
    EXPECT_GT(exit >> 16 & 0xFF, exit >> 8 & 0xFF) << "exit is red";
    EXPECT_NE(corner(0, 0), corner(1, 2));  // wall unlike floor
    EXPECT_EQ(corner(0, 0), corner(2, 2));  // walls alike
    destroyQuietly(maze);
}

// One cell of every kind, all in a red region: a block covers its cell in the kind's
// colour, a marker is a square inside the red floor, and a kind with neither is floor.
TEST(MazePicture, EveryKindTakesItsGlyphAndColour) {
    auto maze = std::make_unique<Maze>();
    maze->width = static_cast<int>(cellKindCount);
    maze->height = 1;
    maze->allocateGrid(maze->width, maze->height);
    for (const CellTraits& kind : cellKinds) {
        MazeCell* cell = maze->cellAt(static_cast<int>(kind.kind), 0);
        cell->setType(kind.character);
        cell->setRegion(1);
    }
    maze->regions.push_back(std::make_unique<MazeRegion>(1, 0x0000FF, "Red"));
    const int s = 10;
    const Picture picture = drawMaze(*maze, s);
    for (const CellTraits& kind : cellKinds) {
        SCOPED_TRACE(kind.name);
        const int i = static_cast<int>(kind.kind);
        const uint32_t corner = picture.at(i * s + 1, 1);
        const uint32_t centre = picture.at(i * s + s / 2, s / 2);
        EXPECT_EQ(corner, kind.pictureGlyph == CellGlyph::block ? kind.pictureColour : 0xFF0000u);
        EXPECT_EQ(centre, kind.pictureGlyph == CellGlyph::none ? 0xFF0000u : kind.pictureColour);
    }
    destroyQuietly(maze);
}

TEST(MazePicture, CommandWritesAPng) {
    testsupport::TempDir dir;
    const std::string out = dir.file("maze.png");
    const std::string command = testsupport::buildDir() + "/veldo-picture " + baseFolder() +
                                "/mazes/2_The_turn.maze " + out + " 8 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string png = testsupport::readFile(out);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto be32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24 |
               static_cast<uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8 |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 11u * 8u + 1u);  // IHDR width: 11 cells
    EXPECT_EQ(be32(20), 9u * 8u + 1u);   // IHDR height: 9 rows
}

TEST(MazePicture, CommandRefusesAFileWithoutAGrid) {
    testsupport::TempDir dir;
    const std::string bad = dir.write("bad.maze", "VELDOV.1\n");
    const std::string command =
        testsupport::buildDir() + "/veldo-picture " + bad + " " + dir.file("x.png") + " 2> /dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir.file("x.png")));
}

}  // namespace
