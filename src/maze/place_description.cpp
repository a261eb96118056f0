#include "maze/place_description.h"

#include <cmath>

PlaceFacts describePlace(const Maze& maze, Position position) {
    PlaceFacts place;
    place.column = static_cast<int>(std::floor(position.x));
    place.row = static_cast<int>(std::floor(position.z));
    const MazeRegion* region = maze.regionAtPosition(position);
    place.region = region ? &region->name : nullptr;
    const struct {
        int dx, dz;
    } ways[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int way = 0; way < 4; ++way) {
        const int c = place.column + ways[way].dx, r = place.row + ways[way].dz;
        if (c < 0 || r < 0 || c >= maze.getWidth() || r >= maze.getHeight()) continue;
        place.open[way] = isWalkableType(maze.cellAt(c, r)->getType());
    }
    return place;
}
