#pragma once
// The program's menu tree: "Load Maze" with one entry per maze file, "Settings" and
// "Quit Korvath".
#include <memory>

class jMenuItem;
class MenuSystem;
class NameList;

// Listing of the maze folder, made once by the maze menu; the shell clears and deletes
// it at shutdown.
extern std::unique_ptr<NameList> mazeList;

// Builds the tree, fills the maze list and installs the tree with menuSystem->setRoot
// (which speaks the root's help text and first entry).
void buildMainMenu(MenuSystem* menuSystem);
// Appends one chooseMaze entry per maze file of mazeList (listing "\mazes\" first when
// mazeList is null). Names shown with '_' as ' ' and without ".maze"; a name whose
// text from its first '.' on is not ".maze" gets no entry. Each entry's argument is
// the file's index in mazeList.
void fillMazeList(jMenuItem* menu);
// Menu command: ends the program at the next frame as Esc does.
void quitCommand(jMenuItem* item, MenuSystem* menuSystem, int argument);
// Menu command of every maze entry: argument is the file's index in mazeList. Hands the
// file's name (null for an index outside the listing) to the installed menu host.
void chooseMaze(jMenuItem* item, MenuSystem* menuSystem, int argument);
