#include "app/game.h"

#include <memory>
#include <string>

#include "app/extra_keys.h"
#include "app/game_state.h"
#include "app/listening.h"
#include "app/maze_sounds.h"
#include "app/window_system.h"
#include "audio/sound_entity.h"
#include "common/tuning.h"
#include "gfx/maze_graphics.h"
#include "maze/maze.h"
#include "menu/menu_system.h"
#include "player/joystick_player.h"
#include "player/keyboard_player.h"
#include "speech/speech_queue.h"

namespace {

// Why the last maze chosen could not be loaded, as the loader printed it.
std::string lastLoadError;

}  // namespace

bool startGame(const char* mazeFileName) {
    if (mazeFileName == nullptr) return false;
    clearPlayPause();
    // Read from the maze folders of every mounted folder (the player's own, then the
    // base folder); messages name the file by its place in the base folder.
    const std::string shownAs = std::string(".\\base\\mazes\\") + mazeFileName;
    auto maze = std::make_unique<Maze>();
    const MazeLoadResult& result = loadMaze(*maze, (std::string("mazes\\") + mazeFileName).c_str(), shownAs.c_str());
    if (!result.loaded()) {
        // The loader has printed why; the player is told in the menu host.
        lastLoadError = result.message;
        return false;
    }
    gameMaze = maze.release();
    mazeSounds = makeSoundEntities(*gameMaze, shownAs.c_str());

    // The joystick is tried at every game start; the keyboard is the fall-back.
    Player* player = new JoystickPlayer(gameMaze, gameWindowHandle());
    if (!player->isReady()) {
        delete player;
        player = new KeyboardPlayer(gameMaze);
    }
    gamePlayer = player;
    gameView = new MazeGraphics(gameMaze, gamePlayer);
    gameListening = std::make_unique<Listening>(*gameMaze, mazeSounds);
    return true;
}

void endGame() {
    gameMode = gmPause;
    nextMode = gmMenu;
    pauseTimer = exitPauseSeconds;
    if (menuSystem != nullptr) menuSystem->reset();
    releaseGame();
}

void releaseGame() {
    // The view, the player and the listening refer to the maze and its sounds: those go
    // last, the maze first, then its sounds in the file's order.
    gameListening.reset();
    delete gamePlayer;
    delete gameView;
    delete gameMaze;
    mazeSounds.clear();
    gamePlayer = nullptr;
    gameMaze = nullptr;
    gameView = nullptr;
}

namespace {

class GameMenuHost : public MenuHost {
public:
    void startMaze(const char* fileName) override {
        if (fileName != nullptr && !startGame(fileName)) {
            // A maze that cannot be loaded is not played: the player hears why and stays
            // in the maze list.
            speak(lastLoadError.c_str());
            return;
        }
        gameMode = gmPlaying;
        if (gameMaze != nullptr) speak(gameMaze->description.c_str());
    }
};

}  // namespace

MenuHost& gameMenuHost() {
    static GameMenuHost host;
    return host;
}
