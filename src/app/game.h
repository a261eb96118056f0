#pragma once
// Starting and ending a game, and the main menu's commands that start and end things.
#include <memory>
#include <string>

#include "maze/maze_loader.h"
#include "menu/main_menu.h"

class GameRun;
class Maze;
class MenuSystem;
class WalkerEvents;
class jMenuItem;

// Loads the maze, makes its sounds and builds the player and the view; false (nothing
// built) when the maze could not be loaded, the loader having printed why, and the
// load's facts in `failure` when given.
// The game's run is recorded under the maze file's name and content.
bool startGame(const char* mazeFileName, MazeLoadResult* failure = nullptr);
// The same for a maze file of another folder of the content (the lessons), with `run`
// told the walker's events (null: a run recorded under the file's name and content).
bool startMazeFile(const std::string& folder, const char* fileName, std::unique_ptr<GameRun> run,
                   MazeLoadResult* failure = nullptr);
// A maze made by the game (a random maze): its file's text, named `shownAs` in console
// lines; false, nothing built, when it does not load.
bool startMazeText(const std::string& text, const std::string& shownAs, std::unique_ptr<GameRun> run);
// The game of a maze already loaded: its sounds (messages name the file as `shownAs`),
// the player at its start, the view and the listening; no run is recorded.
void playMaze(std::unique_ptr<Maze> maze, const std::string& shownAs);
// The exit was found: a pause, the menu back at its root, the game released.
void endGame();
// Deletes the running game: listening, player, its run, view, the maze, then the maze's
// sounds; a pause ends with it. Null after.
void releaseGame();

// The walker's events as the game says them (the walker of every game is told them).
WalkerEvents& spokenWalkerEvents();

// Menu command of every maze entry: argument is the file's index in the maze list. The
// game in that file starts, the mode becomes playing and the maze's description is
// spoken. A maze that does not load is not played: its message is spoken and the menu
// stays.
void chooseMaze(jMenuItem* item, MenuSystem* menuSystem, int argument);
// Menu command of "Yes" in "Quit Korvath": Esc counts as pressed, so the next frame
// ends the program as Esc does.
void quitCommand(jMenuItem* item, MenuSystem* menuSystem, int argument);
// The main menu's commands: chooseMaze and quitCommand.
MainMenuCommands mainMenuCommands();
