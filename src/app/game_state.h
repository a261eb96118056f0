#pragma once
// Program-wide state of the shell, shared by the frame and the game start and end.
#include "app/maze_sounds.h"
#include "common/display_state.h"
#include "menu/main_menu.h"  // mazeList

class Viewport;
class TBitmapFont;
class MenuSystem;
class Maze;
class Player;
class MazeGraphics;

enum GameMode { gmMenu = 0, gmPlaying = 1, gmPause = 2 };

extern int gameMode;
extern float pauseTimer;
extern int nextMode;
extern unsigned int lastClock;
extern Viewport* viewport;
extern TBitmapFont* font;
extern MenuSystem* menuSystem;
extern Maze* gameMaze;
extern Player* gamePlayer;
extern MazeGraphics* gameView;
// The playing sounds of gameMaze's file, made at game start, released after the maze.
extern MazeSoundEntities& mazeSounds;
