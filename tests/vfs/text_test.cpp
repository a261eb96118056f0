#include "vfs/text.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

struct CompareCase {
    const char* a;
    const char* b;
    bool caseSensitive;
    int limit;
    int expected;
};

TEST(CompareText, ReversedSignLimitAndFolding) {
    const CompareCase cases[] = {
        {"Maze", "mAZE", false, 0, 0},
        {"Maze", "mAZE", true, 0, 'm' - 'M'},  // stops at the first byte
        {"abc", "abd", false, 2, 0},           // two steps only
        {"abc", "abd", false, 3, 1},           // 'd' - 'c'
        {"abc", "abd", false, -5, 1},          // below 1: no bound
        {"abc", "ab", false, 0, -'c'},         // second ends first
        {"ab", "abc", false, 0, 'c'},
        {"", "", true, 0, 0},
        {"abc", "abc", true, 100, 0},          // a bound past both ends
        {"[", "{", false, 0, '{' - '['},       // only letters fold
        {"@", "`", false, 0, '`' - '@'},
        {"\xC9", "\xE9", false, 0, static_cast<signed char>('\xE9') - static_cast<signed char>('\xC9')},
        {"a\xE9", "a\xE9", false, 0, 0},
        {"\xE9", "a", true, 0, 'a' - static_cast<signed char>('\xE9')},  // signed bytes
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(compareText(c.a, c.b, c.caseSensitive, c.limit), c.expected)
            << "'" << c.a << "' vs '" << c.b << "' sensitive " << c.caseSensitive << " limit " << c.limit;
    }
}

TEST(EndsWith, FoldsCaseAndRejectsLongerSuffix) {
    struct Case { const char* text; const char* suffix; bool expected; };
    const Case cases[] = {
        {"wall.TGA", ".tga", true}, {"tga", ".tga", false}, {"abc", "", true}, {"", "", true},
        {"a.maze", "a.maze", true}, {"a.mazes", ".maze", false}, {"x.WAV", ".wav", true},
        {"\xC9.wav", "\xE9.wav", false},  // bytes above 127 never fold
    };
    for (const Case& c : cases) EXPECT_EQ(endsWith(c.text, c.suffix), c.expected) << c.text << " / " << c.suffix;
}

TEST(CopyText, WritesNulOnlyBelowTheLimit) {
    using namespace std::string_literals;
    struct Case { int limit; std::string buffer; };  // the 8 bytes afterwards
    const Case cases[] = {
        {5, "hello###"s},    // five bytes, no NUL
        {6, "hello\0##"s},  // five bytes and the NUL
        {3, "hel#####"s},
        {0, "########"s},    // nothing at all
        {8, "hello\0##"s},
    };
    for (const Case& c : cases) {
        char buffer[8];
        std::memset(buffer, '#', sizeof buffer);
        copyText("hello", buffer, c.limit);
        EXPECT_EQ(std::string(buffer, sizeof buffer), c.buffer) << "limit " << c.limit;
    }
}

TEST(JoinText, LimitCutsAndNulRule) {
    struct Case { const char* first; const char* second; int limit; const char* written; bool nul; };
    const Case cases[] = {
        {"ab", "cd", 3, "abc", false},
        {"ab", "cd", 4, "abcd", false},
        {"ab", "cd", 10, "abcd", true},
        {"abcdef", "gh", 4, "abcd", false},  // limit runs out inside the first
        {"", "cd", 5, "cd", true},
        {"ab", "", 5, "ab", true},
        {"ab", "cd", 0, "", false},
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        char* end = joinText(c.first, c.second, buffer, c.limit);
        const size_t n = std::strlen(c.written);
        EXPECT_EQ(std::string(buffer, n), c.written) << c.first << "+" << c.second << " limit " << c.limit;
        EXPECT_EQ(end, buffer + n) << c.first << "+" << c.second << " limit " << c.limit;
        EXPECT_EQ(buffer[n], c.nul ? '\0' : '#') << c.first << "+" << c.second << " limit " << c.limit;
    }
}

TEST(NormalizeSeparators, ReplacesAllThreeAndReturnsLength) {
    char path[] = "a/b|c\\d";
    EXPECT_EQ(normalizeSeparators(path, '\\'), 7);
    EXPECT_STREQ(path, "a\\b\\c\\d");
    char mixed[] = "\\\\x//y||";
    EXPECT_EQ(normalizeSeparators(mixed, '/'), 8);
    EXPECT_STREQ(mixed, "//x//y//");
    char none[] = "plain.txt";
    EXPECT_EQ(normalizeSeparators(none, '/'), 9);
    EXPECT_STREQ(none, "plain.txt");
}

TEST(TextLengthAndFill, CountBytesAndFillLowByte) {
    EXPECT_EQ(textLength(""), 0);
    EXPECT_EQ(textLength("ab\0cd"), 2);
    EXPECT_EQ(textLength("\xFF\x80"), 2);
    unsigned char bytes[6] = {1, 1, 1, 1, 1, 1};
    fillBytes(bytes, 0x1AB, 4);  // only the low byte counts
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[i], 0xAB);
    EXPECT_EQ(bytes[4], 1);
    fillBytes(bytes, 7, 0);
    EXPECT_EQ(bytes[0], 0xAB);
}

}  // namespace
