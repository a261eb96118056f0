// The maze file loader: the Maze constructor that takes a path.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "audio/sound_decoder.h"
#include "audio/sound_entity.h"
#include "audio/vfs_callbacks.h"
#include "maze/maze.h"
#include "maze/maze_reader.h"
#include "vfs/vfs.h"

namespace {

constexpr int mazeFormatVersion = 2;

// Structural errors: raised and caught inside the loader only.
struct FileNotFound {};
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

// Reads the whole file, refusing one larger than any maze can need before reading it.
bool readHostFile(const std::string& path, std::string& bytes) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    long long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) size = ftell(file);
    rewind(file);
    if (size > maxMazeFileBytes) {
        fclose(file);
        throw FileTooLarge{size};
    }
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char buffer[65536];
    size_t n;
    // Stops at the limit too: a file may grow while it is read.
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0 &&
           static_cast<long long>(bytes.size()) <= maxMazeFileBytes)
        bytes.append(buffer, n);
    fclose(file);
    if (static_cast<long long>(bytes.size()) > maxMazeFileBytes)
        throw FileTooLarge{static_cast<long long>(bytes.size())};
    return true;
}

std::string hostPath(const char* path) {
    std::string host = path;
    for (char& c : host)
        if (c == '\\') c = '/';
    return host;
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

// One line for a sound the maze places but nobody will hear. A sample that did not
// load from an existing file is decoded again to tell a file that is not audio from a
// device that plays nothing.
void reportUnplayableSound(const char* mazePath, const SoundEntity& sound) {
    const char* file = sound.soundPath.c_str();
    std::unique_ptr<TVFSStream> stream(openFile(file, vfsModeRead));
    if (!stream) {
        printf("Maze %s: sound file %s not found.\n", mazePath, file);
        return;
    }
    stream.reset();
    if (sound.channel != nullptr && sound.channel->sample != nullptr) return;
    const SoundFileCallbacks callbacks{vfsOpenCallback, vfsCloseCallback, vfsReadCallback, vfsSeekCallback,
                                       vfsTellCallback};
    DecodedSound decoded;
    if (!decodeSound(file, callbacks, decoded))
        printf("Maze %s: sound file %s is not a sound the game can play.\n", mazePath, file);
}

}  // namespace

Maze::Maze(const char* path) {
    char message[1024];
    try {
        std::string bytes;
        if (!readHostFile(hostPath(path), bytes)) throw FileNotFound{};
        MazeReader in(MazeReader::dropCarriageReturns(bytes));
        load(in, path);
        return;
    } catch (const FileNotFound&) {
        snprintf(message, sizeof message, "File: %s not found.  ", path);
    } catch (const FileTooLarge& e) {
        snprintf(message, sizeof message, "Error: %s is %lld bytes, more than any maze can need (%lld); not loaded.",
                 path, e.bytes, maxMazeFileBytes);
    } catch (const WrongVersion& e) {
        snprintf(message, sizeof message,
                 "This is Version %d of Veldo, please ensure that the maze file you are trying "
                 "to load is also version%d.  ",
                 e.version, e.version);
    } catch (const BadGrid& e) {
        if (e.character == '\n')
            snprintf(message, sizeof message,
                     "Found unexpected newline character (you should ensure that lines 2 through "
                     "%lld of file: %shave exactly %d characters.  ",
                     e.height + 1LL, path, e.width);
        else if (isWalkableType(e.character))
            snprintf(message, sizeof message,
                     "Found unexpected character.  There must be more than %d characters in of "
                     "the lines between 2 and %lld.  ",
                     e.width, e.height + 1LL);
        else
            snprintf(message, sizeof message, "Found unexpected character: %c.  ", e.character);
    } catch (const TooLarge& e) {
        snprintf(message, sizeof message, "Error: %s declares a maze of %d by %d cells, more than %lld.", path,
                 e.width, e.height, maxMazeCells);
    }
    printf("%s\n", message);
    loadError = message;
}

void Maze::load(MazeReader& in, const char* path) {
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
    width = columns;
    height = rows;
    allocateGrid(width, height);

    for (int j = 0; j < height; ++j)
        readGridRow(in, width, height, [&](int i, char c) { cellAt(i, j)->setType(c); });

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
        regions.push_back(new MazeRegion(number, colour, name));
    }

    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            int region = in.readInt();
            if (MazeCell* cell = cellAt(i, j)) cell->setRegion(region);
        }
        in.skipLine(mazeLineLimit);
    }

    int soundCount = in.readInt();
    for (int s = 0; s < soundCount && !in.failed(); ++s) {
        int loopMode = in.readInt();
        unsigned tag = in.readUnsigned();
        double x = in.readReal();
        double z = in.readReal();
        double y = in.readReal();
        int flag = in.readInt();
        in.skipOne();
        std::string name = in.readLine(mazeLineLimit);
        double volume = in.readReal();
        double auxA = in.readReal();
        double auxB = in.readReal();
        in.skipOne();
        std::string soundPath = in.readLine(mazeLineLimit);
        if (in.failed()) break;
        soundEntities.push_back(new SoundEntity(loopMode, tag, static_cast<float>(x),
                                                static_cast<float>(y), static_cast<float>(z),
                                                flag, name.c_str(), static_cast<float>(volume),
                                                static_cast<float>(auxA),
                                                static_cast<float>(auxB), soundPath.c_str()));
        reportUnplayableSound(path, *soundEntities.back());
    }

    in.skipLine(mazeLineLimit);
    description = in.readRest();
}
