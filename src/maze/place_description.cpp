#include "maze/place_description.h"

#include <cmath>
#include <vector>

std::string describePlace(const Maze& maze, Position position, const char* facing) {
    const int column = static_cast<int>(std::floor(position.x));
    const int row = static_cast<int>(std::floor(position.z));
    const MazeRegion* region = maze.regionAtPosition(position);
    std::string text = region ? region->name : "No region";
    text += ", column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
    if (facing) text += std::string(", facing ") + facing;
    text += ".";

    const struct {
        int dx, dz;
        const char* name;
    } ways[] = {{0, -1, "north"}, {1, 0, "east"}, {0, 1, "south"}, {-1, 0, "west"}};
    std::vector<const char*> open;
    for (const auto& way : ways) {
        const int c = column + way.dx, r = row + way.dz;
        if (c < 0 || r < 0 || c >= maze.getWidth() || r >= maze.getHeight()) continue;
        if (isWalkableType(maze.cellAt(c, r)->getType())) open.push_back(way.name);
    }
    if (open.empty()) return text + " No way open.";
    text += " Open to the ";
    for (size_t i = 0; i < open.size(); ++i) {
        if (i > 0) text += i + 1 == open.size() ? " and " : ", ";
        text += open[i];
    }
    return text + ".";
}
