#pragma once
// The key table: one flag per key code 0-255 (input/keys.h). The window's key events
// set and clear flags; the frame's commands, the menu and the keyboard walker read them.
// Codes outside 0-255 are ignored (queries answer false).
//
// A press is latched until the end of the next frame: a key pressed and released
// between two frames (a quick tap, or the instant press and release a screen reader or
// a switch sends) reads as down throughout that one frame, so it acts exactly once.
// A held key reads as before: the window system's auto-repeat pairs (release, then
// press) leave it down.
#include "input/keys.h"

class KeyTable {
public:
    // The window's key events: the key went down (with the modifier keys, KeyModifier,
    // held then) or up.
    void keyEventDown(int code, unsigned modifiers = 0);
    void keyEventUp(int code);
    // The flag alone, as the game itself marks a key (the quit menu marks Escape).
    void keyPressed(int code);
    void keyReleased(int code);       // a press no frame has seen yet stays latched
    bool isKeyDown(int code) const;   // held, or pressed since the last frame ended
    bool takeKey(int code);           // pressed since last asked; flag and latch cleared
    unsigned pressModifiers(int code) const;  // held when the key last went down
    void keyPressed(Key key) { keyPressed(keyCode(key)); }
    bool isKeyDown(Key key) const { return isKeyDown(keyCode(key)); }
    bool takeKey(Key key) { return takeKey(keyCode(key)); }

    // Every key whose window event left it down (taken or not) reads as released until
    // a frame has ended with it released (an auto-repeat's release and press come together, between two
    // frames, so a key held on stays held back). Latched presses are forgotten. Called
    // when the game changes what the keys are for: a key that chose a maze must not
    // also walk in it, and an Escape that left a maze must not repeat into the menu.
    void holdUntilReleased();
    // The window system sends a release only when the key really comes up (its
    // auto-repeat gives presses alone): a held-back key is free at its release, even
    // when the next press comes before any frame has ended.
    void setReleasesAreReal(bool real) { releasesAreReal_ = real; }
    void endFrame();                  // the frame has seen every latched press
    void releaseAll();                // every flag back to released

private:
    unsigned char keyFlags_[256] = {};
    unsigned char latched_[256] = {};
    unsigned char heldBack_[256] = {};
    unsigned char physicallyDown_[256] = {};  // between the key's window events down and up
    unsigned char modifiers_[256] = {};
    bool releasesAreReal_ = false;
};
