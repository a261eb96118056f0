#pragma once
// Starting and ending a game.
class jMenuItem;
class MenuSystem;

void startGame(const char* mazeFileName);
void endGame();
// Menu command of every maze entry: argument is the file's index in mazeList.
void chooseMaze(jMenuItem* item, MenuSystem* menuSystem, int argument);
