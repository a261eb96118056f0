#include "maze/maze_edit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/tuning.h"
#include "vfs/text.h"

namespace {

std::vector<MazeRegion> regionsOf(const Maze& maze) {
    std::vector<MazeRegion> regions;
    for (const std::unique_ptr<MazeRegion>& region : maze.regions) regions.push_back(*region);
    return regions;
}

void setRegions(Maze& maze, const std::vector<MazeRegion>& regions) {
    maze.regions.clear();
    for (const MazeRegion& region : regions) maze.regions.push_back(std::make_unique<MazeRegion>(region));
}

bool sameRegions(const std::vector<MazeRegion>& a, const std::vector<MazeRegion>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const MazeRegion& x, const MazeRegion& y) {
        return x.number == y.number && x.colour == y.colour && x.name == y.name;
    });
}

bool sameSounds(const std::vector<MazeSound>& a, const std::vector<MazeSound>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const MazeSound& x, const MazeSound& y) {
        return x.loopMode == y.loopMode && x.tag == y.tag && std::equal(x.position, x.position + 3, y.position) &&
               x.flag == y.flag && x.name == y.name && x.volume == y.volume && x.auxA == y.auxA &&
               x.auxB == y.auxB && x.soundPath == y.soundPath;
    });
}

bool sameCell(const MazeCell& a, const MazeCell& b) { return a.getType() == b.getType() && a.getRegion() == b.getRegion(); }

bool sameName(const std::string& a, const std::string& b) { return compareText(a.c_str(), b.c_str(), false, 0) == 0; }

EditStep stepAt(EditStep::Kind kind, GridCell at, const std::string& name = "") { return EditStep{kind, at, name}; }

EditStep::Kind kindStep(CellKind kind) {
    switch (kind) {
    case CellKind::wall: return EditStep::wall;
    case CellKind::floor: return EditStep::floor;
    case CellKind::start: return EditStep::start;
    case CellKind::exit: return EditStep::exit;
    case CellKind::other: return EditStep::other;
    }
    return EditStep::other;
}

// Floor colours far apart from each other and from the start's green and the exit's
// red markers.
// Red in the lowest byte: 0xBBGGRR.
constexpr uint32_t regionPalette[] = {
    0xD08A3C,  // a light blue
    0x5AB4E6,  // sand
    0xB070C0,  // mauve
    0x70C0A0,  // sage
    0x9090E0,  // salmon
    0xC0C060,  // teal
    0x60A0D0,  // ochre
    0xE0B0A0,  // pale blue
    0xA0D0E8,  // cream
    0x8060A0,  // plum
};

}  // namespace

std::unique_ptr<Maze> newMaze(int size, bool solid) {
    auto maze = std::make_unique<Maze>();
    maze->width = maze->height = size;
    maze->allocateGrid(size, size);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const bool edge = i == 0 || j == 0 || i == size - 1 || j == size - 1;
            maze->cellAt(i, j)->setType(cellCharacter(edge || solid ? CellKind::wall : CellKind::floor));
        }
    }
    return maze;
}

std::unique_ptr<Maze> copyMaze(const Maze& maze) {
    auto copy = std::make_unique<Maze>();
    copy->width = maze.width;
    copy->height = maze.height;
    copy->cells = maze.cells;
    setRegions(*copy, regionsOf(maze));
    copy->sounds = maze.sounds;
    copy->description = maze.description;
    return copy;
}

uint32_t freshRegionColour(const Maze& maze) {
    auto used = [&](uint32_t colour) {
        for (const std::unique_ptr<MazeRegion>& region : maze.regions)
            if ((region->colour & 0xFFFFFF) == colour) return true;
        return false;
    };
    for (uint32_t colour : regionPalette)
        if (!used(colour)) return colour;
    // Beyond the set: hues a golden angle apart, at the set's lightness.
    for (size_t n = maze.regions.size();; ++n) {
        const double hue = std::fmod(static_cast<double>(n) * 0.381966, 1.0) * 6.0;
        const double rise = hue - std::floor(hue);
        double rgb[3];
        switch (static_cast<int>(hue)) {
        case 0: rgb[0] = 1, rgb[1] = rise, rgb[2] = 0; break;
        case 1: rgb[0] = 1 - rise, rgb[1] = 1, rgb[2] = 0; break;
        case 2: rgb[0] = 0, rgb[1] = 1, rgb[2] = rise; break;
        case 3: rgb[0] = 0, rgb[1] = 1 - rise, rgb[2] = 1; break;
        case 4: rgb[0] = rise, rgb[1] = 0, rgb[2] = 1; break;
        default: rgb[0] = 1, rgb[1] = 0, rgb[2] = 1 - rise; break;
        }
        uint32_t colour = 0;
        for (int c = 0; c < 3; ++c) colour |= static_cast<uint32_t>(80 + 150 * rgb[c]) << (8 * c);
        if (!used(colour)) return colour;
    }
}

// One change: the cells it set, and the regions, sounds and description before and
// after it when it changed them.
struct MazeEditor::Change {
    struct Cell {
        size_t index;
        MazeCell before;
        MazeCell after;
    };
    EditStep step;
    std::vector<Cell> cells;
    bool regionsChanged = false;
    std::vector<MazeRegion> regionsBefore, regionsAfter;
    bool soundsChanged = false;
    std::vector<MazeSound> soundsBefore, soundsAfter;
    bool descriptionChanged = false;
    std::string descriptionBefore, descriptionAfter;
    long id = 0;
};

// Makes a change on the maze and notes what it changed.
struct MazeEditor::Recorder {
    explicit Recorder(Maze& maze) : maze(maze) {
        change.regionsBefore = regionsOf(maze);
        change.soundsBefore = maze.sounds;
        change.descriptionBefore = maze.description;
    }

    void setCell(GridCell at, char type, int region) {
        const size_t index = static_cast<size_t>(at.row) * maze.width + at.column;
        MazeCell& cell = maze.cells[index];
        MazeCell after;
        after.setType(type);
        after.setRegion(region);
        if (sameCell(cell, after)) return;
        change.cells.push_back({index, cell, after});
        cell = after;
    }

    // The change as made, or nothing when the maze is as it was. A region whose number
    // a changed cell carried, and that no cell carries now, is dropped with it.
    std::optional<Change> finish(const EditStep& step) {
        for (const Change::Cell& cell : change.cells) {
            const int number = cell.before.getRegion();
            const bool carried = std::any_of(maze.cells.begin(), maze.cells.end(),
                                             [&](const MazeCell& c) { return c.getRegion() == number; });
            if (carried) continue;
            maze.regions.erase(std::remove_if(maze.regions.begin(), maze.regions.end(),
                                              [&](const std::unique_ptr<MazeRegion>& r) { return r->number == number; }),
                               maze.regions.end());
        }
        change.step = step;
        change.regionsAfter = regionsOf(maze);
        change.regionsChanged = !sameRegions(change.regionsBefore, change.regionsAfter);
        change.soundsAfter = maze.sounds;
        change.soundsChanged = !sameSounds(change.soundsBefore, change.soundsAfter);
        change.descriptionAfter = maze.description;
        change.descriptionChanged = change.descriptionBefore != change.descriptionAfter;
        if (change.cells.empty() && !change.regionsChanged && !change.soundsChanged && !change.descriptionChanged)
            return std::nullopt;
        if (!change.regionsChanged) change.regionsBefore.clear(), change.regionsAfter.clear();
        if (!change.soundsChanged) change.soundsBefore.clear(), change.soundsAfter.clear();
        return std::move(change);
    }

    Maze& maze;
    Change change;
};

MazeEditor::MazeEditor(std::unique_ptr<Maze> maze) : maze_(std::move(maze)) {}

MazeEditor::~MazeEditor() = default;

bool MazeEditor::onGrid(GridCell at) const {
    return !maze_->cells.empty() && at.column >= 0 && at.row >= 0 && at.column < maze_->width &&
           at.row < maze_->height;
}

MazeCell& MazeEditor::cell(GridCell at) { return *maze_->cellAt(at.column, at.row); }

size_t MazeEditor::undoSteps() const { return done_.size(); }

size_t MazeEditor::redoSteps() const { return undone_.size(); }

long MazeEditor::currentId() const { return done_.empty() ? 0 : done_.back().id; }

std::optional<EditStep> MazeEditor::keep(Change change) {
    change.id = ++lastId_;
    undone_.clear();
    done_.push_back(std::move(change));
    if (done_.size() > editHistorySteps) done_.erase(done_.begin());
    return done_.back().step;
}

std::optional<EditStep> MazeEditor::toggleWall(GridCell at) {
    if (!onGrid(at)) return std::nullopt;
    const bool wall = cell(at).traits().kind == CellKind::wall;
    const CellKind kind = wall ? CellKind::floor : CellKind::wall;
    Recorder recorder(*maze_);
    recorder.setCell(at, cellCharacter(kind), cell(at).getRegion());
    std::optional<Change> change = recorder.finish(stepAt(kindStep(kind), at));
    return change ? keep(std::move(*change)) : std::nullopt;
}

std::optional<EditStep> MazeEditor::carry(GridCell from, GridCell to) {
    if (!onGrid(from) || !onGrid(to)) return std::nullopt;
    const MazeCell source = cell(from);
    const CellTraits& traits = source.traits();
    const char type = traits.start || traits.exit ? cellCharacter(CellKind::floor) : source.getType();
    const CellKind before = cell(to).traits().kind;
    Recorder recorder(*maze_);
    recorder.setCell(to, type, source.getRegion());
    const MazeRegion* region = maze_->regionAt(to.column, to.row);
    const EditStep step = cellKind(type) != before || region == nullptr
                              ? stepAt(kindStep(cellKind(type)), to)
                              : stepAt(EditStep::region, to, region->name);
    std::optional<Change> change = recorder.finish(step);
    return change ? keep(std::move(*change)) : std::nullopt;
}

std::optional<EditStep> MazeEditor::placeStart(GridCell at) {
    if (!onGrid(at)) return std::nullopt;
    Recorder recorder(*maze_);
    for (int j = 0; j < maze_->height; ++j)
        for (int i = 0; i < maze_->width; ++i)
            if (maze_->cellAt(i, j)->traits().start && !(GridCell{i, j} == at))
                recorder.setCell({i, j}, cellCharacter(CellKind::floor), maze_->cellAt(i, j)->getRegion());
    recorder.setCell(at, cellCharacter(CellKind::start), cell(at).getRegion());
    std::optional<Change> change = recorder.finish(stepAt(EditStep::start, at));
    return change ? keep(std::move(*change)) : std::nullopt;
}

std::optional<EditStep> MazeEditor::toggleExit(GridCell at) {
    if (!onGrid(at)) return std::nullopt;
    const CellKind kind = cell(at).traits().exit ? CellKind::floor : CellKind::exit;
    Recorder recorder(*maze_);
    recorder.setCell(at, cellCharacter(kind), cell(at).getRegion());
    std::optional<Change> change = recorder.finish(stepAt(kindStep(kind), at));
    return change ? keep(std::move(*change)) : std::nullopt;
}

std::optional<EditStep> MazeEditor::nameRegion(GridCell at, const std::string& name, RegionNaming* naming) {
    RegionNaming how = RegionNaming::already;
    std::optional<EditStep> step;
    if (onGrid(at) && !name.empty()) {
        const int number = cell(at).getRegion();
        const MazeRegion* named = nullptr;
        for (const std::unique_ptr<MazeRegion>& region : maze_->regions)
            if (named == nullptr && sameName(region->name, name)) named = region.get();
        const MazeRegion* current = maze_->regionAt(at.column, at.row);
        Recorder recorder(*maze_);
        if (named != nullptr) {
            how = named == current ? RegionNaming::already : RegionNaming::joined;
            recorder.setCell(at, cell(at).getType(), named->number);
        } else if (current == nullptr) {
            how = RegionNaming::named;
            maze_->regions.push_back(std::make_unique<MazeRegion>(number, freshRegionColour(*maze_), name));
        } else {
            how = RegionNaming::newRegion;
            int fresh = 0;
            for (const std::unique_ptr<MazeRegion>& region : maze_->regions) fresh = std::max(fresh, region->number);
            for (const MazeCell& c : maze_->cells) fresh = std::max(fresh, c.getRegion());
            maze_->regions.push_back(std::make_unique<MazeRegion>(fresh + 1, freshRegionColour(*maze_), name));
            recorder.setCell(at, cell(at).getType(), fresh + 1);
        }
        const MazeRegion* now = maze_->regionAt(at.column, at.row);
        std::optional<Change> change = recorder.finish(stepAt(EditStep::region, at, now ? now->name : name));
        if (change) step = keep(std::move(*change));
    }
    if (naming != nullptr) *naming = how;
    return step;
}

std::optional<EditStep> MazeEditor::placeSound(GridCell at, const std::string& name, const std::string& path,
                                               double volume) {
    if (!onGrid(at)) return std::nullopt;
    MazeSound sound;
    sound.loopMode = 1;
    sound.position[0] = at.column + 0.5;
    sound.position[1] = walkerHeight;
    sound.position[2] = at.row + 0.5;
    sound.flag = true;
    sound.name = name;
    sound.volume = volume;
    sound.soundPath = path;
    Recorder recorder(*maze_);
    maze_->sounds.push_back(sound);
    std::optional<Change> change = recorder.finish(stepAt(EditStep::soundPlaced, at, name));
    return change ? keep(std::move(*change)) : std::nullopt;
}

std::vector<size_t> MazeEditor::soundsAt(GridCell at) const {
    std::vector<size_t> here;
    for (size_t k = 0; k < maze_->sounds.size(); ++k) {
        const MazeSound& sound = maze_->sounds[k];
        if (std::floor(sound.position[0]) == at.column && std::floor(sound.position[2]) == at.row) here.push_back(k);
    }
    return here;
}

std::optional<EditStep> MazeEditor::changeSoundLevel(GridCell at, int steps) {
    const std::vector<size_t> here = soundsAt(at);
    if (here.empty() || steps == 0) return std::nullopt;
    MazeSound& sound = maze_->sounds[here.back()];
    const double factor = std::pow(10.0, steps * mazeVolumeStepDb / 20.0);
    double volume = std::round(sound.volume * factor);
    // Each step moves at least one unit, so that a soft sound rises at all.
    volume = steps > 0 ? std::max(volume, std::floor(sound.volume) + 1) : std::min(volume, std::ceil(sound.volume) - 1);
    volume = std::clamp(volume, 1.0, 255.0);
    Recorder recorder(*maze_);
    sound.volume = volume;
    EditStep step = stepAt(EditStep::soundLevel, at, sound.name);
    step.volume = volume;
    std::optional<Change> change = recorder.finish(step);
    return change ? keep(std::move(*change)) : std::nullopt;
}

std::optional<EditStep> MazeEditor::removeSound(GridCell at) {
    const std::vector<size_t> here = soundsAt(at);
    if (here.empty()) return std::nullopt;
    Recorder recorder(*maze_);
    const std::string name = maze_->sounds[here.back()].name;
    maze_->sounds.erase(maze_->sounds.begin() + static_cast<long>(here.back()));
    std::optional<Change> change = recorder.finish(stepAt(EditStep::soundRemoved, at, name));
    return change ? keep(std::move(*change)) : std::nullopt;
}

std::optional<EditStep> MazeEditor::describe(const std::string& description) {
    Recorder recorder(*maze_);
    maze_->description = description;
    std::optional<Change> change = recorder.finish(stepAt(EditStep::description, GridCell{}));
    return change ? keep(std::move(*change)) : std::nullopt;
}

void MazeEditor::apply(const Change& change, bool forward) {
    for (const Change::Cell& c : change.cells) maze_->cells[c.index] = forward ? c.after : c.before;
    if (change.regionsChanged) setRegions(*maze_, forward ? change.regionsAfter : change.regionsBefore);
    if (change.soundsChanged) maze_->sounds = forward ? change.soundsAfter : change.soundsBefore;
    if (change.descriptionChanged) maze_->description = forward ? change.descriptionAfter : change.descriptionBefore;
}

std::optional<EditStep> MazeEditor::undo() {
    if (done_.empty()) return std::nullopt;
    apply(done_.back(), false);
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return undone_.back().step;
}

std::optional<EditStep> MazeEditor::redo() {
    if (undone_.empty()) return std::nullopt;
    apply(undone_.back(), true);
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return done_.back().step;
}
