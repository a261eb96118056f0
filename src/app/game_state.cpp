#include "app/game_state.h"

int gameMode = gmMenu;
float pauseTimer = 0;
int nextMode = 0;
unsigned int lastClock = 0;
Viewport* viewport = nullptr;
TBitmapFont* font = nullptr;
MenuSystem* menuSystem = nullptr;
Maze* gameMaze = nullptr;
Player* gamePlayer = nullptr;
MazeGraphics* gameView = nullptr;
NameList* mazeList = nullptr;
