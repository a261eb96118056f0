// The compass words "where am I" says for the way the listener faces.
#include <gtest/gtest.h>

#include <cmath>

#include "phrases/phrases.h"

TEST(CompassWord, NearestToTheAngle) {
    struct Case {
        double degrees;
        const char* word;
    } cases[] = {
        {0, "north"},       {90, "east"},       {180, "south"},       {-90, "west"},
        {45, "north-east"}, {135, "south-east"}, {-135, "south-west"}, {-45, "north-west"},
        {22, "north"},      {23, "north-east"}, {-180, "south"},      {270, "west"},
        {-200, "south"},    {359, "north"},
    };
    for (const Case& c : cases) EXPECT_STREQ(compassWord(c.degrees * M_PI / 180), c.word) << c.degrees;
}
