#pragma once
// Starting and ending a game.
class jMenuItem;
class MenuSystem;

// Loads the maze and builds the player and the view; false (nothing built) when the
// maze could not be loaded, the loader having printed why.
bool startGame(const char* mazeFileName);
void endGame();
// Menu command of every maze entry: argument is the file's index in mazeList. A maze
// that does not load is not played: its message is spoken and the menu stays.
void chooseMaze(jMenuItem* item, MenuSystem* menuSystem, int argument);
