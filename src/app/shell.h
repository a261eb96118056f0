#pragma once
// The program from start to end: start-up, the window system's main loop and, if the
// loop ever returns, shutdown. Returns the process's exit status (0).
// argc and argv go to the window system, which takes its own options from them.
int runVeldo(int argc, char** argv);

// The objects that live for the whole run: viewport, font, menu system and main menu.
void createInterface();
// Releases what createInterface and the maze menu made, the voice and the sound device.
void shutDown();
