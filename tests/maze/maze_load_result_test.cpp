// What the loader returns besides its console messages: loaded, or which error at
// which line, with the line it printed. And mazes come from every mounted folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_reader.h"
#include "maze_test_support.h"
#include "phrases/phrases.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using mazetest::fixture;
using mazetest::LoadedMaze;
using mazetest::MazeFolder;

// The place is the read that met the error: the magic, the width of a grid too large,
// the byte that broke a grid row, or the end of a file that ends inside its grid.
TEST(MazeLoadResult, EachOutcomeWithItsPlaceAndThePrintedMessage) {
    struct Case {
        const char* name;
        std::string content;
        MazeLoadStatus status;
        int line;
        int column;
    } cases[] = {
        {"loaded", fixture("small_3x2.maze"), MazeLoadStatus::loaded, 0, 0},
        {"wrong magic", "VELDOV.1\n3 2\n", MazeLoadStatus::wrongVersion, 1, 1},
        {"too large", "VELDOV.2\n5000 5000\n", MazeLoadStatus::tooLarge, 2, 1},
        {"too large, sides on two lines", "VELDOV.2\n  5000\n5000\n", MazeLoadStatus::tooLarge, 2, 3},
        {"row ends early", "VELDOV.2\n3 2\nX E\nXS\n1.0\n", MazeLoadStatus::unexpectedNewline, 4, 3},
        {"open cell past the width", "VELDOV.2\n3 2\nX E \nXSX\n1.0\n", MazeLoadStatus::rowTooLong, 3, 4},
        {"other byte past the width", "VELDOV.2\n3 2\nX E\nXSXQ\n1.0\n", MazeLoadStatus::unexpectedCharacter, 4, 4},
        {"carriage returns keep the lines", "VELDOV.2\r\n3 2\r\nX E\r\nXS\r\n1.0\r\n",
         MazeLoadStatus::unexpectedNewline, 4, 3},
        {"file ends inside the grid", "VELDOV.2\n3 2\nX E\nX", MazeLoadStatus::unexpectedCharacter, 4, 2},
        {"file ends after a whole row", "VELDOV.2\n3 2\nX E\n", MazeLoadStatus::unexpectedCharacter, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MazeFolder folder;
        LoadedMaze loaded = folder.load(c.content);
        const MazeLoadResult& result = loaded.result;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.loaded(), c.status == MazeLoadStatus::loaded);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.column, c.column);
        if (c.status == MazeLoadStatus::loaded) {
            EXPECT_EQ(result.message, "");
            EXPECT_EQ(loaded.console, "");
        } else {
            EXPECT_FALSE(result.message.empty());
            EXPECT_EQ(result.message + "\n", loaded.console);
            // The player hears the same words, made from the result's facts.
            EXPECT_EQ(mazeNotLoaded(result), result.message);
        }
    }
}

TEST(MazeLoadResult, AFileNotReadHasNoLine) {
    MazeFolder folder;
    LoadedMaze missing = folder.loadMissing("gone.maze");
    EXPECT_EQ(missing.result.status, MazeLoadStatus::fileNotFound);
    EXPECT_EQ(missing.result.line, 0);
    EXPECT_EQ(missing.result.message, "File: .\\base\\mazes\\gone.maze not found.  ");

    const std::string path = folder.dir().write("base/mazes/huge.maze", fixture("small_3x2.maze"));
    ASSERT_EQ(truncate(path.c_str(), maxMazeFileBytes + 1), 0);  // sparse: no disk used
    LoadedMaze huge = folder.loadMissing("huge.maze");
    EXPECT_EQ(huge.result.status, MazeLoadStatus::fileTooLarge);
    EXPECT_EQ(huge.result.line, 0);
    EXPECT_EQ(huge.result.message + "\n", huge.console);
    for (const MazeLoadResult* result : {&missing.result, &huge.result})
        EXPECT_EQ(mazeNotLoaded(*result), result->message);
}

// The loader reads through the mounted folders: a maze only the second folder holds
// loads, and messages name the file as the caller asked.
TEST(MazeLoadResult, MazesLoadFromEveryMountedFolder) {
    testsupport::TempDir shipped, added;
    shipped.write("mazes/first.maze", fixture("small_3x2.maze"));
    added.write("mazes/Second.maze", fixture("small_3x2.maze"));
    providerList().clear();
    mountFolder(shipped.path().c_str());
    mountFolder(added.path().c_str());
    Maze second, missing;
    MazeLoadResult secondResult, missingResult;
    std::string console;
    {
        ConsoleCapture capture;
        secondResult = loadMaze(second, "mazes\\second.maze", ".\\base\\mazes\\second.maze");
        missingResult = loadMaze(missing, "mazes\\third.maze", ".\\base\\mazes\\third.maze");
        console = capture.text();
    }
    providerList().clear();
    EXPECT_TRUE(secondResult.loaded());
    EXPECT_EQ(second.getWidth(), 3);
    EXPECT_EQ(second.description, "Welcome\n");
    EXPECT_EQ(missingResult.status, MazeLoadStatus::fileNotFound);
    EXPECT_EQ(console, "File: .\\base\\mazes\\third.maze not found.  \n");
    ConsoleCapture quiet;  // the mazes' deletion lines
}

// The authoring tools' loaders: a host file named as given, and text in memory.
TEST(MazeLoadResult, HostFilesAndTextLoadAlike) {
    testsupport::TempDir dir;
    const std::string path = dir.write("small.maze", fixture("small_3x2.maze"));
    ConsoleCapture capture;
    Maze fromFile, fromText, missing, broken;
    const MazeLoadResult fromFileResult = loadMazeHostFile(fromFile, path.c_str());
    const MazeLoadResult fromTextResult = loadMazeText(fromText, fixture("small_3x2.maze"), "in memory");
    const MazeLoadResult missingResult = loadMazeHostFile(missing, (dir.path() + "/none.maze").c_str());
    const MazeLoadResult brokenResult = loadMazeText(broken, "VELDOV.2\n2 1\nXXX\n", "in memory");
    const std::string console = capture.text();
    EXPECT_TRUE(fromFileResult.loaded());
    EXPECT_TRUE(fromTextResult.loaded());
    EXPECT_EQ(fromFile.cells.size(), 6u);
    EXPECT_EQ(fromText.cells.size(), 6u);
    EXPECT_EQ(fromText.description, fromFile.description);
    EXPECT_EQ(missingResult.status, MazeLoadStatus::fileNotFound);
    EXPECT_EQ(missingResult.message, "File: " + dir.path() + "/none.maze not found.  ");
    EXPECT_EQ(brokenResult.status, MazeLoadStatus::unexpectedCharacter);
    EXPECT_EQ(brokenResult.line, 3);
    EXPECT_EQ(brokenResult.column, 3);
    EXPECT_EQ(console, "File: " + dir.path() + "/none.maze not found.  \nFound unexpected character: X.  \n");
}
