#include "player/heading.h"

#include <cmath>

const char* compassWord(double compassAngle) {
    static const char* const words[] = {"north", "north-east", "east", "south-east",
                                        "south", "south-west", "west", "north-west"};
    int sector = static_cast<int>(std::lround(compassAngle / (M_PI / 4)));
    return words[(sector % 8 + 8) % 8];
}
