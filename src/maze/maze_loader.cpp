// The maze file loader.
#include "maze/maze_loader.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_file_map.h"
#include "maze/maze_reader.h"
#include "vfs/host_file.h"
#include "vfs/vfs.h"

namespace {


// Structural errors: raised and caught inside the loader only. `at` is the offset of
// the read that met the error.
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
    size_t at;
};
struct TooLarge {
    int width;
    int height;
    size_t at;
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

// A failed load's facts: its status and place, and the file as shown.
MazeLoadResult failed(MazeLoadStatus status, FilePosition at, const char* shownAs) {
    MazeLoadResult result;
    result.status = status;
    result.line = at.line;
    result.column = at.column;
    result.file = shownAs;
    return result;
}

// Prints a failed load's message as one console line and returns the facts with it.
MazeLoadResult failure(MazeLoadResult facts, const char* format, ...) __attribute__((format(printf, 2, 3)));

MazeLoadResult failure(MazeLoadResult facts, const char* format, ...) {
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    consolePrint("%s\n", message);
    facts.message = message;
    return facts;
}

constexpr FilePosition notRead{0, 0};

MazeLoadResult fileNotFound(const char* shownAs) {
    return failure(failed(MazeLoadStatus::fileNotFound, notRead, shownAs), "File: %s not found.  ", shownAs);
}

MazeLoadResult fileTooLarge(const char* shownAs, long long bytes) {
    MazeLoadResult facts = failed(MazeLoadStatus::fileTooLarge, notRead, shownAs);
    facts.bytes = bytes;
    return failure(facts, "Error: %s is %lld bytes, more than any maze can need (%lld); not loaded.", shownAs,
                   bytes, maxMazeFileBytes);
}

// Reads the file's parts in their order into the maze and, given a map, notes there
// where each stands. Throws the structural errors.
class Parser {
public:
    Parser(Maze& maze, const std::string& text, MazeFileMap* map) : maze_(maze), in_(text), map_(map) {
        if (map_) index_.emplace(text);
    }

    void run();

private:
    // `part` stands at the reader's position (past the white space ahead for a
    // number); nothing is noted once a read has failed, because nothing more is read.
    void mark(MazePart part, bool number = false) {
        if (map_ && !map_->failedPart) map_->record(part, index_->at(number ? in_.tokenStart() : in_.position()));
    }
    // After the read of `part`: the first read to fail is the map's failed part.
    void check(MazePart part) {
        if (map_ && !map_->failedPart && in_.failed()) map_->failedPart = part;
    }
    int readInt(MazePart part) {
        mark(part, true);
        const int value = in_.readInt();
        check(part);
        return value;
    }
    unsigned readUnsigned(MazePart part) {
        mark(part, true);
        const unsigned value = in_.readUnsigned();
        check(part);
        return value;
    }
    double readReal(MazePart part) {
        mark(part, true);
        const double value = in_.readReal();
        check(part);
        return value;
    }
    // The byte that separates a text from the number before it, then the text.
    std::string readText(MazePart part) {
        in_.skipOne();
        mark(part);
        std::string text = in_.readLine(mazeLineLimit);
        check(part);
        return text;
    }
    // Reads grid row `row` of a `width`-column grid, passing each cell character to
    // `store`; throws the row's error.
    template <typename Store>
    void readGridRow(int width, int height, Store store) {
        for (int i = 0; i < width; ++i) {
            const size_t at = in_.position();
            const char c = in_.readChar();
            if (c == '\n') throw BadGrid{c, width, height, at};
            store(i, c);
        }
        const size_t at = in_.position();
        const char end = in_.readChar();
        if (end != '\n') throw BadGrid{end, width, height, at};
    }

    Maze& maze_;
    MazeReader in_;
    MazeFileMap* map_;
    std::optional<LineIndex> index_;
};

void Parser::run() {
    mark(MazePart::magic);
    const std::string magic = in_.readLine(mazeMagicLimit);
    check(MazePart::magic);
    if (magic != mazeMagic) throw WrongVersion{mazeFormatVersion};

    const size_t widthAt = in_.tokenStart();
    const int columns = readInt(MazePart::width);
    const int rows = readInt(MazePart::height);
    if (map_) {
        map_->declaredWidth = columns;
        map_->declaredHeight = rows;
    }
    // One absurd side is refused too, even when the other gives no cells: the view and
    // the frame still loop over (and double) the announced width.
    if (columns > maxMazeCells || rows > maxMazeCells ||
        (columns > 0 && rows > 0 && static_cast<long long>(columns) * rows > maxMazeCells))
        throw TooLarge{columns, rows, widthAt};
    mark(MazePart::heightEnd);
    in_.skipOne();
    check(MazePart::heightEnd);
    // A grid that needs more bytes than the file has left cannot be read whole: its
    // error is found without making the cells, which a few bytes could otherwise make
    // millions of.
    if (columns > 0 && rows > 0 &&
        (static_cast<long long>(columns) + 1) * rows > static_cast<long long>(in_.remaining())) {
        for (int j = 0; j < rows; ++j) readGridRow(columns, rows, [](int, char) {});
    }
    maze_.width = columns;
    maze_.height = rows;
    maze_.allocateGrid(maze_.width, maze_.height);

    for (int j = 0; j < maze_.height; ++j) {
        mark(MazePart::gridRow);
        readGridRow(maze_.width, maze_.height, [&](int i, char c) { maze_.cellAt(i, j)->setType(c); });
    }

    readReal(MazePart::unusedReal);  // present in every file, not used

    // A count is only as good as the input behind it: once a read has failed nothing
    // more can be read, so no further (empty) regions or sounds are made.
    const int regionCount = readInt(MazePart::regionCount);
    for (int r = 0; r < regionCount && !in_.failed(); ++r) {
        const int number = readInt(MazePart::regionNumber);
        const uint32_t colour = readUnsigned(MazePart::regionColour);
        std::string name = readText(MazePart::regionName);
        if (in_.failed()) break;
        maze_.regions.push_back(std::make_unique<MazeRegion>(number, colour, name));
    }

    for (int j = 0; j < maze_.height; ++j) {
        for (int i = 0; i < maze_.width; ++i) {
            const int region = readInt(MazePart::regionCell);
            if (MazeCell* cell = maze_.cellAt(i, j)) cell->setRegion(region);
        }
        mark(MazePart::regionRowRest);
        in_.skipLine(mazeLineLimit);
    }

    const int soundCount = readInt(MazePart::soundCount);
    for (int s = 0; s < soundCount && !in_.failed(); ++s) {
        MazeSound sound;
        sound.loopMode = readInt(MazePart::soundLoopMode);
        sound.tag = readUnsigned(MazePart::soundTag);
        // The file holds x, z, y; kept at the precision the sound layer plays them with.
        sound.position[0] = static_cast<float>(readReal(MazePart::soundX));
        sound.position[2] = static_cast<float>(readReal(MazePart::soundZ));
        sound.position[1] = static_cast<float>(readReal(MazePart::soundY));
        sound.flag = readInt(MazePart::soundFlag);
        sound.name = readText(MazePart::soundName);
        sound.volume = static_cast<float>(readReal(MazePart::soundVolume));
        sound.auxA = static_cast<float>(readReal(MazePart::soundAuxA));
        sound.auxB = static_cast<float>(readReal(MazePart::soundAuxB));
        sound.soundPath = readText(MazePart::soundPath);
        if (in_.failed()) break;
        maze_.sounds.push_back(sound);
    }

    mark(MazePart::skippedLine);
    in_.skipLine(mazeLineLimit);
    mark(MazePart::description);
    maze_.description = in_.readRest();
}

// Loads from the opened stream (null or uninitialized: not found).
MazeLoadResult loadStream(Maze& maze, TVFSStream* stream, const char* shownAs, MazeFileMap* map) {
    std::string bytes;
    try {
        if (!readWhole(stream, bytes)) return fileNotFound(shownAs);
    } catch (const FileTooLarge& e) {
        return fileTooLarge(shownAs, e.bytes);
    }
    return loadMazeText(maze, bytes, shownAs, map);
}

}  // namespace

MazeLoadResult loadMazeText(Maze& maze, const std::string& bytes, const char* shownAs, MazeFileMap* map) {
    if (static_cast<long long>(bytes.size()) > maxMazeFileBytes)
        return fileTooLarge(shownAs, static_cast<long long>(bytes.size()));
    return loadMazeReadText(maze, MazeReader::dropCarriageReturns(bytes), shownAs, map);
}

MazeLoadResult loadMazeReadText(Maze& maze, const std::string& text, const char* shownAs, MazeFileMap* map) {
    Parser parser(maze, text, map);
    try {
        parser.run();
        return MazeLoadResult{};
    } catch (const WrongVersion& e) {
        return failure(failed(MazeLoadStatus::wrongVersion, FilePosition{1, 1}, shownAs),
                       "This is Version %d of Veldo, please ensure that the maze file you are trying "
                       "to load is also version%d.  ",
                       e.version, e.version);
    } catch (const BadGrid& e) {
        const FilePosition at = LineIndex(text).at(e.at);
        auto grid = [&](MazeLoadStatus status) {
            MazeLoadResult facts = failed(status, at, shownAs);
            facts.width = e.width;
            facts.height = e.height;
            facts.character = e.character;
            return facts;
        };
        if (e.character == '\n')
            return failure(grid(MazeLoadStatus::unexpectedNewline),
                           "Found unexpected newline character (you should ensure that lines 2 through "
                           "%lld of file: %shave exactly %d characters.  ",
                           e.height + 1LL, shownAs, e.width);
        if (isWalkableType(e.character))
            return failure(grid(MazeLoadStatus::rowTooLong),
                           "Found unexpected character.  There must be more than %d characters in of "
                           "the lines between 2 and %lld.  ",
                           e.width, e.height + 1LL);
        return failure(grid(MazeLoadStatus::unexpectedCharacter), "Found unexpected character: %c.  ", e.character);
    } catch (const TooLarge& e) {
        MazeLoadResult facts = failed(MazeLoadStatus::tooLarge, LineIndex(text).at(e.at), shownAs);
        facts.width = e.width;
        facts.height = e.height;
        return failure(facts,
                       "Error: %s declares a maze of %d by %d cells, more than %lld.", shownAs, e.width, e.height,
                       maxMazeCells);
    }
}

MazeLoadResult loadMaze(Maze& maze, const char* path, const char* shownAs, MazeFileMap* map) {
    std::unique_ptr<TVFSStream> stream(openFile(path, vfsModeRead));
    return loadStream(maze, stream.get(), shownAs, map);
}

std::string mazeHostPath(const char* path) {
    std::string host = path;
    for (char& c : host)
        if (c == '\\') c = hostSeparator;
    return host;
}

MazeLoadResult loadMazeHostFile(Maze& maze, const char* hostPath, MazeFileMap* map) {
    TVFSFileStream stream(mazeHostPath(hostPath).c_str(), vfsModeRead);
    return loadStream(maze, &stream, hostPath, map);
}

std::unique_ptr<Maze> mazeFromHostFile(const char* hostPath) {
    auto maze = std::make_unique<Maze>();
    loadMazeHostFile(*maze, hostPath);
    return maze;
}
