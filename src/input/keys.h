#pragma once
// The keys the program reads, by name. A key's value is its code in the key table:
// for a character key the byte the window system reports (letters folded to upper
// case), for the arrows and the other special keys the numbers of the Windows virtual
// keys (37 to 40 for left, up, right and down, 33 and 34 for Page Up and Page Down,
// 112 for F1, a code no character key gives since letters are folded); Backspace,
// Enter and Delete are the characters 8, 13 and 127. The window's
// edge turns every key event into a code once (characterKeyCode, mapSpecialKey);
// nothing else sees the window system's numbers.

enum class Key : int {
    backspace = 8,
    enter = 13,
    escape = 27,
    space = 32,
    pageUp = 33,
    pageDown = 34,
    left = 37,
    up = 38,
    right = 39,
    down = 40,
    f1 = 112,
    del = 127,
};

// A letter's key, such as letterKey('W').
constexpr Key letterKey(char letter) {
    return static_cast<Key>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
}

// A digit's key, such as digitKey('7'): its character's code.
constexpr Key digitKey(char digit) { return static_cast<Key>(digit); }

constexpr int keyCode(Key key) { return static_cast<int>(key); }

// A letter held with Control, such as controlKey('Z'): the control character the
// window system gives for it (Control with A is 1, with Z 26).
constexpr Key controlKey(char letter) { return static_cast<Key>(keyCode(letterKey(letter)) - 'A' + 1); }

// The modifier keys held with a key, a set of these.
enum KeyModifier : unsigned {
    shiftHeld = 1,
    controlHeld = 2,
    altHeld = 4,
};

// The code of a character key: its byte, ASCII letters folded to upper case.
int characterKeyCode(unsigned char character);
// The code of a special key of the window system: 100-103 (left, up, right, down) give
// the arrows' codes, 1 (F1), 104 (Page Up), 105 (Page Down) and 111 (the keypad's
// Delete) theirs; every other key gives 0 (not recorded).
int mapSpecialKey(int key);
