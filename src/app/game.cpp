#include "app/game.h"

#include <memory>
#include <string>
#include <utility>

#include "app/game_state.h"
#include "app/window_system.h"
#include "audio/sound_category.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "gfx/maze_graphics.h"
#include "hearing/listening.h"
#include "hearing/maze_sounds.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "menu/menu_system.h"
#include "player/joystick_player.h"
#include "phrases/phrases.h"
#include "player/keyboard_player.h"
#include "speech/speech_queue.h"
#include "vfs/name_list.h"

namespace {

// The walker's events, said: the exit and the start in the phrases' words, the reward
// as the recorded message it names, unless the rewards are switched off.
class SpokenWalkerEvents : public WalkerEvents {
public:
    void happened(const WalkerEvent& event) override {
        switch (event.kind) {
            case WalkerEvent::foundExit: speak(phrase(Said::foundExit)); break;
            case WalkerEvent::rewardChosen:
                if (settingOn(Setting::rewards)) speak(("rewards\\" + event.reward).c_str());
                break;
            case WalkerEvent::backAtStart: speak(phrase(Said::backAtStart)); break;
        }
    }
};

void endPause(GameState& state) {
    if (state.paused) {
        holdCategory(SoundCategory::mazeSounds, false);
        holdCategory(SoundCategory::walkerSounds, false);
    }
    state.paused = false;
}

}  // namespace

bool startGame(const char* mazeFileName, MazeLoadResult* failure) {
    if (mazeFileName == nullptr) return false;
    GameState& state = gameState();
    endPause(state);
    // Read from the maze folders of every mounted folder (the player's own, then the
    // base folder); messages name the file by its place in the base folder.
    const std::string shownAs = std::string(".\\base\\mazes\\") + mazeFileName;
    auto maze = std::make_unique<Maze>();
    const MazeLoadResult result = loadMaze(*maze, (std::string("mazes\\") + mazeFileName).c_str(), shownAs.c_str());
    if (!result.loaded()) {
        // The loader has printed why; the player is told by the maze entry's command.
        if (failure != nullptr) *failure = result;
        return false;
    }
    state.gameMaze = std::move(maze);
    state.mazeSounds = makeSoundEntities(*state.gameMaze, shownAs.c_str());

    // The joystick is tried at every game start; the keyboard is the fall-back.
    std::unique_ptr<Player> player =
        std::make_unique<JoystickPlayer>(state.gameMaze.get(), gameWindowHandle(), state.walker);
    if (!player->isReady()) {
        player.reset();  // gone before the keyboard player is built
        player = std::make_unique<KeyboardPlayer>(state.gameMaze.get(), state.walker, state.commands);
    }
    player->tellEventsTo(&spokenWalkerEvents());
    state.gamePlayer = std::move(player);
    state.gameView = std::make_unique<MazeGraphics>(state.gameMaze.get(), state.gamePlayer.get());
    state.listening = std::make_unique<Listening>(*state.gameMaze, state.mazeSounds);
    return true;
}

void endGame() {
    GameState& state = gameState();
    state.enterMode(gmPause);
    state.nextMode = gmMenu;
    state.pauseTimer = exitPauseSeconds;
    if (state.menuSystem != nullptr) state.menuSystem->reset();
    releaseGame();
}

void releaseGame() {
    // The view, the player and the listening refer to the maze and its sounds: those go
    // last, the maze first, then its sounds in the file's order.
    GameState& state = gameState();
    endPause(state);
    state.listening.reset();
    state.gamePlayer.reset();
    state.gameView.reset();
    state.gameMaze.reset();
    state.mazeSounds.clear();
}

WalkerEvents& spokenWalkerEvents() {
    static SpokenWalkerEvents spoken;
    return spoken;
}

void chooseMaze(jMenuItem*, MenuSystem*, int argument) {
    GameState& state = gameState();
    const char* fileName = state.mazeList != nullptr ? state.mazeList->itemAt(argument) : nullptr;
    MazeLoadResult failure;
    if (fileName != nullptr && !startGame(fileName, &failure)) {
        // A maze that cannot be loaded is not played: the player hears why and stays in
        // the maze list.
        speak(mazeNotLoaded(failure).c_str());
        return;
    }
    state.enterMode(gmPlaying);
    if (state.gameMaze != nullptr) speak(state.gameMaze->description.c_str());
}

void quitCommand(jMenuItem*, MenuSystem*, int) { gameState().keys.keyPressed(Key::escape); }

MainMenuCommands mainMenuCommands() { return MainMenuCommands{chooseMaze, quitCommand}; }
