// The maze file loader: the Maze constructor that takes a path.
#include <cstdint>
#include <cstdio>
#include <string>

#include "audio/sound_entity.h"
#include "maze/maze.h"
#include "maze/maze_reader.h"

namespace {

constexpr int mazeFormatVersion = 2;

// Structural errors: raised and caught inside the loader only.
struct FileNotFound {};
struct WrongVersion {
    int version;
};
struct BadGrid {
    char character;  // '\n': newline in a row; otherwise the byte found after a row
};
struct TooLarge {
    int width;
    int height;
};

bool readHostFile(const std::string& path, std::string& bytes) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    fclose(file);
    return true;
}

std::string hostPath(const char* path) {
    std::string host = path;
    for (char& c : host)
        if (c == '\\') c = '/';
    return host;
}

}  // namespace

Maze::Maze(const char* path) {
    try {
        std::string bytes;
        if (!readHostFile(hostPath(path), bytes)) throw FileNotFound{};
        MazeReader in(MazeReader::dropCarriageReturns(bytes));
        load(in);
    } catch (const FileNotFound&) {
        printf("File: %s not found.  \n", path);
    } catch (const WrongVersion& e) {
        printf("This is Version %d of Veldo, please ensure that the maze file you are trying "
               "to load is also version%d.  \n",
               e.version, e.version);
    } catch (const BadGrid& e) {
        if (e.character == '\n')
            printf("Found unexpected newline character (you should ensure that lines 2 through "
                   "%lld of file: %shave exactly %d characters.  \n",
                   height + 1LL, path, width);
        else if (isWalkableType(e.character))
            printf("Found unexpected character.  There must be more than %d characters in of "
                   "the lines between 2 and %lld.  \n",
                   width, height + 1LL);
        else
            printf("Found unexpected character: %c.  \n", e.character);
    } catch (const TooLarge& e) {
        printf("Error: %s declares a maze of %d by %d cells, more than %lld.\n", path, e.width,
               e.height, maxMazeCells);
    }
}

void Maze::load(MazeReader& in) {
    if (in.readLine(mazeMagicLimit) != mazeMagic) throw WrongVersion{mazeFormatVersion};

    int columns = in.readInt();
    int rows = in.readInt();
    // One absurd side is refused too, even when the other gives no cells: the view and
    // the frame still loop over (and double) the announced width.
    if (columns > maxMazeCells || rows > maxMazeCells ||
        (columns > 0 && rows > 0 && static_cast<long long>(columns) * rows > maxMazeCells))
        throw TooLarge{columns, rows};
    width = columns;
    height = rows;
    allocateGrid(width, height);
    in.skipOne();

    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            char c = in.readChar();
            if (c == '\n') throw BadGrid{c};
            cellAt(i, j)->setType(c);
        }
        char end = in.readChar();
        if (end != '\n') throw BadGrid{end};
    }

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
    }

    in.skipLine(mazeLineLimit);
    description = in.readRest();
}
