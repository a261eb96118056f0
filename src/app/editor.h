#pragma once
// The maze editor, a game mode of its own (gmEditor): the arrow keys move a cursor over
// a maze, each move heard at once (the cell's own sound, the region's name entered), the
// maze's sounds playing around the cursor as they will in the game; keys change the
// cell, name regions, place sounds, undo and redo, walk the maze from the cursor (a test
// walk, back in the editor at its end) and save it into the player's maze folder. Names
// and texts are typed in a text entry, sound files and the question on leaving are
// chosen from spoken lists. Everything runs on the window thread.
#include <string>

struct GameState;
class MenuSystem;
class jMenuItem;

// The "Make a Maze" menu's commands: a new maze (the argument says its size and fill,
// menu/make_maze_menu.h) and a maze of the list (the file's index in the maze list).
void newMazeCommand(jMenuItem* item, MenuSystem* menuSystem, int argument);
void editMazeCommand(jMenuItem* item, MenuSystem* menuSystem, int argument);

// Where the keys act while editing: inEditor, inEditorList or inTextEntry.
unsigned editorCommandMode(const GameState& state);

// The editor mode's work in a frame, after the keys' commands: the characters typed
// into the text entry, the maze's sounds placed around the cursor, the picture.
void editorFrame(float dt);

// Ends a test walk (Escape, or an exit found) and goes back to the editor with the
// cursor where the walk ended. False, doing nothing, when no test walk is running.
bool endTestWalk(GameState& state);

// The actions of the editor's rows of the command table.
void cursorWest(GameState& state);
void cursorNorth(GameState& state);
void cursorSouth(GameState& state);
void cursorEast(GameState& state);
void carryWest(GameState& state);
void carryNorth(GameState& state);
void carrySouth(GameState& state);
void carryEast(GameState& state);
void toggleWall(GameState& state);
void placeStart(GameState& state);
void toggleExit(GameState& state);
void nameRegion(GameState& state);
void placeSound(GameState& state);
void soundLouder(GameState& state);
void soundQuieter(GameState& state);
void removeSound(GameState& state);
void describeMaze(GameState& state);
void editorWhere(GameState& state);
void undoChange(GameState& state);
void redoChange(GameState& state);
void testWalk(GameState& state);
void saveMaze(GameState& state);
void nextProblem(GameState& state);
void leaveEditor(GameState& state);
void listNext(GameState& state);
void listPrevious(GameState& state);
void listChoose(GameState& state);
void listBack(GameState& state);
void textBackspace(GameState& state);
void textLeft(GameState& state);
void textRight(GameState& state);
void textReadAll(GameState& state);
void textAccept(GameState& state);
void textCancel(GameState& state);
