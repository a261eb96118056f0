#pragma once
// Loading a maze file. The loader prints its console messages and also returns what
// happened, so callers act on a failed load without reading the console.
#include <string>

class Maze;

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
    // Line of the file (from 1) where loading stopped; 0 when the file was not read.
    int line = 0;
    // The console line of a failed load as printed, without its line end; empty after
    // a successful load.
    std::string message;

    bool loaded() const { return status == MazeLoadStatus::loaded; }
};

// Each loader fills `maze` (an empty maze), stores the result in maze.loadResult and
// returns it. Messages name the file as `shownAs`.
//
// The file at `path` of the virtual file system (mazes from every mounted folder).
const MazeLoadResult& loadMaze(Maze& maze, const char* path, const char* shownAs);
// A file of the host, named by its host path ('\\' separates names too), which the
// messages show: the authoring tools and benchmarks read maze files from anywhere.
const MazeLoadResult& loadMazeHostFile(Maze& maze, const char* hostPath);
// A file's content already in memory.
const MazeLoadResult& loadMazeText(Maze& maze, const std::string& bytes, const char* shownAs);
