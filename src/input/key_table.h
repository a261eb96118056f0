#pragma once
// The keyboard table: one flag per key code 0-255. The window callbacks set and
// clear flags; the frame, the menu and the keyboard player read them.
// Codes outside 0-255 are ignored (queries answer false).
//
// A press is latched until the end of the next frame: a key pressed and released
// between two frames (a quick tap, or the instant press and release a screen reader or
// a switch sends) reads as down throughout that one frame, so it acts exactly once.
// A held key reads as before: the window system's auto-repeat pairs (release, then
// press) leave it down.

class KeyTable {
public:
    void keyPressed(int code);
    void keyReleased(int code);       // a press no frame has seen yet stays latched
    bool isKeyDown(int code) const;   // held, or pressed since the last frame ended
    bool takeKey(int code);           // pressed since last asked; flag and latch cleared
    void endFrame();                  // the frame has seen every latched press
    void releaseAll();                // for tests: every flag back to released

private:
    unsigned char keyFlags_[256] = {};
    unsigned char latched_[256] = {};
};

// The program-wide table and free functions over it.
KeyTable& keyTable();
void keyPressed(int code);
void keyReleased(int code);
bool isKeyDown(int code);
bool takeKey(int code);
// Called by the frame when it has done its work.
void endKeyFrame();

// Window-system key numbers 100-103 (left, up, right, down) give 37-40; 1 (F1),
// 104 (Page Up) and 105 (Page Down) give keyHelp, keyPageUp and keyPageDown; others 0.
int mapSpecialKey(int key);

// Window callbacks (the pointer position is not used).
void keyDownCallback(unsigned char character, int x, int y);
void keyUpCallback(unsigned char character, int x, int y);
void specialDownCallback(int key, int x, int y);
void specialUpCallback(int key, int x, int y);
