#pragma once
// The program's menu tree: "Load Maze" with one entry per maze file, "Learn to Play",
// "Random Maze", "Make a Maze", "Records", "Settings" and "Quit Korvath".
#include <memory>

#include "menu/game_menus.h"
#include "menu/menu_item.h"
#include "phrases/phrases.h"

class MenuSystem;
class NameList;

// What the main menu's entries start in the program around it.
struct MainMenuCommands {
    jMenuCallback* chooseMaze;  // a maze entry; its argument is the file's index in the list
    jMenuCallback* quit;        // "Yes" of "Quit Korvath"
    // The lessons, the random mazes and the records; without them those menus are empty.
    GameMenuSources game;
    // "Make a Maze": a new maze (its argument says the size and the fill, see
    // make_maze_menu.h) and a maze of the list to edit (the file's index).
    jMenuCallback* newMaze = nullptr;
    jMenuCallback* editMaze = nullptr;
};

// Builds the tree, fills the maze list and installs the tree with menuSystem->setRoot
// (which speaks the root's help text and first entry).
void buildMainMenu(MenuSystem* menuSystem, std::unique_ptr<NameList>& mazeList,
                   const MainMenuCommands& commands);
// The tree alone, in the language in use, the maze list filled (listed first when null).
std::unique_ptr<jMenuItem> mainMenuTree(std::unique_ptr<NameList>& mazeList, const MainMenuCommands& commands);
// The tree made anew in the language in use and put in place of the installed one
// without a word, the player kept at the same places (MenuSystem::replaceRoot).
void remakeMainMenu(MenuSystem* menuSystem, std::unique_ptr<NameList>& mazeList, const MainMenuCommands& commands);
// Appends one `chooseMaze` entry per maze file of mazeList, listing "\mazes\" into it
// first when it is null (an existing list is used as it is). Names shown with '_' as
// ' ' and without ".maze"; a name whose text from its first '.' on is not ".maze" gets
// no entry. Each entry's argument is the file's index in mazeList. A maze saved with
// problems (a draft, marked by the file draftMarkerFor names beside it) is titled with
// "draft" after its name. `entryHelp` makes each entry's help text from its name.
void fillMazeList(jMenuItem* menu, std::unique_ptr<NameList>& mazeList, jMenuCallback* chooseMaze,
                  std::string (*entryHelp)(const std::string& mazeName) = loadingMaze);
