#include "maze/maze_generate.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "common/console.h"
#include "common/split_mix.h"
#include "maze/maze.h"
#include "maze/maze_writer.h"

namespace {

struct Cell {
    int i;
    int j;
};

class Carver {
public:
    Carver(int width, int height, uint64_t seed)
        : w_(width), h_(height), grid_(static_cast<size_t>(width * height), CellKind::wall), random_(seed) {}

    CellKind& at(int i, int j) { return grid_[index(i, j)]; }
    CellKind at(int i, int j) const { return grid_[index(i, j)]; }
    Random& random() { return random_; }

    // Depth-first carving over the odd lattice: exactly one way between two cells.
    void carve() {
        std::vector<Cell> stack = {{1, 1}};
        at(1, 1) = CellKind::floor;
        while (!stack.empty()) {
            const Cell c = stack.back();
            std::vector<Cell> next;
            const Cell steps[] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
            for (const Cell& s : steps) {
                const int i = c.i + s.i;
                const int j = c.j + s.j;
                if (i > 0 && j > 0 && i < w_ - 1 && j < h_ - 1 && at(i, j) == CellKind::wall) next.push_back({i, j});
            }
            if (next.empty()) {
                stack.pop_back();
                continue;
            }
            const Cell n = next[static_cast<size_t>(random_.uniform() * static_cast<double>(next.size()))];
            at((c.i + n.i) / 2, (c.j + n.j) / 2) = CellKind::floor;
            at(n.i, n.j) = CellKind::floor;
            stack.push_back(n);
        }
    }

    // A few extra doorways, so that there is more than one way round.
    void openDoorways() {
        const int extra = ((w_ - 1) / 2) * ((h_ - 1) / 2) / 12;
        for (int k = 0; k < extra; ++k) {
            const int i = 1 + static_cast<int>(random_.uniform() * (w_ - 2));
            const int j = 1 + static_cast<int>(random_.uniform() * (h_ - 2));
            // Only a wall between two open cells in a line becomes a doorway.
            const bool across = (i % 2 == 0 && j % 2 == 1 && i + 1 < w_ - 1);
            const bool down = (i % 2 == 1 && j % 2 == 0 && j + 1 < h_ - 1);
            if (across || down) at(i, j) = CellKind::floor;
        }
    }

    // The shortest way by straight steps from (si, sj) to `target` (both included), or
    // with no target to the open cell farthest from (si, sj).
    std::vector<Cell> walkFrom(int si, int sj, const Cell* target = nullptr) const {
        std::vector<long> from(grid_.size(), -1);
        std::deque<Cell> queue = {{si, sj}};
        from[index(si, sj)] = static_cast<long>(index(si, sj));
        Cell last = {si, sj};
        while (!queue.empty()) {
            last = queue.front();
            queue.pop_front();
            const Cell steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const Cell& s : steps) {
                const int i = last.i + s.i;
                const int j = last.j + s.j;
                if (at(i, j) == CellKind::wall || from[index(i, j)] >= 0) continue;
                from[index(i, j)] = static_cast<long>(index(last.i, last.j));
                queue.push_back({i, j});
            }
        }
        if (target) last = *target;
        std::vector<Cell> walk;
        for (long k = static_cast<long>(index(last.i, last.j));; k = from[static_cast<size_t>(k)]) {
            walk.push_back({static_cast<int>(k % w_), static_cast<int>(k / w_)});
            if (from[static_cast<size_t>(k)] == k) break;
        }
        return {walk.rbegin(), walk.rend()};
    }

private:
    size_t index(int i, int j) const { return static_cast<size_t>(j * w_ + i); }

    int w_;
    int h_;
    std::vector<CellKind> grid_;
    Random random_;
};

// Regions are a grid of bands over the maze, named by compass direction.
struct Bands {
    int across;
    int down;
    static int count(int lattice) { return lattice >= 6 ? 3 : (lattice >= 2 ? 2 : 1); }
    int of(int i, int j, int width, int height) const {
        const int bx = std::min(across - 1, i * across / width);
        const int by = std::min(down - 1, j * down / height);
        return 1 + by * across + bx;
    }
    std::string name(int number) const {
        static const char* const rows3[] = {"north", "", "south"};
        static const char* const columns3[] = {"west", "", "east"};
        static const char* const rows2[] = {"north", "south"};
        static const char* const columns2[] = {"west", "east"};
        const int bx = (number - 1) % across;
        const int by = (number - 1) / across;
        const std::string row = down == 3 ? rows3[by] : (down == 2 ? rows2[by] : "");
        const std::string column = across == 3 ? columns3[bx] : (across == 2 ? columns2[bx] : "");
        if (row.empty() && column.empty()) return "centre";
        if (row.empty()) return column;
        if (column.empty()) return row;
        return row + " " + column;
    }
};

const uint32_t palette[] = {0xB4D7F0, 0xB9E4C9, 0xF3D9A4, 0xE8B4C8, 0xC9C2EE,
                            0xA8E0DC, 0xF0C0A0, 0xD4E6A5, 0xD9D9D9};

// Colour numbers are red + 256 green + 65536 blue.
uint32_t colourNumber(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

struct PlacedSound {
    std::string name;
    double x;
    double z;
    int volume;
    std::string path;
};

// The maze of a carving: every open cell in the region `regionOf` gives it (walls in
// none), the regions numbered from 1 in the order of their names, the sounds, the
// description; written as its file's text.
template <typename RegionOf>
std::string writtenMaze(const Carver& carver, int width, int height, RegionOf regionOf,
                        const std::vector<std::string>& regionNames, const std::vector<PlacedSound>& sounds,
                        const std::string& description) {
    std::unique_ptr<Maze> maze = std::make_unique<Maze>();
    maze->width = width;
    maze->height = height;
    maze->allocateGrid(width, height);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            MazeCell* cell = maze->cellAt(i, j);
            cell->setType(cellCharacter(carver.at(i, j)));
            cell->setRegion(carver.at(i, j) == CellKind::wall ? 0 : regionOf(i, j));
        }
    }
    for (int region = 1; region <= static_cast<int>(regionNames.size()); ++region)
        maze->regions.push_back(std::make_unique<MazeRegion>(region, colourNumber(palette[(region - 1) % 9]),
                                                             regionNames[static_cast<size_t>(region - 1)]));
    for (const PlacedSound& placed : sounds) {
        MazeSound sound;
        sound.loopMode = 1;
        sound.position[0] = placed.x;
        sound.position[1] = 0.25;
        sound.position[2] = placed.z;
        sound.flag = true;
        sound.name = placed.name;
        sound.volume = placed.volume;
        sound.soundPath = placed.path;
        maze->sounds.push_back(sound);
    }
    maze->description = description;
    const std::string out = writeMaze(*maze);
    ConsoleCapture quiet;  // the maze's deletion line is no part of the output
    maze.reset();
    return out;
}

PlacedSound exitBell(int i, int j) { return {"exit bell", i + 0.5, j + 0.5, 255, "sounds\\bell.wav"}; }

// The loops a maze places besides the bell, by name and file.
const char* const ambience[][2] = {{"water", "sounds\\water.wav"}, {"birds", "sounds\\birds.wav"},
                                   {"wind", "sounds\\wind.wav"},   {"clock", "sounds\\clock.wav"},
                                   {"hum", "sounds\\hum.wav"}};
constexpr int ambienceCount = 5;

}  // namespace

std::string generateMaze(int width, int height, uint64_t seed) {
    if (width < generatedMinSide || height < generatedMinSide || width > generatedMaxSide ||
        height > generatedMaxSide)
        return "";
    Carver carver(width, height, seed);
    carver.carve();
    // The exit is the far end of the longest way in the maze before its extra doorways;
    // the sounds then mark the shortest way once they are open.
    const Cell exit = carver.walkFrom(1, 1).back();
    carver.openDoorways();
    const std::vector<Cell> walk = carver.walkFrom(1, 1, &exit);
    carver.at(1, 1) = CellKind::start;
    carver.at(exit.i, exit.j) = CellKind::exit;

    static const char* const themes[] = {"halls", "caves", "gardens", "cellars", "galleries", "courts"};
    const std::string theme = themes[carver.random().next() % 6];
    const Bands bands{Bands::count((width - 1) / 2), Bands::count((height - 1) / 2)};
    const int regionCount = bands.across * bands.down;
    const int exitRegion = bands.of(exit.i, exit.j, width, height);
    const int startRegion = bands.of(1, 1, width, height);
    const auto place = [&](const Cell& c) { return bands.name(bands.of(c.i, c.j, width, height)) + " " + theme; };

    // A bell rings at the exit; other sounds stand along the way to it, evenly spaced,
    // so the walker can go from one to the next: up to three on a short way, and on a
    // long one about one every 16 cells (at most eight), because a sound fades below the
    // others some 15 cells away.
    std::vector<PlacedSound> sounds = {exitBell(exit.i, exit.j)};
    std::string clues;
    const int walkLength = static_cast<int>(walk.size());
    const int waypoints = std::min(8, std::max(std::min(3, walkLength / 8), walkLength / 16));
    const int firstAmbience = static_cast<int>(carver.random().next() % ambienceCount);
    for (int k = 1; k <= waypoints; ++k) {
        const Cell c = walk[walk.size() * static_cast<size_t>(k) / static_cast<size_t>(waypoints + 1)];
        const char* const* sound = ambience[(firstAmbience + k) % ambienceCount];
        sounds.push_back({sound[0], c.i + 0.5, c.j + 0.5, 200, sound[1]});
        clues += std::string(k == 1 ? "" : (k == waypoints ? " and then " : ", then ")) + "the " + sound[0] +
                 " in the " + place(c);
    }

    std::vector<std::string> regionNames;
    for (int region = 1; region <= regionCount; ++region) regionNames.push_back(bands.name(region) + " " + theme);
    std::string description = "A labyrinth of " + std::to_string(width) + " by " + std::to_string(height) +
                              " cells, made from seed " + std::to_string(seed) + ". You start in the " +
                              bands.name(startRegion) + " " + theme + ". A bell rings at the exit, in the " +
                              bands.name(exitRegion) + " " + theme + ".";
    if (!clues.empty()) description += " On the way you pass " + clues + ".";
    description += " Press space to hear where you are.\n";
    return writtenMaze(
        carver, width, height, [&](int i, int j) { return bands.of(i, j, width, height); }, regionNames, sounds,
        description);
}

int randomMazeSide(RandomMazeSize size) {
    static const int sides[randomMazeSizeCount] = {11, 21, 41, 101};
    return sides[static_cast<int>(size)];
}

namespace {

// How many sounds besides the bell each size places.
int randomMazeSounds(RandomMazeSize size) {
    static const int counts[randomMazeSizeCount] = {2, 3, 4, 6};
    return counts[static_cast<int>(size)];
}

Quarter quarterOf(int i, int j, int side) {
    const bool east = i >= side / 2, south = j >= side / 2;
    return south ? (east ? Quarter::southEast : Quarter::southWest) : (east ? Quarter::northEast : Quarter::northWest);
}

// Open cells other than the start and the exit with exactly one open neighbour.
std::vector<Cell> deadEnds(const Carver& carver, int side) {
    std::vector<Cell> found;
    for (int j = 1; j < side - 1; ++j) {
        for (int i = 1; i < side - 1; ++i) {
            if (carver.at(i, j) != CellKind::floor) continue;
            const int open = (carver.at(i - 1, j) != CellKind::wall) + (carver.at(i + 1, j) != CellKind::wall) +
                             (carver.at(i, j - 1) != CellKind::wall) + (carver.at(i, j + 1) != CellKind::wall);
            if (open == 1) found.push_back({i, j});
        }
    }
    return found;
}

// Up to `count` of the candidates, each in turn the one farthest from the cells already
// taken (`taken` first), so that the sounds spread over the maze.
std::vector<Cell> spreadOut(std::vector<Cell> candidates, std::vector<Cell> taken, int count) {
    std::vector<Cell> chosen;
    while (static_cast<int>(chosen.size()) < count && !candidates.empty()) {
        size_t best = 0;
        long bestDistance = -1;
        for (size_t k = 0; k < candidates.size(); ++k) {
            long nearest = -1;
            for (const Cell& t : taken) {
                const long di = candidates[k].i - t.i, dj = candidates[k].j - t.j;
                const long d = di * di + dj * dj;
                if (nearest < 0 || d < nearest) nearest = d;
            }
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = k;
            }
        }
        chosen.push_back(candidates[best]);
        taken.push_back(candidates[best]);
        candidates.erase(candidates.begin() + static_cast<long>(best));
    }
    return chosen;
}

}  // namespace

RandomMaze generateRandomMaze(RandomMazeSize size, uint64_t number, const RandomMazeWords& words) {
    const int side = randomMazeSide(size);
    RandomMaze made;
    made.facts.size = size;
    made.facts.number = number;
    made.facts.side = side;
    // The maze's number and size pick the carving. A carving with fewer than two dead
    // ends for the sounds (a way with hardly a branch; very rare) is replaced by the
    // next one of the same number, so a number always gives the same maze.
    Random carvings(number * randomMazeSizeCount + static_cast<uint64_t>(size));
    for (;;) {
        Carver carver(side, side, carvings.next());
        carver.carve();
        const int lattice = (side - 1) / 2;
        const int at = static_cast<int>(carver.random().next() % static_cast<uint64_t>(lattice * lattice));
        const Cell start{1 + 2 * (at % lattice), 1 + 2 * (at / lattice)};
        // The exit is the open cell whose shortest way from the start is the longest.
        carver.openDoorways();
        const Cell exit = carver.walkFrom(start.i, start.j).back();
        carver.at(start.i, start.j) = CellKind::start;
        carver.at(exit.i, exit.j) = CellKind::exit;
        const std::vector<Cell> ends = deadEnds(carver, side);
        if (ends.size() < 2) continue;

        made.facts.start = quarterOf(start.i, start.j, side);
        made.facts.exit = quarterOf(exit.i, exit.j, side);
        std::vector<PlacedSound> sounds = {exitBell(exit.i, exit.j)};
        const int firstAmbience = static_cast<int>(carver.random().next() % ambienceCount);
        int k = 0;
        for (const Cell& c : spreadOut(ends, {start, exit}, randomMazeSounds(size))) {
            const int kind = (firstAmbience + k++) % ambienceCount;
            sounds.push_back({ambience[kind][0], c.i + 0.5, c.j + 0.5, 200, ambience[kind][1]});
            made.facts.sounds.push_back({static_cast<Ambience>(kind), quarterOf(c.i, c.j, side)});
        }
        std::vector<std::string> regionNames;
        for (Quarter q : {Quarter::northWest, Quarter::northEast, Quarter::southWest, Quarter::southEast})
            regionNames.push_back(words.quarterName(q));
        made.text = writtenMaze(
            carver, side, side, [&](int i, int j) { return 1 + static_cast<int>(quarterOf(i, j, side)); },
            regionNames, sounds, words.description(made.facts));
        return made;
    }
}
