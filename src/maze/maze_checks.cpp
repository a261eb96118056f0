#include "maze/maze_checks.h"

#include <deque>
#include <map>

#include "vfs/vfs.h"

namespace {

// The open cells and the eight-neighbour walk between them. With `noSqueeze` a
// diagonal step also needs one of the two cells beside it open, so the walker never
// passes between walls that touch only at a corner.
class WalkMap {
public:
    explicit WalkMap(const Maze& maze) : maze_(maze), w_(maze.getWidth()), h_(maze.getHeight()) {}

    bool open(int i, int j) const {
        return i >= 0 && j >= 0 && i < w_ && j < h_ && maze_.cells[index(i, j)].traits().walkable;
    }
    size_t index(int i, int j) const { return static_cast<size_t>(j) * static_cast<size_t>(w_) + static_cast<size_t>(i); }
    GridCell cellOf(long index) const { return GridCell{static_cast<int>(index % w_), static_cast<int>(index / w_)}; }
    bool squeeze(int i, int j, int di, int dj) const { return di != 0 && dj != 0 && !open(i + di, j) && !open(i, j + dj); }

    // Predecessor of every reached cell (its own index for the start), -1 elsewhere.
    std::vector<long> reach(GridCell from, bool noSqueeze) const {
        std::vector<long> before(static_cast<size_t>(w_) * static_cast<size_t>(h_), -1);
        std::deque<GridCell> queue;
        before[index(from.column, from.row)] = static_cast<long>(index(from.column, from.row));
        queue.push_back(from);
        while (!queue.empty()) {
            const GridCell at = queue.front();
            queue.pop_front();
            for (int dj = -1; dj <= 1; ++dj) {
                for (int di = -1; di <= 1; ++di) {
                    const int i = at.column + di, j = at.row + dj;
                    if ((di == 0 && dj == 0) || !open(i, j)) continue;
                    if (noSqueeze && squeeze(at.column, at.row, di, dj)) continue;
                    long& mark = before[index(i, j)];
                    if (mark >= 0) continue;
                    mark = static_cast<long>(index(at.column, at.row));
                    queue.push_back(GridCell{i, j});
                }
            }
        }
        return before;
    }

private:
    const Maze& maze_;
    int w_;
    int h_;
};

}  // namespace

WalkFacts walkFacts(const Maze& maze) {
    WalkFacts facts;
    const WalkMap map(maze);
    for (int j = 0; j < maze.getHeight(); ++j) {
        for (int i = 0; i < maze.getWidth(); ++i) {
            const CellTraits& kind = maze.cells[map.index(i, j)].traits();
            if (kind.start) facts.starts.push_back(GridCell{i, j});
            if (kind.exit) facts.exits.push_back(GridCell{i, j});
        }
    }
    if (facts.starts.empty()) return facts;
    const FloorPoint start = maze.startPosition();
    facts.start = GridCell{static_cast<int>(start.x), static_cast<int>(start.z)};
    if (facts.exits.empty()) return facts;

    const std::vector<long> any = map.reach(facts.start, false);
    const std::vector<long> clear = map.reach(facts.start, true);
    for (const GridCell& exit : facts.exits) {
        const long exitIndex = static_cast<long>(map.index(exit.column, exit.row));
        if (any[static_cast<size_t>(exitIndex)] < 0) continue;
        facts.exitReachable = true;
        if (clear[static_cast<size_t>(exitIndex)] >= 0) continue;
        // Walk back from the exit; the last step that leaves the squeeze-free area is
        // where the walker has to slip between two corners.
        long cell = exitIndex;
        long squeezeAt = cell;
        while (any[static_cast<size_t>(cell)] != cell) {
            const long previous = any[static_cast<size_t>(cell)];
            if (clear[static_cast<size_t>(previous)] >= 0 && clear[static_cast<size_t>(cell)] < 0) squeezeAt = cell;
            cell = previous;
        }
        facts.squeezes.push_back({exit, map.cellOf(squeezeAt)});
    }
    return facts;
}

RegionFacts regionFacts(const Maze& maze) {
    RegionFacts facts;
    const int w = maze.getWidth();
    std::map<int, size_t> firstCellOf;  // region number of open cells -> first such cell
    for (size_t c = 0; c < maze.cells.size(); ++c)
        if (maze.cells[c].traits().walkable) firstCellOf.emplace(maze.cells[c].getRegion(), c);

    std::map<int, size_t> firstRegionOf;
    for (size_t k = 0; k < maze.regions.size(); ++k) {
        const int number = maze.regions[k]->number;
        if (!firstRegionOf.emplace(number, k).second)
            facts.repeated.push_back(k);
        else if (firstCellOf.count(number) == 0)
            facts.unused.push_back(k);
    }
    for (const auto& [number, c] : firstCellOf) {
        if (firstRegionOf.count(number) != 0) continue;
        facts.unnamed.push_back({number, GridCell{static_cast<int>(c % static_cast<size_t>(w)),
                                                  static_cast<int>(c / static_cast<size_t>(w))}});
    }
    return facts;
}

bool soundFileFound(const std::string& path) {
    return !path.empty() && path.back() != '\\' && path.back() != '/' && fileExists(path.c_str());
}

bool soundOnGrid(const Maze& maze, const MazeSound& sound) {
    const double x = sound.position[0];
    const double z = sound.position[2];
    return x >= 0 && z >= 0 && x < maze.getWidth() && z < maze.getHeight();
}

bool hasDescription(const std::string& description) {
    return description.find_first_not_of(" \t\r\n") != std::string::npos;
}

bool descriptionHasMarkup(const std::string& description) { return description.find('<') != std::string::npos; }

namespace {

MazeProblem problem(MazeProblem::Kind kind) { return MazeProblem{kind, false, {}, {}, {}, {}}; }

MazeProblem problemAt(MazeProblem::Kind kind, GridCell at) {
    MazeProblem found = problem(kind);
    found.placed = true;
    found.at = at;
    return found;
}

// The first cell carrying `number`, open or not.
bool firstCellNumbered(const Maze& maze, int number, GridCell& at) {
    for (size_t c = 0; c < maze.cells.size(); ++c) {
        if (maze.cells[c].getRegion() != number) continue;
        at = GridCell{static_cast<int>(c % static_cast<size_t>(maze.width)),
                      static_cast<int>(c / static_cast<size_t>(maze.width))};
        return true;
    }
    return false;
}

}  // namespace

std::vector<MazeProblem> mazeProblems(const Maze& maze) {
    std::vector<MazeProblem> found;
    if (maze.cells.empty()) {
        for (MazeProblem::Kind kind : {MazeProblem::noStart, MazeProblem::noExit}) found.push_back(problem(kind));
        return found;
    }
    const WalkFacts walk = walkFacts(maze);
    if (walk.starts.empty()) found.push_back(problem(MazeProblem::noStart));
    for (const GridCell& start : walk.starts)
        if (!(start == walk.start)) found.push_back(problemAt(MazeProblem::extraStart, start));
    if (walk.exits.empty()) found.push_back(problem(MazeProblem::noExit));
    if (!walk.starts.empty() && !walk.exits.empty() && !walk.exitReachable)
        found.push_back(problemAt(MazeProblem::noWayToExit, walk.start));
    for (const WalkFacts::Squeeze& squeeze : walk.squeezes) {
        MazeProblem p = problemAt(MazeProblem::exitBySqueezeOnly, squeeze.into);
        p.other = squeeze.exit;
        found.push_back(p);
    }

    const RegionFacts regions = regionFacts(maze);
    for (const RegionFacts::Unnamed& unnamed : regions.unnamed)
        found.push_back(problemAt(MazeProblem::unnamedCells, unnamed.firstCell));
    for (size_t k : regions.unused) {
        const MazeRegion& region = *maze.regions[k];
        GridCell at;
        MazeProblem p = firstCellNumbered(maze, region.number, at) ? problemAt(MazeProblem::unusedRegion, at)
                                                                    : problem(MazeProblem::unusedRegion);
        p.name = region.name;
        found.push_back(p);
    }
    for (size_t k : regions.repeated) {
        MazeProblem p = problem(MazeProblem::repeatedRegion);
        p.name = maze.regions[k]->name;
        found.push_back(p);
    }

    for (const MazeSound& sound : maze.sounds) {
        const bool onGrid = soundOnGrid(maze, sound);
        const GridCell at{static_cast<int>(sound.position[0]), static_cast<int>(sound.position[2])};
        if (!soundFileFound(sound.soundPath)) {
            MazeProblem p = onGrid ? problemAt(MazeProblem::soundFileMissing, at) : problem(MazeProblem::soundFileMissing);
            p.name = sound.name;
            p.path = sound.soundPath;
            found.push_back(p);
        }
        if (!onGrid) {
            MazeProblem p = problem(MazeProblem::soundOffGrid);
            p.name = sound.name;
            found.push_back(p);
        }
    }

    if (!hasDescription(maze.description)) found.push_back(problem(MazeProblem::noDescription));
    if (descriptionHasMarkup(maze.description)) found.push_back(problem(MazeProblem::descriptionMarkup));
    return found;
}
