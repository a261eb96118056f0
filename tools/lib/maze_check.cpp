#include "maze_check.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "console_capture.h"
#include "maze/maze.h"
#include "maze_scan.h"
#include "vfs/vfs.h"

namespace fs = std::filesystem;

namespace {

bool readBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

// Bytes outside printable ASCII written as \xNN, so a report stays plain text.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        }
    }
    return out;
}

struct LoadedMaze {
    std::unique_ptr<Maze> maze;
    std::vector<std::string> errors;  // the loader's message of a failed load
    ~LoadedMaze() {
        // The maze logs its deletion; keep that off the checker's output.
        captureConsole([this] { maze.reset(); });
    }
};

void record(const MazeLoadResult& result, LoadedMaze& loaded) {
    if (result.loaded()) return;
    std::string message = result.message;
    while (!message.empty() && message.back() == ' ') message.pop_back();
    loaded.errors.push_back(printable(message));
}

// The game's loader on the host file `path`, its console kept off the checker's output.
void load(const std::string& path, LoadedMaze& loaded) {
    captureConsole([&] { loaded.maze = std::make_unique<Maze>(path.c_str()); });
    record(loaded.maze->loadResult, loaded);
}

// The same on text in memory, reported under the name `path`.
void loadText(const std::string& bytes, const std::string& path, LoadedMaze& loaded) {
    loaded.maze = std::make_unique<Maze>();
    captureConsole([&] { loadMazeText(*loaded.maze, bytes, path.c_str()); });
    record(loaded.maze->loadResult, loaded);
}

std::string cellName(int column, int row) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

// Walking as the keyboard walker does: to any of the eight neighbours, because only
// the target cell is tested. With `noSqueeze` a diagonal step also needs one of the
// two cells beside it open, so the walker never passes between walls that touch
// only at a corner.
class WalkMap {
public:
    explicit WalkMap(const Maze& maze) : maze_(maze), w_(maze.getWidth()), h_(maze.getHeight()) {}

    bool open(int i, int j) const {
        return i >= 0 && j >= 0 && i < w_ && j < h_ && isWalkableType(maze_.cells[index(i, j)].getType());
    }
    size_t index(int i, int j) const { return static_cast<size_t>(j) * static_cast<size_t>(w_) + static_cast<size_t>(i); }
    bool squeeze(int i, int j, int di, int dj) const { return di != 0 && dj != 0 && !open(i + di, j) && !open(i, j + dj); }

    // Predecessor of every reached cell (its own index for the start), -1 elsewhere.
    std::vector<long> reach(int si, int sj, bool noSqueeze) const {
        std::vector<long> from(static_cast<size_t>(w_) * static_cast<size_t>(h_), -1);
        std::deque<std::pair<int, int>> queue;
        from[index(si, sj)] = static_cast<long>(index(si, sj));
        queue.emplace_back(si, sj);
        while (!queue.empty()) {
            const auto [i, j] = queue.front();
            queue.pop_front();
            for (int dj = -1; dj <= 1; ++dj) {
                for (int di = -1; di <= 1; ++di) {
                    if ((di == 0 && dj == 0) || !open(i + di, j + dj)) continue;
                    if (noSqueeze && squeeze(i, j, di, dj)) continue;
                    long& mark = from[index(i + di, j + dj)];
                    if (mark >= 0) continue;
                    mark = static_cast<long>(index(i, j));
                    queue.emplace_back(i + di, j + dj);
                }
            }
        }
        return from;
    }

    int width() const { return w_; }
    int height() const { return h_; }

private:
    const Maze& maze_;
    int w_;
    int h_;
};

void checkWalking(const Maze& maze, const MazeScan& scan, Diagnostics& out) {
    WalkMap map(maze);
    std::vector<std::pair<int, int>> starts;
    std::vector<std::pair<int, int>> exits;
    for (int j = 0; j < map.height(); ++j) {
        for (int i = 0; i < map.width(); ++i) {
            const char type = maze.cells[map.index(i, j)].getType();
            if (type == 'S') starts.emplace_back(i, j);
            if (type == 'E') exits.emplace_back(i, j);
        }
    }
    if (starts.empty()) out.error(scan.cell(0, 0), "the grid has no start cell \"S\"");
    if (exits.empty()) out.error(scan.cell(0, 0), "the grid has no exit cell \"E\"");
    if (starts.empty() || exits.empty()) return;

    const FloorPoint start = maze.startPosition();
    const int si = static_cast<int>(start.x);
    const int sj = static_cast<int>(start.z);
    const std::vector<long> any = map.reach(si, sj, false);
    const std::vector<long> clear = map.reach(si, sj, true);
    bool reachable = false;
    for (const auto& [ei, ej] : exits) {
        if (any[map.index(ei, ej)] < 0) continue;
        reachable = true;
        if (clear[map.index(ei, ej)] >= 0) continue;
        // Walk back from the exit; the last step that enters the squeeze-free area's
        // outside is where the walker has to slip between two corners.
        long cell = static_cast<long>(map.index(ei, ej));
        long squeezeAt = cell;
        while (any[static_cast<size_t>(cell)] != cell) {
            const long previous = any[static_cast<size_t>(cell)];
            if (clear[static_cast<size_t>(previous)] >= 0 && clear[static_cast<size_t>(cell)] < 0) squeezeAt = cell;
            cell = previous;
        }
        const int qi = static_cast<int>(squeezeAt % map.width());
        const int qj = static_cast<int>(squeezeAt / map.width());
        out.warning(scan.cell(qi, qj), "the exit at " + cellName(ei, ej) +
                                           " can only be reached by squeezing diagonally between two walls "
                                           "that touch at a corner, into " + cellName(qi, qj));
    }
    if (!reachable)
        out.error(scan.cell(si, sj), "no walkable path leads from the start at " + cellName(si, sj) + " to any exit");
}

void checkRegions(const Maze& maze, const MazeScan& scan, Diagnostics& out) {
    const int w = maze.getWidth();
    std::map<int, size_t> firstCellOf;  // region number of walkable cells -> first such cell
    for (size_t c = 0; c < maze.cells.size(); ++c)
        if (isWalkableType(maze.cells[c].getType())) firstCellOf.emplace(maze.cells[c].getRegion(), c);

    std::map<int, size_t> firstRegionOf;
    for (size_t k = 0; k < maze.regions.size(); ++k) {
        const MazeRegion& region = *maze.regions[k];
        const FilePosition at = k < scan.regionLines.size() ? scan.regionLines[k] : FilePosition{};
        const auto [earlier, fresh] = firstRegionOf.emplace(region.number, k);
        if (!fresh) {
            out.warning(at, "region \"" + region.name + "\" repeats the number " + std::to_string(region.number) +
                                " of region \"" + maze.regions[earlier->second]->name +
                                "\"; cells with that number only ever get the first");
        } else if (firstCellOf.count(region.number) == 0) {
            out.warning(at, "no open cell uses region " + std::to_string(region.number) + " \"" + region.name + "\"");
        }
    }
    for (const auto& [number, c] : firstCellOf) {
        if (firstRegionOf.count(number) != 0) continue;
        const int i = static_cast<int>(c % static_cast<size_t>(w));
        const int j = static_cast<int>(c / static_cast<size_t>(w));
        const FilePosition at = c < scan.regionCells.size() ? scan.regionCells[c] : scan.cell(i, j);
        out.warning(at, "region number " + std::to_string(number) + " (first used at " + cellName(i, j) +
                            ") has no region: nothing is spoken or coloured there");
    }
}

void checkSounds(const Maze& maze, const MazeScan& scan, const std::string& baseFolder, Diagnostics& out) {
    providerList().clear();
    mountFolder(baseFolder.c_str());
    for (size_t k = 0; k < maze.sounds.size(); ++k) {
        const MazeSound& sound = maze.sounds[k];
        const ScannedSound where = k < scan.sounds.size() ? scan.sounds[k] : ScannedSound{};
        const std::string& path = sound.soundPath;
        if (path.empty() || !fileExists(path.c_str()) || path.back() == '\\' || path.back() == '/')
            out.warning(where.pathAt, "sound file \"" + path + "\" does not exist under " + baseFolder);
        const double x = sound.position[0];
        const double z = sound.position[2];
        if (x < 0 || z < 0 || x >= maze.getWidth() || z >= maze.getHeight())
            out.warning(where.at, "sound \"" + sound.name + "\" stands outside the grid");
    }
}

void checkDescription(const Maze& maze, const MazeScan& scan, Diagnostics& out) {
    if (!scan.descriptionReached) return;
    const LineIndex index(scan.repaired);
    if (maze.description.find_first_not_of(" \t\r\n") == std::string::npos)
        out.warning(index.at(scan.descriptionOffset), "the maze has no description to speak at its start");
    for (size_t at = scan.repaired.find('<', scan.descriptionOffset); at != std::string::npos;
         at = scan.repaired.find('<', at + 1))
        out.warning(index.at(at), "the description contains \"<\": the voice would read it as markup");
}

void checkFileName(const std::string& path, Diagnostics& out) {
    const std::string name = fs::path(path).filename().string();
    const size_t dot = name.find('.');
    std::string tail = dot == std::string::npos ? "" : name.substr(dot);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (dot != std::string::npos && tail != ".maze")
        out.warning({1, 1}, "the game's maze menu does not list \"" + name +
                                "\": from its first \".\" on, the name must read \".maze\"");
}

}  // namespace

std::string baseFolderFor(const std::string& mazePath) {
    const fs::path folder = fs::path(mazePath).parent_path();
    if (folder.filename() == "mazes") return folder.parent_path().empty() ? "." : folder.parent_path().string();
    return "base";
}

Diagnostics checkMaze(const std::string& path, const std::string& baseFolder) {
    Diagnostics out;
    std::string bytes;
    if (!readBytes(path, bytes)) {
        LoadedMaze missing;
        load(path, missing);
        for (const std::string& error : missing.errors) out.error({1, 1}, "the game's loader reports: " + error);
        if (missing.errors.empty()) out.error({1, 1}, "cannot read the file");
        return out;
    }
    checkFileName(path, out);
    MazeScan scan = scanMaze(bytes);
    out.append(scan.problems);

    LoadedMaze original;
    load(path, original);
    for (const std::string& error : original.errors) out.error(scan.loaderStop, "the game's loader reports: " + error);

    if (scan.sized) {
        // Check the mended file when the original stops early, so the rest of it is checked too.
        LoadedMaze mended;
        const Maze* maze = original.maze.get();
        if (!original.errors.empty() || scan.repaired != bytes) {
            loadText(scan.repaired, path, mended);
            maze = mended.maze.get();
        }
        if (maze && maze->getWidth() == scan.width && maze->getHeight() == scan.height) {
            if (scan.gridComplete) checkWalking(*maze, scan, out);
            if (scan.regionGridRead) checkRegions(*maze, scan, out);
            checkSounds(*maze, scan, baseFolder, out);
            checkDescription(*maze, scan, out);
        }
    }
    out.sort();
    return out;
}
