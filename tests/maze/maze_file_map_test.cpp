// Where the loader finds each part of a maze file: the map the authoring tools point
// with, and the first read that failed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_file_map.h"
#include "maze/maze_loader.h"
#include "maze/maze_writer.h"

namespace {

const std::string smallFile =
    "VELDOV.2\n"                         // 1
    "3  2\n"                             // 2
    "X E\n"                              // 3
    "XSX\n"                              // 4
    "1.0\n"                              // 5
    "1\n"                                // 6
    "7 255 Cave\n"                       // 7
    "7 7 7\n"                            // 8
    " 7  7 7 rest\n"                     // 9
    "1\n"                                // 10
    "1 0 2.5 1.5 0.25 1 Fountain\n"      // 11
    "128 0 0 sounds\\water.wav\n"        // 12
    "skipped\n"                          // 13
    "Welcome\n";                         // 14

struct Mapped {
    std::unique_ptr<Maze> maze = std::make_unique<Maze>();
    MazeFileMap map;
    MazeLoadResult result;
    explicit Mapped(const std::string& text) {
        ConsoleCapture quiet;
        result = loadMazeText(*maze, text, "mapped", &map);
    }
    ~Mapped() {
        ConsoleCapture quiet;
        maze.reset();
    }
};

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

}  // namespace

TEST(MazeFileMap, EveryPartAtItsLineAndColumn) {
    const struct {
        MazePart part;
        int index;
        int row;
        int line;
        int column;
    } places[] = {
        {MazePart::magic, 0, 0, 1, 1},
        {MazePart::width, 0, 0, 2, 1},
        {MazePart::height, 0, 0, 2, 4},
        {MazePart::heightEnd, 0, 0, 2, 5},
        {MazePart::gridRow, 0, 0, 3, 1},
        {MazePart::gridRow, 1, 0, 4, 1},
        {MazePart::cell, 2, 0, 3, 3},
        {MazePart::cell, 1, 1, 4, 2},
        {MazePart::unusedReal, 0, 0, 5, 1},
        {MazePart::regionCount, 0, 0, 6, 1},
        {MazePart::regionNumber, 0, 0, 7, 1},
        {MazePart::regionColour, 0, 0, 7, 3},
        {MazePart::regionName, 0, 0, 7, 7},
        {MazePart::regionCell, 0, 0, 8, 1},
        {MazePart::regionCell, 2, 0, 8, 5},
        {MazePart::regionCell, 0, 1, 9, 2},
        {MazePart::regionCell, 1, 1, 9, 5},
        {MazePart::regionCell, 2, 1, 9, 7},
        {MazePart::regionRowRest, 0, 0, 8, 6},
        {MazePart::regionRowRest, 1, 0, 9, 8},
        {MazePart::soundCount, 0, 0, 10, 1},
        {MazePart::soundLoopMode, 0, 0, 11, 1},
        {MazePart::soundTag, 0, 0, 11, 3},
        {MazePart::soundX, 0, 0, 11, 5},
        {MazePart::soundZ, 0, 0, 11, 9},
        {MazePart::soundY, 0, 0, 11, 13},
        {MazePart::soundFlag, 0, 0, 11, 18},
        {MazePart::soundName, 0, 0, 11, 20},
        {MazePart::soundVolume, 0, 0, 12, 1},
        {MazePart::soundAuxA, 0, 0, 12, 5},
        {MazePart::soundAuxB, 0, 0, 12, 7},
        {MazePart::soundPath, 0, 0, 12, 9},
        {MazePart::skippedLine, 0, 0, 13, 1},
        {MazePart::description, 0, 0, 14, 1},
    };
    // Carriage returns before the line feeds change no line and no column.
    for (const std::string& text : {smallFile, crlf(smallFile)}) {
        SCOPED_TRACE(text.size());
        const Mapped loaded(text);
        ASSERT_TRUE(loaded.result.loaded());
        EXPECT_FALSE(loaded.map.failedPart.has_value());
        EXPECT_EQ(loaded.map.declaredWidth, 3);
        EXPECT_EQ(loaded.map.declaredHeight, 2);
        for (const auto& p : places) {
            SCOPED_TRACE("part " + std::to_string(static_cast<int>(p.part)) + " (" + std::to_string(p.index) + ", " +
                         std::to_string(p.row) + ")");
            const std::optional<FilePosition> at = loaded.map.find(p.part, p.index, p.row);
            ASSERT_TRUE(at.has_value());
            EXPECT_EQ(at->line, p.line);
            EXPECT_EQ(at->column, p.column);
        }
        // Parts the file does not have.
        EXPECT_FALSE(loaded.map.find(MazePart::cell, 3, 0));
        EXPECT_FALSE(loaded.map.find(MazePart::cell, 0, 2));
        EXPECT_FALSE(loaded.map.find(MazePart::regionCell, 3, 0));
        EXPECT_FALSE(loaded.map.find(MazePart::regionNumber, 1));
        EXPECT_FALSE(loaded.map.find(MazePart::soundPath, 1));
        EXPECT_FALSE(loaded.map.find(MazePart::gridRow, -1));
        EXPECT_EQ(loaded.map.count(MazePart::gridRow), 2);
        EXPECT_EQ(loaded.map.count(MazePart::cell), 6);
        EXPECT_EQ(loaded.map.count(MazePart::regionCell), 6);
        EXPECT_EQ(loaded.map.count(MazePart::soundName), 1);
    }
}

// The map changes nothing the loader does: the same maze with and without it.
TEST(MazeFileMap, LoadsTheSameMazeAsWithoutIt) {
    const Mapped mapped(smallFile);
    Maze plain;
    ConsoleCapture quiet;
    ASSERT_TRUE(loadMazeText(plain, smallFile, "plain").loaded());
    EXPECT_EQ(writeMaze(*mapped.maze), writeMaze(plain));
    EXPECT_EQ(mapped.maze->description, "Welcome\n");
}

// The first read that fails is where the loader reads nothing more: its part stands
// where it found nothing it could take, and no part after it is noted.
TEST(MazeFileMap, TheFirstFailedReadAndWhereItStands) {
    const std::string grid = "VELDOV.2\n2 1\nSE\n1.0\n";
    const struct {
        const char* name;
        std::string text;
        MazePart part;
        int line;
        int column;
        MazePart notReached;
    } cases[] = {
        {"text after the magic", "VELDOV.2 2 1\nSE\n", MazePart::magic, 1, 1, MazePart::width},
        {"a width that is no number", "VELDOV.2\n two 1\n", MazePart::width, 2, 2, MazePart::height},
        {"the file ends after the grid", grid, MazePart::regionCount, 5, 1, MazePart::regionNumber},
        {"a colour that is no number", grid + "1\n3 red Hall\n", MazePart::regionColour, 6, 3, MazePart::regionName},
        {"a region name past 999 bytes", grid + "1\n3 255 " + std::string(1000, 'n') + "\n", MazePart::regionName, 6, 7,
         MazePart::regionCell},
        {"a region row cut short by the end", grid + "0\n4\n", MazePart::regionCell, 7, 1, MazePart::regionRowRest},
        {"a sound without its path", grid + "0\n0 0\n1\n1 0 1 1 0 1 Bell\n9 0 0", MazePart::soundPath, 9, 6,
         MazePart::skippedLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mapped loaded(c.text);
        ASSERT_TRUE(loaded.map.failedPart.has_value());
        EXPECT_EQ(*loaded.map.failedPart, c.part);
        const int k = loaded.map.count(c.part) - 1;
        const std::optional<FilePosition> at =
            c.part == MazePart::regionCell ? loaded.map.find(c.part, k % 2, k / 2) : loaded.map.find(c.part, k);
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(at->line, c.line);
        EXPECT_EQ(at->column, c.column);
        EXPECT_EQ(loaded.map.count(c.notReached), 0);
        EXPECT_FALSE(loaded.map.find(MazePart::description));
    }
}

// A structural error stops the loader: the map holds what came before it.
TEST(MazeFileMap, HoldsThePartsBeforeALoadError) {
    const Mapped tooLarge("VELDOV.2\n5000  4000\nX\n");
    EXPECT_EQ(tooLarge.result.status, MazeLoadStatus::tooLarge);
    EXPECT_EQ(tooLarge.map.declaredWidth, 5000);
    EXPECT_EQ(tooLarge.map.declaredHeight, 4000);
    EXPECT_EQ(tooLarge.map.find(MazePart::height)->column, 7);
    EXPECT_FALSE(tooLarge.map.find(MazePart::heightEnd));

    const Mapped badRow("VELDOV.2\n3 2\nX E\nXSXX\n1.0\n");
    EXPECT_EQ(badRow.result.status, MazeLoadStatus::unexpectedCharacter);
    EXPECT_EQ(badRow.result.line, 4);
    EXPECT_EQ(badRow.result.column, 4);
    EXPECT_EQ(badRow.map.count(MazePart::gridRow), 2);
    EXPECT_EQ(badRow.map.find(MazePart::cell, 2, 1)->column, 3);
    EXPECT_FALSE(badRow.map.find(MazePart::unusedReal));
}
