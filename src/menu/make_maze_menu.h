#pragma once
// The "Make a Maze" menu: "New maze", whose sizes each offer "Open floor" and "Solid
// rock", then every maze of the list to edit.
#include <memory>

#include "menu/menu_item.h"

class NameList;

// The sizes a new maze can have, cells a side.
constexpr int newMazeSizes[] = {7, 11, 15, 25, 41};

// The argument of a new maze's entry, and the size and fill it stands for; false for an
// argument no entry has.
int newMazeArgument(int size, bool solid);
bool readNewMazeArgument(int argument, int& size, bool& solid);

// The menu, with the maze list (listed first if null, as fillMazeList does). Either
// command may be null: its entries then do nothing.
std::unique_ptr<jMenuItem> buildMakeMazeMenu(std::unique_ptr<NameList>& mazeList, jMenuCallback* newMaze,
                                             jMenuCallback* editMaze);
