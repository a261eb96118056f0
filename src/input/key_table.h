#pragma once
// The keyboard table: one flag per key code 0-255. The window callbacks set and
// clear flags; the frame, the menu and the keyboard player read them.
// Codes outside 0-255 are ignored (queries answer false).

class KeyTable {
public:
    void keyPressed(int code);
    void keyReleased(int code);
    bool isKeyDown(int code) const;  // held; flag unchanged
    bool takeKey(int code);          // pressed since last asked; flag cleared
    void releaseAll();               // for tests: every flag back to released

private:
    unsigned char keyFlags_[256] = {};
};

// The program-wide table and free functions over it.
KeyTable& keyTable();
void keyPressed(int code);
void keyReleased(int code);
bool isKeyDown(int code);
bool takeKey(int code);

// Window-system key numbers 100-103 (left, up, right, down) give 37-40; 1 (F1),
// 104 (Page Up) and 105 (Page Down) give keyHelp, keyPageUp and keyPageDown; others 0.
int mapSpecialKey(int key);

// Window callbacks (the pointer position is not used).
void keyDownCallback(unsigned char character, int x, int y);
void keyUpCallback(unsigned char character, int x, int y);
void specialDownCallback(int key, int x, int y);
void specialUpCallback(int key, int x, int y);
