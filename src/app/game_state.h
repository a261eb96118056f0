#pragma once
// The program-wide state of the shell: one object, owned by the shell for the whole run
// and reached through gameState(). The frame, the game's start and end, start-up and
// shutdown share it. The drawing switch and the window size are in
// common/display_state.h, where the layers below the shell read them.
#include <memory>

#include "hearing/maze_sounds.h"
#include "common/display_state.h"

class Viewport;
class TBitmapFont;
class MenuSystem;
class Maze;
class Player;
class MazeGraphics;

enum GameMode { gmMenu = 0, gmPlaying = 1, gmPause = 2 };

struct GameState {
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    int gameMode = gmMenu;
    float pauseTimer = 0;        // seconds left in gmPause
    int nextMode = 0;            // the mode entered when the pause ends
    unsigned int lastClock = 0;  // milliseconds: the clock at the previous frame
    // Made at start-up; shutdown deletes the menu system, the font, then the viewport.
    std::unique_ptr<Viewport> viewport;
    std::unique_ptr<TBitmapFont> font;
    std::unique_ptr<MenuSystem> menuSystem;
    // The running game, null outside one (startGame makes it, releaseGame deletes it).
    std::unique_ptr<Maze> gameMaze;
    std::unique_ptr<Player> gamePlayer;
    std::unique_ptr<MazeGraphics> gameView;
    // The playing sounds of gameMaze's file, released right after the maze.
    MazeSoundEntities mazeSounds;
};

// The shell's state. Never destroyed: a process that ends through exit() (Esc, the quit
// menu, a closed window) releases neither the game nor the menu, whose sounds and GL
// lists would outlive the sound device and the window.
GameState& gameState();
