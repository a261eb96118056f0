#pragma once
// Changing a maze cell by cell, with a history to undo and redo the changes. Each change
// is one step of the history and tells what it did (EditStep); a change that leaves the
// maze as it was is no step. A new change after undoing cuts the steps that could have
// been redone. The history keeps the newest editHistorySteps steps.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_checks.h"

// The history's depth.
constexpr size_t editHistorySteps = 1000;

// A new maze of `size` by `size` cells: walls around the edge, the inside open floor
// (`solid` false) or all wall; no regions, no sounds, no description.
std::unique_ptr<Maze> newMaze(int size, bool solid);
// A copy of everything in `maze`.
std::unique_ptr<Maze> copyMaze(const Maze& maze);

// What one change did, and where.
struct EditStep {
    enum Kind {
        wall,          // the cell became a wall
        floor,         // the cell became open floor
        other,         // the cell became a blocking byte of another kind (carried)
        start,         // the start is here
        exit,          // an exit is here
        region,        // the cell joined the region `name`, or its cells were named `name`
        soundPlaced,   // the sound `name`
        soundRemoved,  // the sound `name`
        soundLevel,    // the sound `name` now plays at `volume`
        description,   // the maze's description
    };
    Kind kind;
    GridCell at;
    std::string name;
    double volume = 0;
};

// How a name given to a cell's region was taken.
enum class RegionNaming {
    joined,     // the name was a region's: the cell joined it
    named,      // the cell's region number had no region: its cells now have one
    newRegion,  // a new region with a number and a colour of its own, for the cell
    already,    // the cell is in that region already (no change)
};

class MazeEditor {
public:
    // `maze` has a grid; the history starts empty, with nothing unsaved.
    explicit MazeEditor(std::unique_ptr<Maze> maze);
    ~MazeEditor();
    MazeEditor(const MazeEditor&) = delete;
    MazeEditor& operator=(const MazeEditor&) = delete;

    const Maze& maze() const { return *maze_; }
    bool onGrid(GridCell cell) const;

    // Each change answers the step it made, or nothing when the maze stays as it was.
    // Cells off the grid are never changed.
    //
    // A wall becomes open floor; any other cell a wall.
    std::optional<EditStep> toggleWall(GridCell cell);
    // `to` gets the kind and region of `from`; a start or an exit is carried as open
    // floor (a run dug from the start leaves one start).
    std::optional<EditStep> carry(GridCell from, GridCell to);
    // The start is here; every other start becomes open floor.
    std::optional<EditStep> placeStart(GridCell cell);
    // An exit here, or open floor where an exit was.
    std::optional<EditStep> toggleExit(GridCell cell);
    // Names the cell's region (see RegionNaming); a name matches a region's ignoring
    // ASCII letter case. A region that no cell carries any more goes with the change.
    std::optional<EditStep> nameRegion(GridCell cell, const std::string& name, RegionNaming* naming = nullptr);
    // A looping sound in the middle of the cell, at the walker's ear height.
    std::optional<EditStep> placeSound(GridCell cell, const std::string& name, const std::string& path,
                                       double volume);
    // The newest sound of the cell, `steps` steps of mazeVolumeStepDb louder (or
    // quieter), between 1 and 255.
    std::optional<EditStep> changeSoundLevel(GridCell cell, int steps);
    // Removes the newest sound of the cell.
    std::optional<EditStep> removeSound(GridCell cell);
    std::optional<EditStep> describe(const std::string& description);

    // The step undone or redone, or nothing when there is none.
    std::optional<EditStep> undo();
    std::optional<EditStep> redo();
    size_t undoSteps() const;
    size_t redoSteps() const;

    // Changes since the maze was loaded or last saved (undoing back to it counts as none).
    bool unsaved() const { return currentId() != savedId_; }
    void markSaved() { savedId_ = currentId(); }

    // The sounds whose middle lies in the cell, oldest first (indexes into Maze::sounds).
    std::vector<size_t> soundsAt(GridCell cell) const;

private:
    struct Change;
    struct Recorder;
    MazeCell& cell(GridCell at);
    long currentId() const;
    std::optional<EditStep> keep(Change change);
    void apply(const Change& change, bool forward);

    std::unique_ptr<Maze> maze_;
    std::vector<Change> done_;
    std::vector<Change> undone_;
    long lastId_ = 0;
    long savedId_ = 0;
};

// The colour a new region gets: one no region of `maze` has, from a fixed set of
// distinct floor colours first. Red in the lowest byte, as regions hold it.
uint32_t freshRegionColour(const Maze& maze);
