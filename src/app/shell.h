#pragma once
// The program from start to end: start-up, the window system's main loop and, if the
// loop ever returns, shutdown. Returns the process's exit status (0).
// argc and argv go to the window system, which takes its own options from them.
int runVeldo(int argc, char** argv);

// The menu system and the main menu, built before the window: installing the menu
// queues the greeting. The menu draws nothing until createInterface gives it its font.
void createMenu();
// What needs the window: the viewport and the font (handed to the menu).
void createInterface();
// Releases what createInterface and the maze menu made, the voice and the sound device.
void shutDown();
