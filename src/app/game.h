#pragma once
// Starting and ending a game.
#include "menu/menu_host.h"

// Loads the maze, makes its sounds and builds the player and the view; false (nothing
// built) when the maze could not be loaded, the loader having printed why.
bool startGame(const char* mazeFileName);
void endGame();
// Deletes the running game: listening, player, view, the maze, then the maze's sounds.
// Null after.
void releaseGame();
// What the menu's maze entries start: the game in the named file, the mode switched to
// playing and the maze's description spoken. A maze that does not load is not played:
// its message is spoken and the menu stays.
MenuHost& gameMenuHost();
