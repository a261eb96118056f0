// The reading primitives of the maze format.
#include <gtest/gtest.h>

#include <string>

#include "maze/maze_reader.h"

TEST(MazeReader, IntegersSkipWhiteSpaceAndStopAtTheFirstNonDigit) {
    MazeReader in(" \t\n\v\f\r+12\n-7 0012abc");
    EXPECT_EQ(in.readInt(), 12);
    EXPECT_EQ(in.readInt(), -7);
    EXPECT_EQ(in.readInt(), 12);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.readChar(), 'a');
}

TEST(MazeReader, NumberLimits) {
    struct Case {
        const char* text;
        bool isUnsigned;
        long long value;  // ignored when the read fails
        bool fails;
    } cases[] = {
        {"2147483647", false, 2147483647, false}, {"-2147483648", false, -2147483648LL, false},
        {"2147483648", false, 0, true},           {"-2147483649", false, 0, true},
        {"99999999999999999999", false, 0, true}, {"4294967295", true, 4294967295LL, false},
        {"-1", true, 4294967295LL, false},        {"-4294967295", true, 1, false},
        {"4294967296", true, 0, true},            {"-", false, 0, true},
        {"x1", false, 0, true},                   {"", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MazeReader in(c.text);
        long long value = c.isUnsigned ? static_cast<long long>(in.readUnsigned()) : in.readInt();
        EXPECT_EQ(in.failed(), c.fails);
        if (!c.fails) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(MazeReader, Reals) {
    struct Case {
        const char* text;
        double value;
        bool fails;
    } cases[] = {
        {"1.0", 1.0, false}, {"  -2.5e1", -25, false}, {".5", 0.5, false}, {"5.", 5, false},
        {"+3E-2", 0.03, false}, {"128.9", 128.9, false}, {"7", 7, false},
        {"1e", 0, true},     {".", 0, true},           {"e5", 0, true},  {"1e999", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MazeReader in(c.text);
        double value = in.readReal();
        EXPECT_EQ(in.failed(), c.fails);
        if (!c.fails) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
    // A real stops where its form ends.
    MazeReader in("2.5.5 3e+2x");
    EXPECT_EQ(in.readReal(), 2.5);
    EXPECT_EQ(in.readReal(), 0.5);
    EXPECT_EQ(in.readReal(), 300);
    EXPECT_EQ(in.readChar(), 'x');
}

TEST(MazeReader, AFailedReadFailsEveryLaterRead) {
    MazeReader in("oops 5\nline\nmore");
    EXPECT_EQ(in.readInt(), 0);
    ASSERT_TRUE(in.failed());
    EXPECT_EQ(in.readInt(), 0);
    EXPECT_EQ(in.readUnsigned(), 0u);
    EXPECT_EQ(in.readReal(), 0);
    EXPECT_EQ(in.readChar(), static_cast<char>(255));
    in.skipOne();
    in.skipLine(1000);
    EXPECT_EQ(in.readLine(1000), "");
    EXPECT_EQ(in.readRest(), "");
}

TEST(MazeReader, CharactersIncludeWhiteSpaceAndEndAs255) {
    MazeReader in(" \nA");
    EXPECT_EQ(in.readChar(), ' ');
    EXPECT_EQ(in.readChar(), '\n');
    EXPECT_EQ(in.readChar(), 'A');
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.readChar(), static_cast<char>(255));
    EXPECT_TRUE(in.failed());
}

TEST(MazeReader, LinesHoldAtMostLimitMinusOneBytes) {
    {
        MazeReader in(std::string(999, 'a') + "\nnext\n\nlast");
        EXPECT_EQ(in.readLine(1000), std::string(999, 'a'));
        EXPECT_EQ(in.readLine(1000), "next");
        EXPECT_EQ(in.readLine(1000), "");  // an empty line is read, not a failure
        EXPECT_EQ(in.readLine(1000), "last");
        EXPECT_FALSE(in.failed());
        EXPECT_EQ(in.readLine(1000), "");
        EXPECT_TRUE(in.failed());  // nothing left
    }
    {
        MazeReader in(std::string(1000, 'b') + "\nnext\n");
        EXPECT_EQ(in.readLine(1000), std::string(999, 'b'));
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(in.readLine(1000), "");
    }
    {
        MazeReader in("VELDOV.2 3 2\n");
        EXPECT_EQ(in.readLine(9), "VELDOV.2");
        EXPECT_TRUE(in.failed());
    }
}

TEST(MazeReader, SkipLineStopsAfterTheLineFeedOrTheLimit) {
    MazeReader in("12345\n6789\nrest");
    in.skipLine(1000);
    EXPECT_EQ(in.readChar(), '6');
    in.skipLine(3);  // "789": the limit is reached before the line feed
    EXPECT_EQ(in.readChar(), '\n');
    EXPECT_EQ(in.readRest(), "rest");
    EXPECT_FALSE(in.failed());
}

TEST(MazeReader, DropsOnlyCarriageReturnsBeforeLineFeeds) {
    EXPECT_EQ(MazeReader::dropCarriageReturns("a\r\nb\r\r\nc\rd\r"), "a\nb\r\nc\rd\r");
}
