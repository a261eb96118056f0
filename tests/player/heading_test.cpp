#include <gtest/gtest.h>

#include "player/heading.h"

TEST(Heading, CompassWordOfADirection) {
    struct Case {
        double x, z;
        const char* word;
    } cases[] = {
        {0, -1, "north"}, {1, 0, "east"},        {0, 1, "south"},       {-1, 0, "west"},
        {1, -1, "north-east"}, {1, 1, "south-east"}, {-1, 1, "south-west"}, {-1, -1, "north-west"},
        {0.3, -1, "north"},    {-1, 0.35, "west"},   {-0.2, 1, "south"},   {1, -0.9, "north-east"},
    };
    for (const Case& c : cases) EXPECT_STREQ(compassWord(FloorPoint{c.x, c.z}), c.word) << c.x << ", " << c.z;
}
