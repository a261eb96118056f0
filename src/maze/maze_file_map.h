#pragma once
// Where each part of a maze file stands, as the loader read it: a line and a column
// for the magic, the sides, every grid row and cell, the regions, the region numbers
// of the cells, the sounds and the description. The authoring tools point at a file
// with it; the game never asks for one.
//
// Positions count in the file with every carriage return before a line feed dropped
// (as the loader reads it), which leaves each line's number and each byte's column
// as the file has them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct FilePosition {
    int line = 1;    // from 1
    int column = 1;  // from 1, in bytes
};

inline bool operator==(FilePosition a, FilePosition b) { return a.line == b.line && a.column == b.column; }
inline bool operator!=(FilePosition a, FilePosition b) { return !(a == b); }

// Maps byte offsets of a text to lines and columns, and back.
class LineIndex {
public:
    explicit LineIndex(const std::string& text);
    FilePosition at(size_t offset) const;
    // The offset of a position of this text (a column past its line's end gives the
    // offset past that line's end).
    size_t offsetOf(FilePosition position) const;
    int lineCount() const { return static_cast<int>(starts_.size()); }
    size_t lineStart(int line) const { return starts_[static_cast<size_t>(line - 1)]; }

private:
    std::vector<size_t> starts_;
};

// The sections of the file, in reading order. The comments give what `index` (and
// `row`) name in MazeFileMap::find.
enum class MazePart {
    magic,
    width,
    height,
    heightEnd,  // the one byte skipped after the height
    gridRow,    // index: the row
    cell,       // index: the column, row: the row
    unusedReal,
    regionCount,
    regionNumber,  // index: the region, from 0, for this and the next two
    regionColour,
    regionName,
    regionCell,     // index: the column, row: the row
    regionRowRest,  // index: the row; where the rest of its line, skipped, begins
    soundCount,
    soundLoopMode,  // index: the sound, from 0, for this and the ten after it
    soundTag,
    soundX,
    soundZ,
    soundY,
    soundFlag,
    soundName,
    soundVolume,
    soundAuxA,
    soundAuxB,
    soundPath,
    skippedLine,  // the line skipped before the description
    description,
};
constexpr size_t mazePartCount = static_cast<size_t>(MazePart::description) + 1;

class MazeFileMap {
public:
    // Where `part` stands: a number where its first character is (past the white space
    // before it), a text or a grid row where its first byte is, the description where
    // it begins. Nothing for a part the loader did not come to.
    std::optional<FilePosition> find(MazePart part, int index = 0, int row = 0) const;
    // How many of `part` the loader came to (the region numbers and the cells: of all
    // rows together).
    int count(MazePart part) const;

    // The first read that failed: the loader reads nothing more of the file. Its part
    // stands where that read found nothing it could take.
    std::optional<MazePart> failedPart;
    // The sides as the file gives them, also when the loader refuses them.
    int declaredWidth = 0;
    int declaredHeight = 0;

    // The loader's side: `part` (the next one of its kind) stands at `position`.
    void record(MazePart part, FilePosition position);

private:
    const std::vector<FilePosition>& places(MazePart part) const { return places_[static_cast<size_t>(part)]; }
    std::vector<FilePosition> places_[mazePartCount];
};
