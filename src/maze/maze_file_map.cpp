#include "maze/maze_file_map.h"

#include <algorithm>

LineIndex::LineIndex(const std::string& text) {
    starts_.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts_.push_back(i + 1);
}

FilePosition LineIndex::at(size_t offset) const {
    auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const size_t line = static_cast<size_t>(next - starts_.begin());
    return {static_cast<int>(line), static_cast<int>(offset - starts_[line - 1]) + 1};
}

size_t LineIndex::offsetOf(FilePosition position) const {
    const int line = std::max(1, std::min(position.line, lineCount()));
    return lineStart(line) + static_cast<size_t>(std::max(1, position.column) - 1);
}

std::optional<FilePosition> MazeFileMap::find(MazePart part, int index, int row) const {
    if (index < 0 || row < 0) return std::nullopt;
    size_t k = static_cast<size_t>(index);
    if (part == MazePart::cell) {
        // A row is one run of bytes on one line: its cells follow its first byte.
        const std::vector<FilePosition>& rows = places(MazePart::gridRow);
        if (index >= declaredWidth || static_cast<size_t>(row) >= rows.size()) return std::nullopt;
        FilePosition at = rows[static_cast<size_t>(row)];
        at.column += index;
        return at;
    }
    if (part == MazePart::regionCell) {
        if (index >= declaredWidth) return std::nullopt;
        k = static_cast<size_t>(row) * static_cast<size_t>(declaredWidth) + k;
    }
    const std::vector<FilePosition>& list = places(part);
    if (k >= list.size()) return std::nullopt;
    return list[k];
}

int MazeFileMap::count(MazePart part) const {
    if (part == MazePart::cell) return count(MazePart::gridRow) * std::max(0, declaredWidth);
    return static_cast<int>(places(part).size());
}

void MazeFileMap::record(MazePart part, FilePosition position) {
    places_[static_cast<size_t>(part)].push_back(position);
}
