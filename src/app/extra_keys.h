#pragma once
// The keys beyond the original five: F1 help and R repeat in every mode; W where am I,
// P pause and Page Up / Page Down maze sounds while playing. Read once per frame,
// after the global keys, each with takeKey.
void readExtraKeys();

// The P key's pause: while true the play step leaves the walker, the cane, the
// listener and the game's time alone, and the maze and walker sounds are held.
bool playPaused();
// Ends a pause without a word (a new game starts playing).
void clearPlayPause();

// What F1 says in the menu and while playing.
extern const char* const menuKeysHelp;
extern const char* const mazeKeysHelp;
