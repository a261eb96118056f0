// The key table: codes at the window's edge, flags, latched taps, auto-repeat, and keys
// held back across a change of what the keys are for.
#include "input/key_table.h"

#include <gtest/gtest.h>

#include "support/key_codes.h"

namespace {

// The window's events, as the shell's window callbacks pass them on.
struct Window {
    KeyTable& keys;
    void characterDown(unsigned char c) { keys.keyEventDown(characterKeyCode(c)); }
    void characterUp(unsigned char c) { keys.keyEventUp(characterKeyCode(c)); }
    void specialDown(int key) {
        if (mapSpecialKey(key) > 0) keys.keyEventDown(mapSpecialKey(key));
    }
    void specialUp(int key) {
        if (mapSpecialKey(key) > 0) keys.keyEventUp(mapSpecialKey(key));
    }
};

class KeyTableTest : public ::testing::Test {
protected:
    KeyTable keys;
    Window window{keys};
};

TEST_F(KeyTableTest, LettersFoldToUpperCaseEitherWay) {
    window.characterDown('b');
    EXPECT_TRUE(keys.isKeyDown(66));
    keys.endFrame();
    window.characterUp('B');  // Shift+B released clears the same flag
    EXPECT_FALSE(keys.isKeyDown(66));
    window.characterDown('B');
    EXPECT_TRUE(keys.takeKey(letterKey('b')));
}

TEST_F(KeyTableTest, TakeKeyClearsAndIsKeyDownDoesNot) {
    keys.keyPressed(27);
    EXPECT_TRUE(keys.isKeyDown(27));
    EXPECT_TRUE(keys.isKeyDown(Key::escape));
    EXPECT_TRUE(keys.takeKey(27));
    EXPECT_FALSE(keys.takeKey(27));
    EXPECT_FALSE(keys.isKeyDown(27));
}

TEST_F(KeyTableTest, ArrowsAndTheirCharactersShareCodes) {
    struct Case { int special; int code; unsigned char character; };
    const Case cases[] = {{100, 37, '%'}, {101, 38, '&'}, {102, 39, '\''}, {103, 40, '('},
                          {104, 33, '!'}, {105, 34, '"'}};  // Page Up, Page Down
    for (const Case& c : cases) {
        EXPECT_EQ(mapSpecialKey(c.special), c.code);
        window.specialDown(c.special);
        EXPECT_TRUE(keys.isKeyDown(c.code));
        keys.endFrame();
        window.specialUp(c.special);
        EXPECT_FALSE(keys.isKeyDown(c.code));
        window.characterDown(c.character);  // typing "(" acts as the down arrow
        EXPECT_TRUE(keys.isKeyDown(c.code));
        keys.endFrame();
        window.characterUp(c.character);
    }
}

TEST_F(KeyTableTest, FunctionKeyOneHasACodeNoCharacterGives) {
    EXPECT_EQ(mapSpecialKey(1), keyHelp);
    window.specialDown(1);
    EXPECT_TRUE(keys.isKeyDown(Key::f1));
    keys.endFrame();
    window.specialUp(1);
    EXPECT_FALSE(keys.isKeyDown(Key::f1));
    window.characterDown('p');  // the letter's own code is its upper case
    EXPECT_FALSE(keys.isKeyDown(Key::f1));
    EXPECT_TRUE(keys.isKeyDown(keyPause));
}

TEST_F(KeyTableTest, OtherSpecialKeysAreNotRecorded) {
    for (int special : {2, 12, 106, 107, 108}) {  // F2, F12, Home, End, Insert
        EXPECT_EQ(mapSpecialKey(special), 0) << special;
        keys.keyPressed(0);
        window.specialDown(special);
        window.specialUp(special);
        EXPECT_TRUE(keys.isKeyDown(0));  // neither set nor cleared anything
        for (int code = 1; code < 256; ++code) EXPECT_FALSE(keys.isKeyDown(code)) << code;
    }
}

TEST_F(KeyTableTest, CodesOutsideTheTableAreIgnored) {
    keys.keyPressed(300);
    keys.keyPressed(-1);
    keys.keyEventDown(256);
    EXPECT_FALSE(keys.isKeyDown(300));
    EXPECT_FALSE(keys.takeKey(-1));
    keys.keyPressed(255);
    EXPECT_TRUE(keys.isKeyDown(255));
    keys.keyReleased(256);
    keys.keyEventUp(-5);
    EXPECT_TRUE(keys.isKeyDown(255));
}

// Taps, held keys and auto-repeat, as the window system delivers them between frames,
// and what each frame's readers see.
TEST_F(KeyTableTest, APressReleasedBeforeTheFrameActsInThatFrameOnly) {
    // A tap: down and up before the frame. The frame sees it down, once; the next does not.
    window.characterDown(' ');
    window.characterUp(' ');
    EXPECT_TRUE(keys.isKeyDown(32));
    EXPECT_TRUE(keys.isKeyDown(32)) << "asking again in the same frame";
    keys.endFrame();
    EXPECT_FALSE(keys.isKeyDown(32));
    EXPECT_FALSE(keys.takeKey(32));

    // Taken in the frame: acts once, even asked again in that frame.
    window.specialDown(101);
    window.specialUp(101);
    EXPECT_TRUE(keys.takeKey(keyUp));
    EXPECT_FALSE(keys.takeKey(keyUp));
    EXPECT_FALSE(keys.isKeyDown(keyUp));
    keys.endFrame();
    EXPECT_FALSE(keys.takeKey(keyUp));
}

TEST_F(KeyTableTest, AHeldKeyStaysDownThroughAutoRepeatPairsAndGoesOnRelease) {
    window.characterDown('z');
    EXPECT_TRUE(keys.isKeyDown(keySilence));
    keys.endFrame();
    EXPECT_TRUE(keys.isKeyDown(keySilence)) << "held across frames";
    // Auto-repeat: a release and a press together, between two frames.
    window.characterUp('z');
    window.characterDown('z');
    EXPECT_TRUE(keys.isKeyDown(keySilence));
    EXPECT_TRUE(keys.takeKey(keySilence)) << "a repeat acts again, as before";
    EXPECT_FALSE(keys.isKeyDown(keySilence)) << "a taken key stays clear while held";
    keys.endFrame();
    EXPECT_FALSE(keys.takeKey(keySilence));
    // Released after a frame saw it: gone at once.
    window.characterDown('z');
    keys.endFrame();
    window.characterUp('z');
    EXPECT_FALSE(keys.isKeyDown(keySilence));
    EXPECT_FALSE(keys.takeKey(keySilence));
}

// What the keys are for changes (a maze chosen, a maze left): a key held then waits
// for its release. Each case holds the key, changes, then plays the frames' events.
TEST_F(KeyTableTest, AKeyHeldAcrossAChangeActsOnlyAfterItsRelease) {
    struct Case {
        const char* name;
        bool taken;        // the key was taken (a one-shot key) before the change
        int repeats;       // auto-repeat pairs while still held after the change
        bool downAgain;    // after the release and a frame, pressed anew
    } cases[] = {
        {"held arrow, released", false, 0, false},
        {"held arrow through auto-repeat", false, 3, false},
        {"taken Escape repeating into the new mode", true, 2, false},
        {"held, released, pressed again", false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys.releaseAll();
        window.specialDown(102);  // right
        if (c.taken) {
            EXPECT_TRUE(keys.takeKey(keyRight));
        }
        keys.endFrame();
        keys.holdUntilReleased();
        EXPECT_FALSE(keys.isKeyDown(keyRight));
        EXPECT_FALSE(keys.takeKey(keyRight));
        keys.endFrame();
        for (int r = 0; r < c.repeats; ++r) {
            window.specialUp(102);
            window.specialDown(102);
            EXPECT_FALSE(keys.isKeyDown(keyRight)) << "repeat " << r;
            EXPECT_FALSE(keys.takeKey(keyRight)) << "repeat " << r;
            keys.endFrame();
        }
        window.specialUp(102);
        EXPECT_FALSE(keys.isKeyDown(keyRight));
        keys.endFrame();
        if (c.downAgain) {
            window.specialDown(102);
            EXPECT_TRUE(keys.isKeyDown(keyRight)) << "a new press acts";
            keys.endFrame();
            EXPECT_TRUE(keys.isKeyDown(keyRight)) << "and stays held";
        } else {
            EXPECT_FALSE(keys.isKeyDown(keyRight));
        }
    }
}

// Where the window system sends releases only when a key really comes up (auto-repeat as
// presses alone), a key held back across a change is free at its release: a busy game
// may see the release and the next press with no frame between them.
TEST_F(KeyTableTest, WithRealReleasesAHeldBackKeyIsFreeAtItsRelease) {
    struct Case {
        const char* name;
        bool real;         // the window system's releases are real
        int repeatPresses; // auto-repeat presses (no release) while held after the change
        bool pressAgain;   // released, then pressed again before any frame ended
        bool acts;         // that press is seen
    } cases[] = {
        {"quick release and press, real releases", true, 0, true, true},
        {"held through auto-repeat presses, then pressed anew", true, 3, true, true},
        {"auto-repeat presses alone stay held back", true, 3, false, false},
        {"release and press together, releases may be repeats", false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys.releaseAll();
        keys.setReleasesAreReal(c.real);
        window.specialDown(102);  // right
        EXPECT_TRUE(keys.takeKey(keyRight));
        keys.holdUntilReleased();
        keys.endFrame();
        for (int r = 0; r < c.repeatPresses; ++r) {
            window.specialDown(102);
            EXPECT_FALSE(keys.takeKey(keyRight)) << "repeat " << r;
            keys.endFrame();
        }
        if (c.pressAgain) {
            window.specialUp(102);
            window.specialDown(102);
        }
        EXPECT_EQ(keys.takeKey(keyRight), c.acts);
    }
    keys.setReleasesAreReal(false);
}

TEST_F(KeyTableTest, HoldingBackLeavesReleasedKeysAndTheGamesOwnMarksAlone) {
    // A tap seen before the change (down and up already): forgotten, not held back.
    window.characterDown('w');
    window.characterUp('w');
    keys.holdUntilReleased();
    EXPECT_FALSE(keys.isKeyDown(keyWhere)) << "a latched tap does not carry into the new mode";
    keys.endFrame();
    window.characterDown('w');
    EXPECT_TRUE(keys.takeKey(keyWhere)) << "the next press acts at once";

    // The quit entry marks Escape for the next frame; choosing it holds the keys back,
    // Escape included only if it were really down.
    window.specialDown(102);
    keys.keyPressed(Key::escape);
    keys.holdUntilReleased();
    EXPECT_TRUE(keys.takeKey(Key::escape));
    EXPECT_FALSE(keys.isKeyDown(keyRight));
}

}  // namespace
