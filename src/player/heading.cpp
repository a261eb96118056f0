#include "player/heading.h"

#include <cmath>

const char* compassWord(FloorPoint direction) {
    static const char* const words[] = {"north", "north-east", "east", "south-east",
                                        "south", "south-west", "west", "north-west"};
    // Clockwise from north: east is +x, north is -z.
    double angle = std::atan2(direction.x, -direction.z);
    int sector = static_cast<int>(std::lround(angle / (M_PI / 4)));
    return words[(sector % 8 + 8) % 8];
}
