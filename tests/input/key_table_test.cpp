#include "input/key_table.h"

#include <gtest/gtest.h>

class KeyTableTest : public ::testing::Test {
protected:
    void SetUp() override { keyTable().releaseAll(); }
};

TEST_F(KeyTableTest, LettersFoldToUpperCaseEitherWay) {
    keyDownCallback('b', 0, 0);
    EXPECT_TRUE(isKeyDown(66));
    keyUpCallback('B', 0, 0);  // Shift+B released clears the same flag
    EXPECT_FALSE(isKeyDown(66));
    keyDownCallback('B', 0, 0);
    EXPECT_TRUE(takeKey(66));
}

TEST_F(KeyTableTest, TakeKeyClearsAndIsKeyDownDoesNot) {
    keyPressed(27);
    EXPECT_TRUE(isKeyDown(27));
    EXPECT_TRUE(isKeyDown(27));
    EXPECT_TRUE(takeKey(27));
    EXPECT_FALSE(takeKey(27));
    EXPECT_FALSE(isKeyDown(27));
}

TEST_F(KeyTableTest, ArrowsAndTheirCharactersShareCodes) {
    struct Case { int special; int code; unsigned char character; };
    const Case cases[] = {{100, 37, '%'}, {101, 38, '&'}, {102, 39, '\''}, {103, 40, '('}};
    for (const Case& c : cases) {
        EXPECT_EQ(mapSpecialKey(c.special), c.code);
        specialDownCallback(c.special, 0, 0);
        EXPECT_TRUE(isKeyDown(c.code));
        specialUpCallback(c.special, 0, 0);
        EXPECT_FALSE(isKeyDown(c.code));
        keyDownCallback(c.character, 0, 0);  // typing "(" acts as the down arrow
        EXPECT_TRUE(isKeyDown(c.code));
        keyUpCallback(c.character, 0, 0);
    }
}

TEST_F(KeyTableTest, OtherSpecialKeysAreNotRecorded) {
    EXPECT_EQ(mapSpecialKey(1), 0);  // F1
    keyPressed(0);
    specialDownCallback(1, 0, 0);
    specialUpCallback(1, 0, 0);
    EXPECT_TRUE(isKeyDown(0));  // F1 neither set nor cleared anything
    for (int code = 1; code < 256; ++code) EXPECT_FALSE(isKeyDown(code)) << code;
}

TEST_F(KeyTableTest, CodesOutsideTheTableAreIgnored) {
    keyPressed(300);
    keyPressed(-1);
    EXPECT_FALSE(isKeyDown(300));
    EXPECT_FALSE(takeKey(-1));
    keyPressed(255);
    EXPECT_TRUE(isKeyDown(255));
    keyReleased(256);
    EXPECT_TRUE(isKeyDown(255));
}

TEST_F(KeyTableTest, PressAndReleaseBetweenFramesIsNeverSeen) {
    keyDownCallback(' ', 0, 0);
    keyUpCallback(' ', 0, 0);
    EXPECT_FALSE(isKeyDown(32));
    EXPECT_FALSE(takeKey(32));
}
