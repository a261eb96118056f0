#pragma once
// The player's records: for each maze played to its exit, the best run and the last
// one, and the lessons passed. Kept in a small text file, written whole and renamed
// into place. A maze is known by its file name (a random maze by its size and number)
// and by a hash of its content, so an edited maze starts afresh.
//
// The file: the line "veldo records 1", then one line per record, fields separated by
// tabs (a tab, a line break or a backslash in a name written as \t, \n, \\):
//   maze    NAME  HASH  SHORTEST  BEST-MS BEST-STEPS BEST-BUMPS  LAST-MS LAST-STEPS LAST-BUMPS
//   random  SIZE NUMBER  HASH  SHORTEST  (the six figures)
//   lesson  NAME
// the most recently played maze first. HASH is 16 hexadecimal digits; SIZE one of
// small, medium, large, huge.
#include <cstdint>
#include <string>
#include <vector>

#include "maze/maze_generate.h"

// A run through a maze from the start to the exit.
struct RunFigures {
    long long milliseconds = 0;  // game time, pauses excluded
    int steps = 0;               // the walker's steps (cells walked, a diagonal counting two)
    int bumps = 0;               // walks into a wall
};

struct RecordedMaze {
    enum Kind { file, random };
    Kind kind = file;
    std::string name;     // file: the maze file's name; random: its size's word
    uint64_t number = 0;  // random: the maze's number
    std::string hash;     // of the maze file's content (contentHash)
    // The same maze file or random maze, whatever its content.
    bool sameSlot(const RecordedMaze& other) const {
        return kind == other.kind && name == other.name && number == other.number;
    }
};

struct MazeRecord {
    RecordedMaze maze;
    int shortest = 0;  // the shortest walk from the start to an exit, in the walker's steps
    RunFigures best;   // the fastest run
    RunFigures last;   // the latest run
};

// What a run to the exit made of the record.
struct RunVerdict {
    bool firstRun = false;  // no earlier run of this maze (or of its content)
    bool newBest = false;   // faster than the best earlier run
};

class RecordBook {
public:
    // The file at `hostPath` (empty: nothing is read or saved). Nothing is read yet.
    explicit RecordBook(std::string hostPath);

    // Reads the file. A missing file is an empty book. A line that cannot be read gives
    // one console line and is skipped (it is gone after the next save); the rest is kept.
    // A file of a later version gives one console line and is neither read nor replaced.
    void load();
    // Writes the book (making its folder); one console line when it cannot.
    bool save() const;

    // The text of the file, and reading one (`shownAs` names it in console lines).
    std::string text() const;
    void readText(const std::string& text, const std::string& shownAs);

    // A run that reached the exit: the maze's record made or updated (a record of other
    // content in the same slot replaced), and moved to the front.
    RunVerdict addRun(const RecordedMaze& maze, int shortest, const RunFigures& run);
    const std::vector<MazeRecord>& records() const { return records_; }

    bool lessonPassed(const std::string& lesson) const;
    void passLesson(const std::string& lesson);

    const std::string& path() const { return path_; }

private:
    bool readLine(const std::string& line, std::string& why);

    std::string path_;
    std::vector<MazeRecord> records_;
    std::vector<std::string> lessons_;
    bool keepFile_ = false;  // a later version's file: left as it is
};

// $XDG_DATA_HOME/veldo/records (userDataFolder); empty when there is no such folder.
std::string recordsFilePath();

// A hash of a file's bytes (FNV-1a, 64 bits), as 16 lower-case hexadecimal digits.
std::string contentHash(const std::string& bytes);

// The size words of the file, by RandomMazeSize: "small", "medium", "large", "huge".
const char* randomSizeKey(RandomMazeSize size);
