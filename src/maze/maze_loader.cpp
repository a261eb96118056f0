// The maze file loader.
#include "maze/maze_loader.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_reader.h"
#include "vfs/vfs.h"

namespace {

constexpr int mazeFormatVersion = 2;

// Structural errors: raised and caught inside the loader only.
struct FileTooLarge {
    long long bytes;
};
struct WrongVersion {
    int version;
};
struct BadGrid {
    char character;  // '\n': newline in a row; otherwise the byte found after a row
    int width;
    int height;
};
struct TooLarge {
    int width;
    int height;
};

// Reads the whole stream, refusing one larger than any maze can need before reading it.
// False when the stream did not open.
bool readWhole(TVFSStream* stream, std::string& bytes) {
    if (stream == nullptr || !stream->initialized) return false;
    const long long size = stream->getSize();  // negative: not known
    if (size > maxMazeFileBytes) throw FileTooLarge{size};
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char buffer[65536];
    int n;
    // Stops at the limit too: a file may grow while it is read.
    while (static_cast<long long>(bytes.size()) <= maxMazeFileBytes &&
           (n = stream->read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(n));
    if (static_cast<long long>(bytes.size()) > maxMazeFileBytes)
        throw FileTooLarge{static_cast<long long>(bytes.size())};
    return true;
}

// Line (from 1) of the byte at `offset`.
int lineAt(const std::string& bytes, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < bytes.size(); ++i)
        if (bytes[i] == '\n') ++line;
    return line;
}

// Prints a failed load's message as one console line and stores it in the maze.
const MazeLoadResult& failure(Maze& maze, MazeLoadStatus status, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

const MazeLoadResult& failure(Maze& maze, MazeLoadStatus status, int line, const char* format, ...) {
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    consolePrint("%s\n", message);
    maze.loadResult = MazeLoadResult{status, line, message};
    return maze.loadResult;
}

const MazeLoadResult& fileNotFound(Maze& maze, const char* shownAs) {
    return failure(maze, MazeLoadStatus::fileNotFound, 0, "File: %s not found.  ", shownAs);
}

const MazeLoadResult& fileTooLarge(Maze& maze, const char* shownAs, long long bytes) {
    return failure(maze, MazeLoadStatus::fileTooLarge, 0,
                   "Error: %s is %lld bytes, more than any maze can need (%lld); not loaded.", shownAs,
                   bytes, maxMazeFileBytes);
}

// Reads grid row `row` of a `width`-column grid, passing each cell character to
// `store`; throws the row's error.
template <typename Store>
void readGridRow(MazeReader& in, int width, int height, Store store) {
    for (int i = 0; i < width; ++i) {
        char c = in.readChar();
        if (c == '\n') throw BadGrid{c, width, height};
        store(i, c);
    }
    char end = in.readChar();
    if (end != '\n') throw BadGrid{end, width, height};
}

void parse(Maze& maze, MazeReader& in) {
    if (in.readLine(mazeMagicLimit) != mazeMagic) throw WrongVersion{mazeFormatVersion};

    int columns = in.readInt();
    int rows = in.readInt();
    // One absurd side is refused too, even when the other gives no cells: the view and
    // the frame still loop over (and double) the announced width.
    if (columns > maxMazeCells || rows > maxMazeCells ||
        (columns > 0 && rows > 0 && static_cast<long long>(columns) * rows > maxMazeCells))
        throw TooLarge{columns, rows};
    in.skipOne();
    // A grid that needs more bytes than the file has left cannot be read whole: its
    // error is found without making the cells, which a few bytes could otherwise make
    // millions of.
    if (columns > 0 && rows > 0 &&
        (static_cast<long long>(columns) + 1) * rows > static_cast<long long>(in.remaining())) {
        for (int j = 0; j < rows; ++j) readGridRow(in, columns, rows, [](int, char) {});
    }
    maze.width = columns;
    maze.height = rows;
    maze.allocateGrid(maze.width, maze.height);

    for (int j = 0; j < maze.height; ++j)
        readGridRow(in, maze.width, maze.height, [&](int i, char c) { maze.cellAt(i, j)->setType(c); });

    in.readReal();  // present in every file, not used

    // A count is only as good as the input behind it: once a read has failed nothing
    // more can be read, so no further (empty) regions or sounds are made.
    int regionCount = in.readInt();
    for (int r = 0; r < regionCount && !in.failed(); ++r) {
        int number = in.readInt();
        uint32_t colour = in.readUnsigned();
        in.skipOne();
        std::string name = in.readLine(mazeLineLimit);
        if (in.failed()) break;
        maze.regions.push_back(std::make_unique<MazeRegion>(number, colour, name));
    }

    for (int j = 0; j < maze.height; ++j) {
        for (int i = 0; i < maze.width; ++i) {
            int region = in.readInt();
            if (MazeCell* cell = maze.cellAt(i, j)) cell->setRegion(region);
        }
        in.skipLine(mazeLineLimit);
    }

    int soundCount = in.readInt();
    for (int s = 0; s < soundCount && !in.failed(); ++s) {
        MazeSound sound;
        sound.loopMode = in.readInt();
        sound.tag = in.readUnsigned();
        // The file holds x, z, y; kept at the precision the sound layer plays them with.
        sound.position[0] = static_cast<float>(in.readReal());
        sound.position[2] = static_cast<float>(in.readReal());
        sound.position[1] = static_cast<float>(in.readReal());
        sound.flag = in.readInt();
        in.skipOne();
        sound.name = in.readLine(mazeLineLimit);
        sound.volume = static_cast<float>(in.readReal());
        sound.auxA = static_cast<float>(in.readReal());
        sound.auxB = static_cast<float>(in.readReal());
        in.skipOne();
        sound.soundPath = in.readLine(mazeLineLimit);
        if (in.failed()) break;
        maze.sounds.push_back(sound);
    }

    in.skipLine(mazeLineLimit);
    maze.description = in.readRest();
}

// Loads from the opened stream (null or uninitialized: not found).
const MazeLoadResult& loadStream(Maze& maze, TVFSStream* stream, const char* shownAs) {
    std::string bytes;
    try {
        if (!readWhole(stream, bytes)) return fileNotFound(maze, shownAs);
    } catch (const FileTooLarge& e) {
        return fileTooLarge(maze, shownAs, e.bytes);
    }
    return loadMazeText(maze, bytes, shownAs);
}

}  // namespace

const MazeLoadResult& loadMazeText(Maze& maze, const std::string& bytes, const char* shownAs) {
    if (static_cast<long long>(bytes.size()) > maxMazeFileBytes)
        return fileTooLarge(maze, shownAs, static_cast<long long>(bytes.size()));
    const std::string text = MazeReader::dropCarriageReturns(bytes);
    MazeReader in(text);
    try {
        parse(maze, in);
        maze.loadResult = MazeLoadResult{};
        return maze.loadResult;
    } catch (const WrongVersion& e) {
        return failure(maze, MazeLoadStatus::wrongVersion, 1,
                       "This is Version %d of Veldo, please ensure that the maze file you are trying "
                       "to load is also version%d.  ",
                       e.version, e.version);
    } catch (const BadGrid& e) {
        // The offending byte has been read: its line is the one of the byte before the
        // reader's position (a failed reader has read past the end).
        const int line = lineAt(text, in.position() > 0 ? in.position() - 1 : 0);
        if (e.character == '\n')
            return failure(maze, MazeLoadStatus::unexpectedNewline, line,
                           "Found unexpected newline character (you should ensure that lines 2 through "
                           "%lld of file: %shave exactly %d characters.  ",
                           e.height + 1LL, shownAs, e.width);
        if (isWalkableType(e.character))
            return failure(maze, MazeLoadStatus::rowTooLong, line,
                           "Found unexpected character.  There must be more than %d characters in of "
                           "the lines between 2 and %lld.  ",
                           e.width, e.height + 1LL);
        return failure(maze, MazeLoadStatus::unexpectedCharacter, line, "Found unexpected character: %c.  ",
                       e.character);
    } catch (const TooLarge& e) {
        return failure(maze, MazeLoadStatus::tooLarge, lineAt(text, in.position()),
                       "Error: %s declares a maze of %d by %d cells, more than %lld.", shownAs, e.width,
                       e.height, maxMazeCells);
    }
}

const MazeLoadResult& loadMaze(Maze& maze, const char* path, const char* shownAs) {
    std::unique_ptr<TVFSStream> stream(openFile(path, vfsModeRead));
    return loadStream(maze, stream.get(), shownAs);
}

const MazeLoadResult& loadMazeHostFile(Maze& maze, const char* hostPath) {
    std::string host = hostPath;
    for (char& c : host)
        if (c == '\\') c = '/';
    TVFSFileStream stream(host.c_str(), vfsModeRead);
    return loadStream(maze, &stream, hostPath);
}
