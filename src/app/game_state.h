#pragma once
// Program-wide state of the shell, shared by the frame and the game start and end.
#include "common/display_state.h"

class Viewport;
class TBitmapFont;
class MenuSystem;
class Maze;
class Player;
class MazeGraphics;
class NameList;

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
extern NameList* mazeList;
