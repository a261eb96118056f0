#include "app/game_state.h"

#include "audio/sound_entity.h"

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
// Never destroyed, like the game's other objects: at exit the sound device is already
// closed, and the program's last lines are printed before.
MazeSoundEntities& mazeSounds = *new MazeSoundEntities;
