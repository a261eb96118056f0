#pragma once
// The program-wide state of the shell: one object, owned by the shell for the whole run
// and reached through gameState(). The frame, the commands, the game's start and end,
// start-up and shutdown share it; the layers below are handed what they need of it.
// The drawing switch and the window size are in common/display_state.h, where the
// layers below the shell read them.
#include <cstdint>
#include <memory>
#include <string>

#include "app/commands.h"
#include "app/picture_pacing.h"
#include "common/display_state.h"
#include "common/freed_memory.h"
#include "common/tuning.h"
#include "hearing/maze_sounds.h"
#include "input/key_table.h"
#include "player/player.h"
#include "speech/message_history.h"

class Viewport;
class TBitmapFont;
class MenuSystem;
class Maze;
class MazeGraphics;
class Listening;
class NameList;
class MillisecondClock;
class WindowSystem;
class GameRun;
class RecordBook;
class EditorSession;

enum GameMode { gmMenu = 0, gmPlaying = 1, gmPause = 2, gmEditor = 3 };

struct GameState {
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Switches the game mode. Every key held at that moment acts in the new mode only
    // once it has been released (a key that chose a maze does not also walk in it).
    void enterMode(int mode);

    int gameMode = gmMenu;
    float pauseTimer = 0;        // seconds left in gmPause
    int nextMode = 0;            // the mode entered when the pause ends
    unsigned int lastClock = 0;  // milliseconds: the clock at the previous frame
    KeyTable keys;
    // The held commands as the keys give them (the menu and the keyboard walker read them).
    KeyCommands commands{*this};
    // The window system and the clock the shell talks to (not owned); null: GLUT and
    // the steady clock. Tests install their doubles here.
    WindowSystem* windowSystem = nullptr;
    MillisecondClock* clock = nullptr;
    // Made at start-up; shutdown deletes the menu system, the font, then the viewport.
    std::unique_ptr<Viewport> viewport;
    std::unique_ptr<TBitmapFont> font;
    std::unique_ptr<MenuSystem> menuSystem;
    // The listing of the maze folder, made the first time the maze menu is filled; a
    // maze entry's argument is the index of its file here.
    std::unique_ptr<NameList> mazeList;
    // What was said lately, for the repeat key.
    MessageHistory history;
    // What every walker of the run shares: the footsteps' level and the cane's last probe.
    WalkerMemory walker;
    // The running game, null outside one (startGame makes it, releaseGame deletes it).
    std::unique_ptr<Maze> gameMaze;
    std::unique_ptr<Player> gamePlayer;
    std::unique_ptr<MazeGraphics> gameView;
    // The playing sounds of gameMaze's file, released right after the maze.
    MazeSoundEntities mazeSounds;
    // What the player hears of the running game: the listener and the sounds' ways.
    std::unique_ptr<Listening> listening;
    // The running game's run: its time, steps and bumps, its record at the exit, and a
    // lesson's steps. Told the walker's events; released after the player.
    std::unique_ptr<GameRun> run;
    // The player's records and lessons passed: opened at start-up from the records file;
    // null (nothing recorded) until then, as in tests that do not open one.
    std::unique_ptr<RecordBook> records;
    // The listing of the lessons folder, made the first time the lessons are listed; a
    // lesson entry's argument is the index of its maze file here.
    std::unique_ptr<NameList> lessonList;
    // The P key's pause: the walker, the cane, the listener and the game's time stand
    // still, the maze and walker sounds are held.
    bool paused = false;
    // The maze being edited (gmEditor, and its test walks), null otherwise.
    std::unique_ptr<EditorSession> editor;
    // The characters typed since the frame began, as UTF-8 (the text entry reads them).
    std::string typed;
    // The modifier keys (KeyModifier) the window system reports with the next key event.
    unsigned keyModifiers = 0;
    // How often the playing picture is drawn, and when freed memory goes back.
    PicturePacing picturePacing;
    FreedMemorySchedule freedMemory{freedMemoryPeriodMs};
};

// The shell's state. Never destroyed: a process that ends through exit() (Esc, the quit
// menu, a closed window) releases neither the game nor the menu, whose sounds and GL
// lists would outlive the sound device and the window.
GameState& gameState();
// Tests: deletes the state (its game, menu and all) and starts from a fresh one, with
// the speech queue emptied and the drawing switch on.
void resetGameState();
