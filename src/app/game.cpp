#include "app/game.h"

#include <memory>
#include <string>
#include <utility>

#include "app/editor.h"
#include "app/game_choices.h"
#include "app/game_run.h"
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
#include "phrases/maze_words.h"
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
            // Heard as the cues themselves.
            case WalkerEvent::bumpedWall:
            case WalkerEvent::enteredCell:
            case WalkerEvent::footstepsStopped:
            case WalkerEvent::caneTapped:
            case WalkerEvent::caneSmacked: break;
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

// The game around a loaded maze: its sounds, the player (telling `run` what happens to
// it), the view and the listening.
void buildGame(std::unique_ptr<Maze> maze, const std::string& shownAs, std::unique_ptr<GameRun> run) {
    GameState& state = gameState();
    state.gameMaze = std::move(maze);
    state.mazeSounds = makeSoundEntities(*state.gameMaze, shownAs.c_str());

    // The joystick is tried at every game start; the keyboard is the fall-back.
    std::unique_ptr<Player> player =
        std::make_unique<JoystickPlayer>(state.gameMaze.get(), gameWindowHandle(), state.walker);
    if (!player->isReady()) {
        player.reset();  // gone before the keyboard player is built
        player = std::make_unique<KeyboardPlayer>(state.gameMaze.get(), state.walker, state.commands);
    }
    state.run = std::move(run);
    // A run says the events and counts them; a walk with no run (the editor's test walk)
    // only says them.
    player->tellEventsTo(state.run ? static_cast<WalkerEvents*>(state.run.get()) : &spokenWalkerEvents());
    state.gamePlayer = std::move(player);
    state.gameView = std::make_unique<MazeGraphics>(state.gameMaze.get(), state.gamePlayer.get());
    state.listening = std::make_unique<Listening>(*state.gameMaze, state.mazeSounds);
}

}  // namespace

bool startGame(const char* mazeFileName, MazeLoadResult* failure) {
    if (mazeFileName == nullptr) return false;
    return startMazeFile("mazes", mazeFileName, nullptr, failure);
}

bool startMazeFile(const std::string& folder, const char* fileName, std::unique_ptr<GameRun> run,
                   MazeLoadResult* failure) {
    endPause(gameState());
    // Read from that folder of every mounted folder (the player's own mazes, then the
    // base folder); messages name the file by its place in the base folder.
    const std::string path = folder + "\\" + fileName;
    const std::string shownAs = ".\\base\\" + path;
    auto maze = std::make_unique<Maze>();
    const MazeLoadResult result = loadMaze(*maze, path.c_str(), shownAs.c_str());
    if (!result.loaded()) {
        // The loader has printed why; the player is told by the maze entry's command.
        if (failure != nullptr) *failure = result;
        return false;
    }
    sayMazeInLanguage(*maze, fileName, folder);
    if (!run) run = std::make_unique<GameRun>(recordedMazeFile(path, fileName));
    buildGame(std::move(maze), shownAs, std::move(run));
    return true;
}

bool startMazeText(const std::string& text, const std::string& shownAs, std::unique_ptr<GameRun> run) {
    endPause(gameState());
    auto maze = std::make_unique<Maze>();
    if (!loadMazeText(*maze, text, shownAs.c_str()).loaded()) return false;
    buildGame(std::move(maze), shownAs, std::move(run));
    return true;
}

void playMaze(std::unique_ptr<Maze> maze, const std::string& shownAs) {
    endPause(gameState());
    buildGame(std::move(maze), shownAs, nullptr);
}

void endGame() {
    GameState& state = gameState();
    if (endTestWalk(state)) return;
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
    state.run.reset();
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

MainMenuCommands mainMenuCommands() {
    return MainMenuCommands{chooseMaze, quitCommand, gameMenuSources(), newMazeCommand, editMazeCommand};
}
