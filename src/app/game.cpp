#include "app/game.h"

#include <string>

#include "app/extra_keys.h"
#include "app/game_state.h"
#include "app/listening.h"
#include "app/window_system.h"
#include "common/tuning.h"
#include "gfx/maze_graphics.h"
#include "maze/maze.h"
#include "menu/menu_system.h"
#include "player/joystick_player.h"
#include "player/keyboard_player.h"
#include "speech/speech_queue.h"
#include "vfs/name_list.h"
#include "vfs/vfs.h"

namespace {

// Why the last maze chosen could not be loaded, as the loader printed it.
std::string lastLoadError;

}  // namespace

bool startGame(const char* mazeFileName) {
    if (mazeFileName == nullptr) return false;
    clearPlayPause();
    // Found through the mounts (the player's mazes folder, then the base folder); a
    // file gone since the listing keeps the name the loader reports missing.
    std::string path = hostPathOf((std::string("mazes\\") + mazeFileName).c_str());
    if (path.empty()) path = std::string(".\\base\\mazes\\") + mazeFileName;
    gameMaze = new Maze(path.c_str());
    if (!gameMaze->loadError.empty()) {
        // The loader has printed why; the player is told in chooseMaze.
        lastLoadError = gameMaze->loadError;
        delete gameMaze;
        gameMaze = nullptr;
        return false;
    }

    // The joystick is tried at every game start; the keyboard is the fall-back.
    Player* player = new JoystickPlayer(gameMaze, gameWindowHandle());
    if (!player->isReady()) {
        delete player;
        player = new KeyboardPlayer(gameMaze);
    }
    gamePlayer = player;
    gameView = new MazeGraphics(gameMaze, gamePlayer);
    gameListening = std::make_unique<Listening>(*gameMaze);
    return true;
}

void endGame() {
    gameMode = gmPause;
    nextMode = gmMenu;
    pauseTimer = exitPauseSeconds;
    if (menuSystem != nullptr) menuSystem->reset();
    // The view, the player and the listening refer to the maze: it goes last.
    gameListening.reset();
    delete gamePlayer;
    delete gameView;
    delete gameMaze;
    gamePlayer = nullptr;
    gameMaze = nullptr;
    gameView = nullptr;
}

void chooseMaze(jMenuItem*, MenuSystem*, int argument) {
    const char* name = mazeList != nullptr ? mazeList->itemAt(argument) : nullptr;
    if (name != nullptr && !startGame(name)) {
        // A maze that cannot be loaded is not played: the player hears why and stays
        // in the maze list.
        speak(lastLoadError.c_str());
        return;
    }
    gameMode = gmPlaying;
    if (gameMaze != nullptr) speak(gameMaze->description.c_str());
}
