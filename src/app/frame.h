#pragma once
// The window callbacks of the shell and the frame they run. All on the window thread.

// One frame: time step, the commands of the keys pressed since the last frame, speech
// (what was queued before the frame), clear,
// the game mode's work, speech again (so a message queued in the frame starts in it),
// the end of the keys' latched presses, freed memory back now and then, swap. A
// playing frame whose picture is not due (see picture_pacing.h) neither clears, draws
// nor swaps: the last picture stays on screen while the game's work goes on.
void displayCallback();
// Waits out the rest of the frame period (counted from the frame's clock reading),
// then asks for the next frame; a key event ends the wait early, without the frame.
void idleCallback();
// Records the window size and hands it to the viewport; sets no projection.
void reshapeCallback(int width, int height);

// Milliseconds since lastClock, modulo 2^32; stores the new reading in lastClock.
unsigned int clockDelta();
// The frame's time step for a clock difference: seconds, capped at maxTimeStep (the
// comparison made before rounding), rounded to a 32-bit float.
float timeStepFor(unsigned int ms);
// The menu mode's work: the menu drawn under the 2D projection, its keys read.
void menuFrame(float dt);

// The window's key events, the edge where the window system's keys become key codes
// (input/keys.h) of the shell's key table, with the modifier keys the backend last
// reported (GameState::keyModifiers), and where a character typed joins the frame's
// typed text. A key going down is acted on at once: its frame's work runs in the
// callback, without a picture. The pointer position is not used.
void keyDownCallback(unsigned char character, int x, int y);
void keyUpCallback(unsigned char character, int x, int y);
// A character typed that the window system could not hand as one byte of Latin-1: it
// joins the frame's typed text, and is acted on at once like a key.
void characterTypedCallback(char32_t character);
void specialDownCallback(int key, int x, int y);
void specialUpCallback(int key, int x, int y);
