// The records file: what a run to the exit makes of a maze's record, the file's text
// read back to the same book, bad lines each reported once and skipped with the rest
// kept, a later version left alone, an edited maze starting afresh, and a save that
// never leaves a broken file.
#include <gtest/gtest.h>


#include <filesystem>
#include <string>
#include <vector>

#include "common/console.h"
#include "maze/maze_records.h"
#include "support/paths.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

RecordedMaze fileMaze(const std::string& name, const std::string& content) {
    RecordedMaze maze;
    maze.kind = RecordedMaze::file;
    maze.name = name;
    maze.hash = contentHash(content);
    return maze;
}

RecordedMaze randomMaze(RandomMazeSize size, uint64_t number, const std::string& content) {
    RecordedMaze maze;
    maze.kind = RecordedMaze::random;
    maze.name = randomSizeKey(size);
    maze.number = number;
    maze.hash = contentHash(content);
    return maze;
}

RunFigures run(long long milliseconds, int steps, int bumps) { return RunFigures{milliseconds, steps, bumps}; }

void expectSameRun(const RunFigures& a, const RunFigures& b) {
    EXPECT_EQ(a.milliseconds, b.milliseconds);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.bumps, b.bumps);
}

void expectSameBook(const RecordBook& a, const RecordBook& b) {
    ASSERT_EQ(a.records().size(), b.records().size());
    for (size_t k = 0; k < a.records().size(); ++k) {
        SCOPED_TRACE(k);
        const MazeRecord& x = a.records()[k];
        const MazeRecord& y = b.records()[k];
        EXPECT_EQ(x.maze.kind, y.maze.kind);
        EXPECT_EQ(x.maze.name, y.maze.name);
        EXPECT_EQ(x.maze.number, y.maze.number);
        EXPECT_EQ(x.maze.hash, y.maze.hash);
        EXPECT_EQ(x.shortest, y.shortest);
        expectSameRun(x.best, y.best);
        expectSameRun(x.last, y.last);
    }
}

// A book with every kind of line, a name with the characters that need escaping.
RecordBook fullBook(const std::string& path) {
    RecordBook book(path);
    book.addRun(fileMaze("1_First_steps.maze", "one"), 6, run(9000, 7, 1));
    book.addRun(fileMaze("1_First_steps.maze", "one"), 6, run(5400, 6, 0));
    book.addRun(fileMaze("tab\there\\and\nline.maze", "two"), 30, run(61234, 44, 3));
    book.addRun(randomMaze(RandomMazeSize::huge, 98765, "three"), 420, run(600500, 612, 17));
    book.passLesson("1_Walking.maze");
    book.passLesson("3_Wall_ahead.maze");
    return book;
}

}  // namespace

TEST(RecordBook, ARunKeepsTheBestAndTheLast) {
    RecordBook book("");
    const RecordedMaze maze = fileMaze("a.maze", "content");
    RunVerdict first = book.addRun(maze, 10, run(20000, 14, 2));
    EXPECT_TRUE(first.firstRun);
    EXPECT_FALSE(first.newBest) << "nothing to beat on the first run";

    RunVerdict slower = book.addRun(maze, 10, run(25000, 12, 0));
    EXPECT_FALSE(slower.firstRun);
    EXPECT_FALSE(slower.newBest);
    ASSERT_EQ(book.records().size(), 1u);
    expectSameRun(book.records()[0].best, run(20000, 14, 2));
    expectSameRun(book.records()[0].last, run(25000, 12, 0));

    RunVerdict faster = book.addRun(maze, 10, run(19999, 16, 5));
    EXPECT_TRUE(faster.newBest);
    expectSameRun(book.records()[0].best, run(19999, 16, 5));
    expectSameRun(book.records()[0].last, run(19999, 16, 5));
    EXPECT_EQ(book.records()[0].shortest, 10);

    RunVerdict equal = book.addRun(maze, 10, run(19999, 10, 0));
    EXPECT_FALSE(equal.newBest) << "as fast is not faster";
}

TEST(RecordBook, AnEditedMazeStartsAfresh) {
    RecordBook book("");
    book.addRun(fileMaze("a.maze", "before"), 10, run(8000, 10, 0));
    const RunVerdict edited = book.addRun(fileMaze("a.maze", "after"), 12, run(30000, 20, 4));
    EXPECT_TRUE(edited.firstRun);
    EXPECT_FALSE(edited.newBest) << "slower, but the old content's best no longer counts";
    ASSERT_EQ(book.records().size(), 1u);
    EXPECT_EQ(book.records()[0].maze.hash, contentHash("after"));
    expectSameRun(book.records()[0].best, run(30000, 20, 4));
    EXPECT_EQ(book.records()[0].shortest, 12);

    // A random maze is its size and number: the same number in another size is another maze.
    book.addRun(randomMaze(RandomMazeSize::small, 5, "s"), 9, run(4000, 9, 0));
    book.addRun(randomMaze(RandomMazeSize::medium, 5, "m"), 30, run(9000, 31, 0));
    EXPECT_EQ(book.records().size(), 3u);
    EXPECT_TRUE(book.addRun(randomMaze(RandomMazeSize::small, 5, "s"), 9, run(3000, 9, 0)).newBest);
    EXPECT_EQ(book.records()[0].maze.name, "small") << "the maze played last comes first";
}

TEST(RecordBook, TheFileComesBackAsItWasSaved) {
    TempDir dir;
    const std::string path = dir.file("deep/er/veldo/records");
    const RecordBook saved = fullBook(path);
    ASSERT_TRUE(saved.save()) << "the folders above it are made";

    RecordBook read(path);
    ConsoleCapture console;
    read.load();
    EXPECT_EQ(console.text(), "");
    expectSameBook(read, saved);
    EXPECT_TRUE(read.lessonPassed("1_Walking.maze"));
    EXPECT_TRUE(read.lessonPassed("3_Wall_ahead.maze"));
    EXPECT_FALSE(read.lessonPassed("2_The_cane.maze"));
    EXPECT_EQ(read.records()[1].maze.name, "tab\there\\and\nline.maze");
    EXPECT_EQ(read.text(), saved.text());
    EXPECT_EQ(testsupport::readFile(path), saved.text());
    EXPECT_EQ(saved.text().substr(0, saved.text().find('\n')), "veldo records 1");
    // Written beside and renamed: nothing is left next to it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.file("deep/er/veldo"))) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"records"});
}

TEST(RecordBook, AMissingFileIsAnEmptyBookAndSaysNothing) {
    TempDir dir;
    RecordBook book(dir.file("none/records"));
    ConsoleCapture console;
    book.load();
    EXPECT_TRUE(book.records().empty());
    EXPECT_EQ(console.text(), "");
}

TEST(RecordBook, EachBadLineIsReportedOnceAndSkippedTheRestKept) {
    const std::string good1 = "maze\tgood.maze\t0123456789abcdef\t6\t5400\t6\t0\t9000\t7\t1";
    const std::string good2 = "random\tlarge\t42\tfedcba9876543210\t100\t70000\t120\t2\t70000\t120\t2";
    const std::string good3 = "lesson\t2_The_cane.maze";
    struct Case {
        const char* line;
        const char* why;  // in the console line
    } cases[] = {
        {"maze\tx.maze\t0123456789abcdef\t6\t5400\t6\t0\t9000\t7", "a maze line holds 10 fields, not 9"},
        {"maze\tx.maze\t0123456789abcdef\t6\t5400\t6\t0\t9000\t7\t1\t1", "a maze line holds 10 fields, not 11"},
        {"maze\t\t0123456789abcdef\t6\t5400\t6\t0\t9000\t7\t1", "the maze's name \"\" cannot be read"},
        {"maze\tbad\\q.maze\t0123456789abcdef\t6\t5400\t6\t0\t9000\t7\t1", "cannot be read"},
        {"maze\tx.maze\t0123456789ABCDEF\t6\t5400\t6\t0\t9000\t7\t1", "is not 16 hexadecimal digits"},
        {"maze\tx.maze\t0123456789abcde\t6\t5400\t6\t0\t9000\t7\t1", "is not 16 hexadecimal digits"},
        {"maze\tx.maze\t0123456789abcdef\t-6\t5400\t6\t0\t9000\t7\t1", "are whole numbers"},
        {"maze\tx.maze\t0123456789abcdef\t6\t54.5\t6\t0\t9000\t7\t1", "are whole numbers"},
        {"maze\tx.maze\t0123456789abcdef\t6\t5400\t6\t0\t9000\tseven\t1", "are whole numbers"},
        {"maze\tx.maze\t0123456789abcdef\t6\t5400\t6\t99999999999\t9000\t7\t1", "are whole numbers"},
        {"random\tenormous\t42\tfedcba9876543210\t1\t1\t1\t1\t1\t1\t1", "\"enormous\" is not a size"},
        {"random\tsmall\tforty\tfedcba9876543210\t1\t1\t1\t1\t1\t1\t1", "\"forty\" is not a whole number"},
        {"random\tsmall\t42\tfedcba9876543210\t1\t1\t1\t1\t1\t1", "holds 11 fields, not 10"},
        {"lesson", "a lesson line holds"},
        {"lesson\t", "a lesson line holds"},
        {"lesson\ta\tb", "a lesson line holds"},
        {"best\tx.maze", "\"best\" is not a kind of line"},
        {"maze good.maze 0123456789abcdef 6 5400 6 0 9000 7 1", "is not a kind of line"},
        {"maze\tgood.maze\t0123456789abcdef\t7\t1\t1\t1\t1\t1\t1", "the maze has a record on an earlier line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        const std::string path = dir.write("records", "veldo records 1\n" + good1 + "\n" + c.line + "\n" + good2 +
                                                          "\r\n\n" + good3 + "\n");
        RecordBook book(path);
        ConsoleCapture console;
        book.load();
        const std::string said = console.text();
        EXPECT_EQ(said.rfind(path + ":3: ", 0), 0u) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        EXPECT_NE(said.find("; the line is skipped."), std::string::npos) << said;
        ASSERT_EQ(book.records().size(), 2u);
        EXPECT_EQ(book.records()[0].maze.name, "good.maze");
        expectSameRun(book.records()[0].best, run(5400, 6, 0));
        expectSameRun(book.records()[0].last, run(9000, 7, 1));
        EXPECT_EQ(book.records()[1].maze.number, 42u);
        EXPECT_TRUE(book.lessonPassed("2_The_cane.maze"));
        // The next save keeps the good lines and drops the bad one.
        ASSERT_TRUE(book.save());
        EXPECT_EQ(testsupport::readFile(path), "veldo records 1\n" + good1 + "\n" + good2 + "\n" + good3 + "\n");
    }
}

TEST(RecordBook, ALaterVersionIsNeitherReadNorReplaced) {
    TempDir dir;
    const std::string newer = "veldo records 2\nmaze\tsomething new\n";
    const std::string path = dir.write("records", newer);
    RecordBook book(path);
    ConsoleCapture console;
    book.load();
    EXPECT_NE(console.text().find("version 2, newer than this game's 1"), std::string::npos) << console.text();
    EXPECT_EQ(console.text().find('\n'), console.text().size() - 1);
    EXPECT_TRUE(book.records().empty());
    book.addRun(fileMaze("a.maze", "a"), 3, run(1000, 3, 0));
    EXPECT_FALSE(book.save());
    EXPECT_EQ(testsupport::readFile(path), newer);
}

TEST(RecordBook, AFailedSaveSaysSoInOneLine) {
    TempDir dir;
    // A file where its folder should be.
    dir.write("veldo", "a file");
    RecordBook noFolder(dir.file("veldo/records"));
    noFolder.passLesson("a.maze");
    {
        ConsoleCapture console;
        EXPECT_FALSE(noFolder.save());
        EXPECT_EQ(console.text(), "Error: the records could not be saved as " + dir.file("veldo/records") +
                                      ": its folder cannot be made.\n");
    }
    // A folder in the file's place: nothing replaces it, nothing is left beside it.
    fs::create_directories(dir.file("data/records"));
    RecordBook folder(dir.file("data/records"));
    folder.passLesson("a.maze");
    ConsoleCapture console;
    EXPECT_FALSE(folder.save());
    EXPECT_EQ(console.text(),
              "Error: the records could not be saved as " + dir.file("data/records") + ": it could not be replaced.\n");
    EXPECT_TRUE(fs::is_directory(dir.file("data/records")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("data")), fs::directory_iterator()), 1);
}

TEST(RecordBook, TheRecordsFileIsInThePlayersDataFolder) {
    const char* saved = getenv("XDG_DATA_HOME");
    const std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(recordsFilePath(), "/data/home/veldo/records");
    if (saved) setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST(RecordBook, ContentHashesTellContentsApart) {
    EXPECT_EQ(contentHash(""), "cbf29ce484222325");
    EXPECT_EQ(contentHash("a"), "af63dc4c8601ec8c");
    EXPECT_NE(contentHash("maze 1"), contentHash("maze 2"));
    EXPECT_EQ(contentHash("same"), contentHash("same"));
}
