// The maze file loader: the format, its messages and the state each error leaves.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/console.h"
#include "support/recording_sound_library.h"
#include "audio/game_sound.h"
#include "audio/sound_entity.h"
#include "maze/maze.h"
#include "maze/maze_reader.h"
#include "vfs/vfs.h"
#include "maze_test_support.h"

using mazetest::fixture;
using mazetest::LoadedMaze;
using mazetest::MazeFolder;
using mazetest::regionRows;
using mazetest::typeRows;

namespace {

const char* const pathOf = ".\\base\\mazes\\test.maze";

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The line the loader prints for a sound whose file is not found (nothing is
// mounted in these tests, so no sound file is).
std::string missingSoundLine(const std::string& file) {
    return std::string("Maze ") + pathOf + ": sound file " + file + " not found.\n";
}

void expectEmpty(const Maze& maze) {
    EXPECT_EQ(maze.getWidth(), 0);
    EXPECT_EQ(maze.getHeight(), 0);
    EXPECT_TRUE(maze.cells.empty());
    EXPECT_TRUE(maze.regions.empty());
    EXPECT_TRUE(maze.sounds.empty());
    EXPECT_EQ(maze.description, "");
}

void expectSmallExample(const LoadedMaze& loaded, const std::string& description) {
    const Maze& maze = *loaded.maze;
    EXPECT_EQ(loaded.console, "");
    EXPECT_EQ(maze.getWidth(), 3);
    EXPECT_EQ(maze.getHeight(), 2);
    EXPECT_EQ(typeRows(maze), (std::vector<std::string>{"X E", "XSX"}));
    EXPECT_EQ(regionRows(maze), (std::vector<std::string>{"7 7 7", "7 7 7"}));
    ASSERT_EQ(maze.regions.size(), 1u);
    EXPECT_EQ(maze.regions[0]->number, 7);
    EXPECT_EQ(maze.regions[0]->colour, 255u);
    EXPECT_EQ(maze.regions[0]->name, "Cave");
    EXPECT_TRUE(maze.sounds.empty());
    EXPECT_TRUE(loaded.sounds.empty());
    EXPECT_EQ(maze.description, description);
    EXPECT_TRUE(maze.isExit(Position{2.5, 0, 0.5}));
    EXPECT_TRUE(maze.isStart(Position{1.5, 0, 1.5}));
    EXPECT_EQ(maze.startPosition().x, 1.5);
    EXPECT_EQ(maze.startPosition().z, 1.5);
}

}  // namespace

TEST(MazeLoader, LoadsTheSmallExampleWhateverItsLineEnds) {
    const std::string text = fixture("small_3x2.maze");
    struct Case {
        const char* name;
        std::string content;
        std::string description;
    } cases[] = {
        {"as shipped", text, "Welcome\n"},
        {"no final line end", text.substr(0, text.size() - 1), "Welcome"},
        {"carriage return line ends", replaceAll(text, "\n", "\r\n"), "Welcome\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MazeFolder folder;
        expectSmallExample(folder.load(c.content), c.description);
    }
}

TEST(MazeLoader, LoneCarriageReturnIsAByte) {
    // Only a carriage return right before a line feed is dropped.
    MazeFolder folder;
    LoadedMaze loaded = folder.load("VELDOV.2\n3 1\nX\rX\n1.0\n0\n0 0 0\n0\nText\r\rmore\r\n");
    EXPECT_EQ(loaded.console, "");
    EXPECT_EQ(typeRows(*loaded.maze), (std::vector<std::string>{"X\rX"}));
    EXPECT_EQ(loaded.maze->description, "Text\r\rmore\n");
}

TEST(MazeLoader, FieldsOfRegionsSoundsAndDescription) {
    MazeFolder folder;
    LoadedMaze loaded = folder.load(fixture("with_sounds.maze"));
    const Maze& maze = *loaded.maze;
    EXPECT_EQ(maze.getWidth(), 5);
    EXPECT_EQ(maze.getHeight(), 4);
    EXPECT_EQ(typeRows(maze), (std::vector<std::string>{"XXXXX", "XS  X", "X  EX", "XXXXX"}));
    // Numbers may spread over lines; anything after a row's last number is skipped.
    EXPECT_EQ(regionRows(maze),
              (std::vector<std::string>{"4 4 4 4 4", "4 0 0 4 4", "4 4 4 4 4", "4 4 4 4 4"}));

    ASSERT_EQ(maze.regions.size(), 2u);
    EXPECT_EQ(maze.regions[0]->colour, 0x00FF00u);
    EXPECT_EQ(maze.regions[0]->name, "Meadow green");
    EXPECT_EQ(maze.regions[1]->colour, 0xFF0000u);
    EXPECT_EQ(maze.regions[1]->name, "Second four");

    // Each entity as its two lines give it; the file holds x, z, y.
    const MazeSound expected[] = {
        {1, 0u, {2.5, 0.5, 4.5}, true, "Fountain", static_cast<double>(128.9f), 0, 0, "sounds\\fountain.wav"},
        {0, 4294967295u, {1.5, 0.25, 2.5}, false, "Hum", 64, 1.5, -2, "sounds\\hum.wav"},
    };
    // Both as the maze describes them and as the playing sounds made from them hold them.
    ASSERT_EQ(maze.sounds.size(), 2u);
    ASSERT_EQ(loaded.sounds.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        mazetest::expectSameSound(maze.sounds[k], expected[k]);
        mazetest::expectSameSound(loaded.sounds[k]->entity(), expected[k]);
    }

    // With sounds, the line after the last sound is skipped.
    EXPECT_EQ(maze.description, "Find the exit.\nIt is on the right.\n");
}

TEST(MazeLoader, SoundsPlayLoopingWhereAndHowLoudTheFileSays) {
    RecordingSoundLibrary library;
    MazeFolder folder;
    LoadedMaze loaded = folder.load(fixture("with_sounds.maze"));
    ASSERT_EQ(loaded.sounds.size(), 2u);
    std::vector<std::string> loads = library.callsNamed("loadSample");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0], "loadSample(-1, sounds\\fountain.wav, 0x1002, 0, 0)");  // loop mode 1
    EXPECT_EQ(loads[1], "loadSample(-1, sounds\\hum.wav, 0x1000, 0, 0)");       // loop mode 0

    const int fountain = loaded.sounds[0]->playback();
    const int hum = loaded.sounds[1]->playback();
    auto has = [&](const std::string& call) {
        std::vector<std::string> calls = library.calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    const std::string f = std::to_string(fountain), h = std::to_string(hum);
    EXPECT_TRUE(has("set3dAttributes(" + f + ", (2.5, 0.5, 4.5), null)"));
    EXPECT_TRUE(has("setVolume(" + f + ", 128)"));  // 128.9 truncated
    EXPECT_TRUE(has("setLoopMode(" + f + ", 2)"));
    EXPECT_TRUE(has("set3dAttributes(" + h + ", (1.5, 0.25, 2.5), null)"));
    EXPECT_TRUE(has("setVolume(" + h + ", 64)"));
    EXPECT_TRUE(has("setLoopMode(" + h + ", 2)"));
}

TEST(MazeLoader, UnsignedColourWithMinusSignWraps) {
    MazeFolder folder;
    LoadedMaze loaded = folder.load("VELDOV.2\n1 1\n \n1.0\n1\n3 -1 All\n3\n0\n");
    ASSERT_EQ(loaded.maze->regions.size(), 1u);
    EXPECT_EQ(loaded.maze->regions[0]->colour, 4294967295u);
}

TEST(MazeLoader, TextLinesHoldAtMost999Bytes) {
    std::string fits(999, 'n');
    MazeFolder folder;
    LoadedMaze ok = folder.load("VELDOV.2\n1 1\n \n1.0\n1\n3 255 " + fits + "\n3\n0\nDesc\n", "fits.maze");
    ASSERT_EQ(ok.maze->regions.size(), 1u);
    EXPECT_EQ(ok.maze->regions[0]->name, fits);
    EXPECT_EQ(ok.maze->description, "Desc\n");

    // One more byte fails the input: nothing after it is read, no message.
    LoadedMaze tooLong =
        folder.load("VELDOV.2\n1 1\n \n1.0\n1\n3 255 " + fits + "n\n3\n0\nDesc\n", "long.maze");
    EXPECT_EQ(tooLong.console, "");
    EXPECT_EQ(tooLong.maze->getWidth(), 1);
    EXPECT_TRUE(tooLong.maze->regions.empty());
    EXPECT_EQ(regionRows(*tooLong.maze), (std::vector<std::string>{"0"}));
    EXPECT_EQ(tooLong.maze->description, "");
}

TEST(MazeLoader, DescriptionFollowsOneSkippedLineOfAtMost1000Bytes) {
    const std::string head = "VELDOV.2\n1 1\n \n1.0\n0\n0\n";
    const std::string sound = "1\n0 0 1 1 0 0 A\n9 0 0 a.wav\n";
    struct Case {
        const char* name;
        std::string afterHead;
        std::string description;
    } cases[] = {
        // No sounds: only the rest of the count's line goes.
        {"no sounds", "0 and words\nDesc\n", "Desc\n"},
        {"with a sound", sound + "skipped\nDesc\n", "Desc\n"},
        {"skipped line at the limit", sound + std::string(999, 's') + "\nDesc\n", "Desc\n"},
        {"skipped line past the limit", sound + std::string(1003, 's') + "\nDesc\n", "sss\nDesc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MazeFolder folder;
        LoadedMaze loaded = folder.load(head + c.afterHead);
        EXPECT_EQ(loaded.console, loaded.sounds.empty() ? "" : missingSoundLine("a.wav"));
        EXPECT_EQ(loaded.maze->description, c.description);
    }
}

// Files whose input fails quietly keep what was read before the failure.
struct QuietCase {
    const char* name;
    std::string content;
    int width;
    int height;
    std::vector<std::string> types;
    size_t regions;
    size_t sounds;
    std::string description;
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class MazeLoaderQuiet : public ::testing::TestWithParam<QuietCase> {};

TEST_P(MazeLoaderQuiet, LeavesWhatWasReadAndPrintsNothing) {
    const QuietCase& c = GetParam();
    MazeFolder folder;
    LoadedMaze loaded = folder.load(c.content);
    const Maze& maze = *loaded.maze;
    EXPECT_EQ(loaded.console, c.sounds == 0 ? "" : missingSoundLine("a.wav"));
    EXPECT_EQ(loaded.result.message, "");
    EXPECT_EQ(maze.getWidth(), c.width);
    EXPECT_EQ(maze.getHeight(), c.height);
    EXPECT_EQ(typeRows(maze), c.types);
    EXPECT_EQ(maze.regions.size(), c.regions);
    EXPECT_EQ(maze.sounds.size(), c.sounds);
    EXPECT_EQ(loaded.sounds.size(), c.sounds);
    EXPECT_EQ(maze.description, c.description);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MazeLoaderQuiet,
    ::testing::Values(
        QuietCase{"MagicFollowedBySize", "VELDOV.2 3 2\nX E\nXSX\n1.0\n0\n0 0 0\n0 0 0\n0\nHi\n", 0, 0,
                  {}, 0, 0, ""},
        QuietCase{"RegionCountNotANumber",
                  "VELDOV.2\n3 2\nX E\nXSX\n1.0\nmany\n7 255 Cave\n7 7 7\n7 7 7\n0\nWelcome\n", 3, 2,
                  {"X E", "XSX"}, 0, 0, ""},
        QuietCase{"EndsAfterGrid", "VELDOV.2\n3 2\nX E\nXSX\n", 3, 2, {"X E", "XSX"}, 0, 0, ""},
        QuietCase{"HeightNotANumber", "VELDOV.2\n3 two\nX E\n", 3, 0, {}, 0, 0, ""},
        // More regions announced than given: only the complete ones are kept.
        QuietCase{"RegionCountTooHigh", "VELDOV.2\n1 1\n \n1.0\n2000000000\n1 2 One\n", 1, 1, {" "},
                  1, 0, ""},
        QuietCase{"SoundCountTooHigh",
                  "VELDOV.2\n1 1\n \n1.0\n0\n0\n2000000000\n0 0 1 1 0 0 A\n9 0 0 a.wav\n", 1, 1,
                  {" "}, 0, 1, ""},
        QuietCase{"NegativeCounts", "VELDOV.2\n1 1\n \n1.0\n-3\n0\n-1\nText\n", 1, 1, {" "}, 0, 0,
                  "Text\n"},
        QuietCase{"ZeroWidth", "VELDOV.2\n0 2\n\n\n1.0\n0\n\n\n0\nText\n", 0, 2, {}, 0, 0, "Text\n"}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return info.param.name; });

// Structural errors: one message, loading stops, the maze keeps what was read.
struct ErrorCase {
    const char* name;
    std::string content;
    std::string message;
    int width;
    int height;
    std::vector<std::string> types;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class MazeLoaderError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MazeLoaderError, PrintsItsMessageAndStops) {
    const ErrorCase& c = GetParam();
    MazeFolder folder;
    LoadedMaze loaded = folder.load(c.content);
    const Maze& maze = *loaded.maze;
    EXPECT_EQ(loaded.console, c.message);
    EXPECT_EQ(maze.getWidth(), c.width);
    EXPECT_EQ(maze.getHeight(), c.height);
    EXPECT_EQ(typeRows(maze), c.types);
    for (const MazeCell& cell : maze.cells) EXPECT_EQ(cell.getRegion(), 0);
    EXPECT_TRUE(maze.regions.empty());
    EXPECT_TRUE(maze.sounds.empty());
    EXPECT_TRUE(loaded.sounds.empty());
    EXPECT_EQ(maze.description, "");
}

const std::string rest = "1.0\n1\n7 255 Cave\n7 7 7\n7 7 7\n0\nWelcome\n";
const std::string newlineMessage = std::string(
    "Found unexpected newline character (you should ensure that lines 2 through 3 of file: ") +
    pathOf + "have exactly 3 characters.  \n";

INSTANTIATE_TEST_SUITE_P(
    Cases, MazeLoaderError,
    ::testing::Values(
        ErrorCase{"EmptyFile", "",
                  "This is Version 2 of Veldo, please ensure that the maze file you are trying to "
                  "load is also version2.  \n",
                  0, 0, {}},
        ErrorCase{"OtherVersion", "VELDOV.1\n3 2\nX E\nXSX\n" + rest,
                  "This is Version 2 of Veldo, please ensure that the maze file you are trying to "
                  "load is also version2.  \n",
                  0, 0, {}},
        ErrorCase{"ShortMagic", "VELDOV.\n3 2\n",
                  "This is Version 2 of Veldo, please ensure that the maze file you are trying to "
                  "load is also version2.  \n",
                  0, 0, {}},
        ErrorCase{"SpaceAfterHeight", "VELDOV.2\n3 2 \nX E\nXSX\n" + rest, newlineMessage, 3, 2,
                  {"   ", "   "}},
        ErrorCase{"NewlineInSecondRow", "VELDOV.2\n3 2\nX E\nXS\n" + rest, newlineMessage, 3, 2,
                  {"X E", "XS "}},
        ErrorCase{"RowTooLong", "VELDOV.2\n3 2\nXXXX\nXSX\n" + rest,
                  "Found unexpected character: X.  \n", 3, 2, {"XXX", "   "}},
        ErrorCase{"RowTooLongBySpace", "VELDOV.2\n3 2\nX E\nXXX \n" + rest,
                  "Found unexpected character.  There must be more than 3 characters in of the "
                  "lines between 2 and 3.  \n",
                  3, 2, {"X E", "XXX"}},
        ErrorCase{"RowTooLongByStart", "VELDOV.2\n3 2\nX ES\nXSX\n" + rest,
                  "Found unexpected character.  There must be more than 3 characters in of the "
                  "lines between 2 and 3.  \n",
                  3, 2, {"X E", "   "}},
        // The file is shorter than its grid: the error is found before any cell is made.
        ErrorCase{"EndInsideGrid", "VELDOV.2\n3 2\nX E\nX",
                  "Found unexpected character: \xff.  \n", 0, 0, {}}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(MazeLoader, MissingFileNamesThePathAsGiven) {
    MazeFolder folder;
    LoadedMaze loaded = folder.loadMissing("absent.maze");
    EXPECT_EQ(loaded.console, "File: .\\base\\mazes\\absent.maze not found.  \n");
    expectEmpty(*loaded.maze);
}

TEST(MazeLoader, OversizedMazeIsRefusedWithOneErrorLine) {
    const char* sizes[] = {"5000 4000", "70000 70000", "2147483647 2147483647",
                           "2000000000 0", "-1 2000000000"};
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        MazeFolder folder;
        LoadedMaze loaded = folder.load(std::string("VELDOV.2\n") + size + "\nXXX\n1.0\n0\n0\nText\n");
        EXPECT_EQ(loaded.console.rfind(std::string("Error: ") + pathOf, 0), 0u) << loaded.console;
        EXPECT_EQ(loaded.console.find('\n'), loaded.console.size() - 1) << "one line";
        expectEmpty(*loaded.maze);
    }
    // The largest grid allowed still loads.
    MazeFolder folder;
    const std::string row = "S" + std::string(998, ' ') + "E\n";
    std::string grid;
    for (int j = 0; j < 1000; ++j) grid += row;
    LoadedMaze loaded = folder.load("VELDOV.2\n1000 1000\n" + grid + "1.0\n0\n");
    EXPECT_EQ(loaded.console, "");
    EXPECT_EQ(loaded.result.message, "");
    EXPECT_EQ(loaded.maze->getWidth(), 1000);
    EXPECT_EQ(loaded.maze->cells.size(), 1000000u);
}

// A few bytes that announce a grid far longer than the file: the loader reports the
// error the rows would give without making the announced cells first (a 19-byte file
// used to make 16 million of them).
TEST(MazeLoader, GridLongerThanTheFileIsReportedWithoutMakingItsCells) {
    struct Case {
        const char* name;
        std::string content;
        std::string message;
    };
    const Case cases[] = {
        {"size alone", "VELDOV.2\n1000 1000\n", "Found unexpected character: \xff.  \n"},
        {"short first row", "VELDOV.2\n1000 1000\nXSE\n",
         std::string("Found unexpected newline character (you should ensure that lines 2 through 1001 of file: ") +
             pathOf + "have exactly 1000 characters.  \n"},
        {"rows cut short", "VELDOV.2\n4 900\nXSEX\nX  X\n", "Found unexpected character: \xff.  \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MazeFolder folder;
        LoadedMaze loaded = folder.load(c.content);
        EXPECT_EQ(loaded.console, c.message);
        EXPECT_EQ(loaded.result.message + "\n", c.message);
        expectEmpty(*loaded.maze);
    }
}

// Every printed loader error marks the maze as not loaded; a quiet early end does not.
TEST(MazeLoader, LoadErrorHoldsThePrintedMessage) {
    MazeFolder folder;
    LoadedMaze missing = folder.loadMissing("absent.maze");
    EXPECT_EQ(missing.result.message + "\n", missing.console);
    LoadedMaze version = folder.load("VELDOV.1\n");
    EXPECT_EQ(version.result.message + "\n", version.console);
    LoadedMaze grid = folder.load("VELDOV.2\n3 1\nXXXX\n1.0\n0\n0 0 0\n0\n");
    EXPECT_EQ(grid.result.message, "Found unexpected character: X.  ");
    LoadedMaze quiet = folder.load("VELDOV.2 3 2\n");
    EXPECT_EQ(quiet.console, "");
    EXPECT_EQ(quiet.result.message, "");
    LoadedMaze good = folder.load(fixture("small_3x2.maze"));
    EXPECT_EQ(good.result.message, "");
}

// Peak resident memory of this process so far, in kilobytes.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A file larger than any maze can need is refused with one line before it is read:
// a 200 MB file used to be read whole and copied several times.
TEST(MazeLoader, FileLargerThanAnyMazeIsRefusedUnread) {
    MazeFolder folder;
    const std::string path = folder.dir().write("base/mazes/huge.maze", "VELDOV.2\n3 1\nSXE\n1.0\n0\n0 0 0\n0\n\n");
    ASSERT_EQ(truncate(path.c_str(), 200LL * 1024 * 1024), 0);  // sparse: no disk used
    const long before = peakKilobytes();
    LoadedMaze loaded = folder.loadMissing("huge.maze");
    const long grown = peakKilobytes() - before;
    EXPECT_EQ(loaded.console, std::string("Error: .\\base\\mazes\\huge.maze is 209715200 bytes, more than any maze "
                                          "can need (") + std::to_string(maxMazeFileBytes) + "); not loaded.\n");
    EXPECT_EQ(loaded.result.message + "\n", loaded.console);
    expectEmpty(*loaded.maze);
    EXPECT_LT(grown, 20 * 1024) << "kilobytes of peak memory added by the refusal";
}

// A sound the maze places but nobody would hear gets one line naming the maze and the
// file when the maze loads; a playable one gets none.
TEST(MazeLoader, SoundFileMissingOrNotAudioIsNamedOnceAtLoad) {
    MazeFolder folder;
    testsupport::ScopedChdir here(folder.dir().path());
    folder.dir().write("base/sounds/tone.wav", testsupport::readFile(testsupport::sourceDir() + "/tests/fixtures/audio/tone.wav"));
    folder.dir().write("base/sounds/notes.wav", "these are words, not a sound");
    providerList().clear();
    mountFolder(".\\base");
    const std::string sounds =
        "3\n"
        "1 0 1.5 0.5 0.25 1 Tone\n200 0 0 sounds\\tone.wav\n"
        "1 0 1.5 0.5 0.25 1 Gone\n200 0 0 sounds\\gone.wav\n"
        "1 0 1.5 0.5 0.25 1 Notes\n200 0 0 sounds\\notes.wav\n"
        "\nDescription\n";
    LoadedMaze loaded = folder.load("VELDOV.2\n3 1\nSXE\n1.0\n0\n0 0 0\n" + sounds);
    providerList().clear();
    EXPECT_EQ(loaded.console, std::string("Maze ") + pathOf + ": sound file sounds\\gone.wav not found.\n" +
                                  "Maze " + pathOf + ": sound file sounds\\notes.wav is not a sound the game can play.\n");
    EXPECT_EQ(loaded.sounds.size(), 3u);
    EXPECT_EQ(loaded.result.message, "");
    EXPECT_EQ(loaded.maze->description, "Description\n");
    ConsoleCapture quiet;
    loaded.sounds.clear();
    loaded.maze.reset();
}
