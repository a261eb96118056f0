#include "app/game_state.h"

#include "app/editor_session.h"
#include "app/game_run.h"
#include "audio/game_sound.h"
#include "gfx/bitmap_font.h"
#include "gfx/maze_graphics.h"
#include "gfx/viewport.h"
#include "hearing/listening.h"
#include "maze/maze.h"
#include "maze/maze_records.h"
#include "menu/menu_system.h"
#include "speech/speech_event.h"
#include "speech/speech_queue.h"
#include "vfs/name_list.h"

namespace {

GameState*& theState() {
    static GameState* state = nullptr;
    return state;
}

}  // namespace

GameState::GameState() {
    // Every message the game speaks goes into the history, but the reward sounds.
    speechQueue().onSpoken = [this](const std::string& message) {
        if (!isRewardMessage(message)) history.record(message);
    };
}

// Out of line, where every owned type is complete. The game goes the way releaseGame
// lets it go: listening, player, view, maze, then the maze's sounds.
GameState::~GameState() {
    speechQueue().onSpoken = nullptr;
    editor.reset();
    listening.reset();
    gamePlayer.reset();
    run.reset();
    gameView.reset();
    gameMaze.reset();
    mazeSounds.clear();
}

void GameState::enterMode(int mode) {
    gameMode = mode;
    keys.holdUntilReleased();
}

GameState& gameState() {
    if (theState() == nullptr) theState() = new GameState;
    return *theState();
}

void resetGameState() {
    clearSpeechQueue();
    delete theState();
    theState() = new GameState;
    drawingOff = false;
}
