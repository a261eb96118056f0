// The maze writer: the canonical text of a maze, read back by the loader to the same
// maze; numbers in their shortest form; what the format cannot hold; and saving a
// file without ever leaving a broken one.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "maze/maze_writer.h"
#include "maze_test_support.h"
#include "support/paths.h"

namespace fs = std::filesystem;
using mazetest::expectSameMaze;
using mazetest::typeRows;

namespace {

// The maze a text loads to; the load must succeed.
std::unique_ptr<Maze> loaded(const std::string& text) {
    auto maze = std::make_unique<Maze>();
    ConsoleCapture quiet;
    const MazeLoadResult result = loadMazeText(*maze, text, "written");
    EXPECT_TRUE(result.loaded()) << result.message;
    return maze;
}

std::vector<fs::path> shippedMazes() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(testsupport::sourceDir() + "/base/mazes"))
        if (entry.path().extension() == ".maze") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(MazeWriter, ShippedMazesComeBackByteForByte) {
    const std::vector<fs::path> files = shippedMazes();
    ASSERT_GE(files.size(), 6u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = testsupport::readFile(file.string());
        auto maze = loaded(bytes);
        const std::string written = writeMaze(*maze);
        EXPECT_EQ(written, bytes);
        expectSameMaze(*loaded(written), *maze);
        ConsoleCapture quiet;
        maze.reset();
    }
}

// Small files, each with what the writer makes of it: its canonical form, which loads
// to the same maze as the file and is written again unchanged.
TEST(MazeWriter, SmallGridsRoundTrip) {
    struct Case {
        const char* name;
        std::string file;
        std::string canonical;
    };
    const std::string sound = "1\n1 0 1.5 0.5 0.25 1 Bell\n255 0 0 sounds\\bell.wav\n\n";
    const Case cases[] = {
        {"no regions, no sounds: the description follows the count's line",
         "VELDOV.2\n3 1\nSXE\n1.0\n0\n0 0 0\n0\nHello\n", "VELDOV.2\n3 1\nSXE\n1.0\n0\n0 0 0\n0\nHello\n"},
        {"a sound at volume 128.9 keeps its float", "VELDOV.2\n1 1\nS\n1.0\n0\n0\n1\n1 0 0.5 0.5 0.25 1 Hum\n128.9 0 0 h.wav\n\nD\n",
         "VELDOV.2\n1 1\nS\n1.0\n0\n0\n1\n1 0 0.5 0.5 0.25 1 Hum\n128.9 0 0 h.wav\n\nD\n"},
        {"a region number with no region", "VELDOV.2\n2 1\nSE\n1.0\n1\n1 255 Hall\n1 7\n0\n",
         "VELDOV.2\n2 1\nSE\n1.0\n1\n1 255 Hall\n1 7\n0\n"},
        {"other bytes stay as they are", "VELDOV.2\n4 1\nS#?E\n1.0\n0\n0 0 0 0\n0\n", "VELDOV.2\n4 1\nS#?E\n1.0\n0\n0 0 0 0\n0\n"},
        {"a description without a final line end", "VELDOV.2\n1 1\nS\n1.0\n0\n0\n0\nNo end",
         "VELDOV.2\n1 1\nS\n1.0\n0\n0\n0\nNo end"},
        {"no description at all", "VELDOV.2\n1 1\nS\n1.0\n0\n0\n0\n", "VELDOV.2\n1 1\nS\n1.0\n0\n0\n0\n"},
        {"carriage returns before line ends are written as line feeds",
         "VELDOV.2\r\n2 1\r\nSE\r\n1.0\r\n1\r\n3 255 Cave\r\n3 3\r\n" + std::string("1\r\n1 0 1.5 0.5 0.25 1 Bell\r\n") +
             "255 0 0 sounds\\bell.wav\r\n\r\nLine one\r\nLine two\r\n",
         "VELDOV.2\n2 1\nSE\n1.0\n1\n3 255 Cave\n3 3\n" + sound + "Line one\nLine two\n"},
        {"a lone carriage return is a byte of a cell and of the description",
         "VELDOV.2\n3 1\nS\rE\n1.0\n0\n0 0 0\n0\nA\rB\n", "VELDOV.2\n3 1\nS\rE\n1.0\n0\n0 0 0\n0\nA\rB\n"},
        {"numbers in their shortest form, one line per part",
         "VELDOV.2\n 2\n1\nSE\n2.50\n1\n  007 +255 Hall\n1\n   2 and more\n1\n1 0 1.50\n0.5 2.5e-1 1 Bell\n"
         "255.0 0 0.0 sounds\\bell.wav\nlost\nDescription\n",
         "VELDOV.2\n2 1\nSE\n1.0\n1\n7 255 Hall\n1 2\n" + sound + "Description\n"},
        {"a flag is 0 or 1, a colour given with a minus sign wraps",
         "VELDOV.2\n1 1\nS\n1.0\n1\n1 -1 All\n1\n1\n-3 4294967295 0 0 0 5 N\n1 2 3 p\n\n",
         "VELDOV.2\n1 1\nS\n1.0\n1\n1 4294967295 All\n1\n1\n-3 4294967295 0 0 0 1 N\n1 2 3 p\n\n"},
        {"no width: the rows are empty lines", "VELDOV.2\n0 2\n\n\n1.0\n0\n\n\n0\nText\n",
         "VELDOV.2\n0 2\n\n\n1.0\n0\n\n\n0\nText\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fromFile = loaded(c.file);
        const std::string written = writeMaze(*fromFile);
        EXPECT_EQ(written, c.canonical);
        auto fromWritten = loaded(written);
        expectSameMaze(*fromWritten, *fromFile);
        EXPECT_EQ(writeMaze(*fromWritten), written);
        ConsoleCapture quiet;
        fromFile.reset();
        fromWritten.reset();
    }
}

TEST(MazeWriter, RealsInTheShortestFormThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {7.5, "7.5"},
        {0.25, "0.25"},
        {220, "220"},
        {128.9f, "128.9"},
        {0.1f, "0.1"},
        {0, "0"},
        {-2, "-2"},
        {1000.5, "1000.5"},
        {1e-5f, "1e-5"},
        {1e10f, "1e10"},
        {123456789, "123456790"},  // the float nearest is 123456792
        {16777216, "16777216"},
        {FLT_MAX, "3.4028235e38"},
        {-FLT_MAX, "-3.4028235e38"},
        {FLT_TRUE_MIN, "1e-45"},
        // Beyond what a float holds: the largest float; no number at all: 0.
        {1e300, "3.4028235e38"},
        {-INFINITY, "-3.4028235e38"},
        {NAN, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortestReal(c.value), c.text) << c.value;
}

// Significant digits of a number's text, without leading or trailing zeros.
int significantDigits(const std::string& text) {
    std::string digits;
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9') digits += c;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 1;
    return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

// Any float: its text reads back to it, and the nearest number of one significant digit
// fewer does not.
TEST(MazeWriter, EveryFloatReadsBackFromItsText) {
    std::mt19937 random(2026);
    for (int k = 0; k < 20000; ++k) {
        const uint32_t bits = static_cast<uint32_t>(random());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        const std::string text = shortestReal(value);
        EXPECT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr)), value) << text;
        const int digits = significantDigits(text);
        if (digits < 2) continue;
        char fewer[48];
        std::snprintf(fewer, sizeof fewer, "%.*e", digits - 2, static_cast<double>(value));
        EXPECT_NE(static_cast<float>(std::strtod(fewer, nullptr)), value) << text << " is not the shortest: " << fewer;
    }
}

// Mazes made in memory (as an editor would) that the format cannot hold as they are:
// the writer never fails, and what it writes loads.
TEST(MazeWriter, WritesWhatTheFormatCannotHoldSoThatItLoads) {
    {
        SCOPED_TRACE("a maze with no cells");
        Maze empty;
        EXPECT_EQ(writeMaze(empty), "VELDOV.2\n0 0\n1.0\n0\n0\n");
        Maze sidesWithoutCells;  // sides that no grid fills
        sidesWithoutCells.width = 1000000;
        sidesWithoutCells.height = 1000000;
        sidesWithoutCells.description = "D";
        EXPECT_EQ(writeMaze(sidesWithoutCells), "VELDOV.2\n0 0\n1.0\n0\n0\nD");
        auto back = loaded(writeMaze(sidesWithoutCells));
        EXPECT_EQ(back->getWidth(), 0);
        EXPECT_EQ(back->description, "D");
        ConsoleCapture quiet;
        back.reset();
    }
    Maze maze;
    mazetest::buildGrid(maze, {"S\nE\r", "\r  E"});
    maze.regions.push_back(std::make_unique<MazeRegion>(INT_MIN, UINT32_MAX, "Two\nlines\r\nhere"));
    const std::string euro = "\xE2\x82\xAC";  // three bytes of UTF-8
    maze.regions.push_back(std::make_unique<MazeRegion>(INT_MAX, 0, std::string(997, 'a') + euro + "tail"));
    MazeSound sound;
    sound.loopMode = INT_MIN;
    sound.tag = UINT_MAX;
    sound.position[0] = 1e300;
    sound.position[1] = NAN;
    sound.position[2] = -INFINITY;
    sound.flag = true;
    sound.name = "A\nname";
    sound.volume = 128.9f;
    sound.auxA = 1e-300;
    sound.auxB = -0.0;
    sound.soundPath = "sounds\\\r\nbell.wav";
    maze.sounds.push_back(sound);
    maze.description = "Free text\nof two lines";
    const std::string text = writeMaze(maze);
    const std::string expected = "VELDOV.2\n4 2\nS#E#\n\r  E\n1.0\n2\n-2147483648 4294967295 Two lines  here\n" +
                                 std::string("2147483647 0 ") + std::string(997, 'a') + "\n" +
                                 "0 0 0 0\n0 0 0 0\n1\n-2147483648 4294967295 3.4028235e38 -3.4028235e38 0 1 A name\n"
                                 "128.9 0 -0 sounds\\  bell.wav\n\nFree text\nof two lines";
    EXPECT_EQ(text, expected);
    auto back = loaded(text);
    EXPECT_EQ(typeRows(*back), (std::vector<std::string>{"S#E#", "\r  E"}));
    ASSERT_EQ(back->regions.size(), 2u);
    EXPECT_EQ(back->regions[0]->name, "Two lines  here");
    EXPECT_EQ(back->regions[1]->name.size(), 997u) << "cut before the character that would pass 999 bytes";
    ASSERT_EQ(back->sounds.size(), 1u);
    EXPECT_EQ(back->sounds[0].position[0], FLT_MAX);
    EXPECT_EQ(back->sounds[0].position[2], -FLT_MAX);
    EXPECT_EQ(back->sounds[0].position[1], 0);
    EXPECT_EQ(back->sounds[0].soundPath, "sounds\\  bell.wav");
    EXPECT_EQ(back->description, maze.description);
    ConsoleCapture quiet;
    back.reset();
}

namespace {

// The folder's entries, by name.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Lowers the largest file this process may write while alive (writes past it fail).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = saved_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace

TEST(MazeSaving, WritesAndReplacesLeavingNothingBeside) {
    testsupport::TempDir dir;
    const std::string path = dir.file("new.maze");
    ConsoleCapture console;
    ASSERT_TRUE(saveMazeText("first", path.c_str()));
    EXPECT_EQ(testsupport::readFile(path), "first");
    dir.write("new.maze.saving", "left by a save that broke off");
    ASSERT_TRUE(saveMazeText("second, longer than the first", path.c_str()));
    EXPECT_EQ(testsupport::readFile(path), "second, longer than the first");
    EXPECT_EQ(testsupport::readFile(dir.file("new.maze.saving")), "left by a save that broke off");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"new.maze", "new.maze.saving"}));
    // Backslashes separate names, as in the loader's host paths.
    dir.write("sub/keep.txt", "");
    ASSERT_TRUE(saveMazeText("third", (dir.path() + "\\sub\\x.maze").c_str()));
    EXPECT_EQ(testsupport::readFile(dir.file("sub/x.maze")), "third");
    EXPECT_EQ(console.text(), "");
}

TEST(MazeSaving, WhatCannotBeSavedLeavesTheOldFileWhole) {
    testsupport::TempDir dir;
    const std::string old = dir.write("old.maze", "the old maze");
    dir.write("plain", "a file");
    fs::create_directory(dir.file("folder"));
    const struct {
        const char* name;
        std::string path;
        rlim_t sizeLimit;  // 0: none
    } cases[] = {
        {"the folder does not exist", dir.file("none/x.maze"), 0},
        {"a file stands where the folder should", dir.file("plain/x.maze"), 0},
        {"nobody may make files in the folder", "/proc/veldo_saving_test.maze", 0},
        {"a folder stands at the path", dir.file("folder"), 0},
        {"the new text cannot be written whole", old, 100},
    };
    const std::string text(4096, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleCapture console;
        bool saved;
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (c.sizeLimit) limit = std::make_unique<FileSizeLimit>(c.sizeLimit);
            saved = saveMazeText(text, c.path.c_str());
        }
        EXPECT_FALSE(saved);
        const std::string line = console.text();
        EXPECT_EQ(line.rfind("Error: the maze could not be saved as " + c.path + ": ", 0), 0u) << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
        EXPECT_EQ(testsupport::readFile(old), "the old maze");
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"folder", "old.maze", "plain"}));
        EXPECT_TRUE(fs::is_empty(dir.file("folder")));
    }
}
