#include "input/key_table.h"
#include "common/tuning.h"

#include <gtest/gtest.h>

class KeyTableTest : public ::testing::Test {
protected:
    void SetUp() override { keyTable().releaseAll(); }
};

TEST_F(KeyTableTest, LettersFoldToUpperCaseEitherWay) {
    keyDownCallback('b', 0, 0);
    EXPECT_TRUE(isKeyDown(66));
    endKeyFrame();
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
    const Case cases[] = {{100, 37, '%'}, {101, 38, '&'}, {102, 39, '\''}, {103, 40, '('},
                          {104, 33, '!'}, {105, 34, '"'}};  // Page Up, Page Down
    for (const Case& c : cases) {
        EXPECT_EQ(mapSpecialKey(c.special), c.code);
        specialDownCallback(c.special, 0, 0);
        EXPECT_TRUE(isKeyDown(c.code));
        endKeyFrame();
        specialUpCallback(c.special, 0, 0);
        EXPECT_FALSE(isKeyDown(c.code));
        keyDownCallback(c.character, 0, 0);  // typing "(" acts as the down arrow
        EXPECT_TRUE(isKeyDown(c.code));
        endKeyFrame();
        keyUpCallback(c.character, 0, 0);
    }
}

TEST_F(KeyTableTest, FunctionKeyOneHasACodeNoCharacterGives) {
    EXPECT_EQ(mapSpecialKey(1), keyHelp);
    specialDownCallback(1, 0, 0);
    EXPECT_TRUE(isKeyDown(keyHelp));
    endKeyFrame();
    specialUpCallback(1, 0, 0);
    EXPECT_FALSE(isKeyDown(keyHelp));
    keyDownCallback('p', 0, 0);  // the letter's own code is its upper case
    EXPECT_FALSE(isKeyDown(keyHelp));
    EXPECT_TRUE(isKeyDown(keyPause));
}

TEST_F(KeyTableTest, OtherSpecialKeysAreNotRecorded) {
    for (int special : {2, 12, 106, 107, 108}) {  // F2, F12, Home, End, Insert
        EXPECT_EQ(mapSpecialKey(special), 0) << special;
        keyPressed(0);
        specialDownCallback(special, 0, 0);
        specialUpCallback(special, 0, 0);
        EXPECT_TRUE(isKeyDown(0));  // neither set nor cleared anything
        for (int code = 1; code < 256; ++code) EXPECT_FALSE(isKeyDown(code)) << code;
    }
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

// Taps, held keys and auto-repeat, as the window system delivers them between frames,
// and what each frame's readers see.
TEST_F(KeyTableTest, APressReleasedBeforeTheFrameActsInThatFrameOnly) {
    // A tap: down and up before the frame. The frame sees it down, once; the next does not.
    keyDownCallback(' ', 0, 0);
    keyUpCallback(' ', 0, 0);
    EXPECT_TRUE(isKeyDown(32));
    EXPECT_TRUE(isKeyDown(32)) << "asking again in the same frame";
    endKeyFrame();
    EXPECT_FALSE(isKeyDown(32));
    EXPECT_FALSE(takeKey(32));

    // Taken in the frame: acts once, even asked again in that frame.
    specialDownCallback(101, 0, 0);
    specialUpCallback(101, 0, 0);
    EXPECT_TRUE(takeKey(keyUp));
    EXPECT_FALSE(takeKey(keyUp));
    EXPECT_FALSE(isKeyDown(keyUp));
    endKeyFrame();
    EXPECT_FALSE(takeKey(keyUp));
}

TEST_F(KeyTableTest, AHeldKeyStaysDownThroughAutoRepeatPairsAndGoesOnRelease) {
    keyDownCallback('z', 0, 0);
    EXPECT_TRUE(isKeyDown(keySilence));
    endKeyFrame();
    EXPECT_TRUE(isKeyDown(keySilence)) << "held across frames";
    // Auto-repeat: a release and a press together, between two frames.
    keyUpCallback('z', 0, 0);
    keyDownCallback('z', 0, 0);
    EXPECT_TRUE(isKeyDown(keySilence));
    EXPECT_TRUE(takeKey(keySilence)) << "a repeat acts again, as before";
    EXPECT_FALSE(isKeyDown(keySilence)) << "a taken key stays clear while held";
    endKeyFrame();
    EXPECT_FALSE(takeKey(keySilence));
    // Released after a frame saw it: gone at once.
    keyDownCallback('z', 0, 0);
    endKeyFrame();
    keyUpCallback('z', 0, 0);
    EXPECT_FALSE(isKeyDown(keySilence));
    EXPECT_FALSE(takeKey(keySilence));
}
