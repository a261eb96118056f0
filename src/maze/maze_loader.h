#pragma once
// Loading a maze file. The loader prints its console messages and also returns what
// happened, so callers act on a failed load without reading the console.
#include <memory>
#include <string>

class Maze;
class MazeFileMap;

enum class MazeLoadStatus {
    loaded,               // the whole file was read (numbers it could not read count as 0)
    fileNotFound,         // "File: ... not found."
    fileTooLarge,         // the file is larger than any maze can need; not read
    wrongVersion,         // the first line is not the format's magic
    unexpectedNewline,    // a grid row ends before the width says
    rowTooLong,           // a grid row goes on past the width with an open cell
    unexpectedCharacter,  // a grid row goes on past the width with another byte
    tooLarge,             // the declared grid has more cells than the loader allows
};

struct MazeLoadResult {
    MazeLoadStatus status = MazeLoadStatus::loaded;
    // Where loading stopped (from 1): the magic, the width of a grid too large, or the
    // byte of a grid row that broke it (past the last byte when the file ended there).
    // 0 when the file was not read, and after a successful load.
    int line = 0;
    int column = 0;
    // The console line of a failed load as printed, without its line end; empty after
    // a successful load.
    std::string message;
    // What the sentence the player hears is made of: the file as the messages show it,
    // the grid's declared width and height, the byte found after or in a grid row, and
    // the file's size in bytes (what each status uses of them).
    std::string file;
    int width = 0;
    int height = 0;
    char character = 0;
    long long bytes = 0;

    bool loaded() const { return status == MazeLoadStatus::loaded; }
};

// Each loader fills `maze` (an empty maze) and returns what happened. Messages name
// the file as `shownAs`. With a `map`, each also records there where every part it
// reads stands (an empty map; the loading is the same).
//
// The file at `path` of the virtual file system (mazes from every mounted folder).
MazeLoadResult loadMaze(Maze& maze, const char* path, const char* shownAs, MazeFileMap* map = nullptr);
// A file of the host, named by its host path ('\\' separates names too), which the
// messages show: the authoring tools and benchmarks read maze files from anywhere.
MazeLoadResult loadMazeHostFile(Maze& maze, const char* hostPath, MazeFileMap* map = nullptr);
// The same, into a new maze (authoring tools, benchmarks, tests).
std::unique_ptr<Maze> mazeFromHostFile(const char* hostPath);
// A file's content already in memory.
MazeLoadResult loadMazeText(Maze& maze, const std::string& bytes, const char* shownAs, MazeFileMap* map = nullptr);
// A file's text as the loader reads it: MazeReader::dropCarriageReturns has made it
// (the checker mends such a text), so every byte in it is read as it is. No size limit.
MazeLoadResult loadMazeReadText(Maze& maze, const std::string& text, const char* shownAs, MazeFileMap* map = nullptr);

// A host path as the tools give it, with '\\' turned into the host's separator.
std::string mazeHostPath(const char* path);
