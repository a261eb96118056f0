#include "app/frame.h"

#include <cstdio>
#include <cstdlib>

#include "app/clock.h"
#include "app/extra_keys.h"
#include "app/game.h"
#include "app/game_state.h"
#include "common/console.h"
#include "hearing/listening.h"
#include "app/picture_pacing.h"
#include "app/window_system.h"
#include "common/freed_memory.h"
#include "common/tuning.h"
#include "gfx/frame_drawing.h"
#include "gfx/maze_graphics.h"
#include "gfx/viewport.h"
#include "input/key_table.h"
#include "maze/maze.h"
#include "menu/menu_system.h"
#include "player/player.h"
#include "speech/speech_queue.h"

namespace {

void speakRegionUnderPlayer() {
    const GameState& state = gameState();
    const MazeRegion* region = state.gameMaze->regionAtPosition(state.gamePlayer->getPosition());
    if (region != nullptr) speak(region->name.c_str());
}

// A game started without its listening (tests that set the game objects by hand)
// hears as the fixed listener facing north.
void listenAtPlayer(float dt) {
    if (gameListening) {
        gameListening->update(*gameState().gamePlayer, dt);
    } else {
        const float north[3] = {0, 0, 1};
        placeListener(*gameState().gamePlayer, north);
    }
}

void playStep(float dt) {
    GameState& state = gameState();
    if (state.gameMaze == nullptr) {
        consolePrint("Error: gmPlaying with no maze");
        return;
    }
    if (state.viewport != nullptr) {
        state.viewport->setPerspective(static_cast<float>(nearPlane),
                                       static_cast<float>(2 * state.gameMaze->getWidth()));
    }
    if (takeKey(keySpace)) speakRegionUnderPlayer();
    // Paused, the game's time stands still: the picture stays, nothing else moves.
    if (playPaused()) {
        state.gameView->draw(0);
        return;
    }
    state.gamePlayer->update(dt);
    state.gameView->draw(dt);
    state.gamePlayer->sweep(dt);
    listenAtPlayer(dt);
    if (state.gamePlayer->hasFoundExit()) endGame();
}

void pauseStep(float dt) {
    GameState& state = gameState();
    if (state.pauseTimer > dt) {
        state.pauseTimer -= dt;
    } else {
        state.pauseTimer = 0;
        state.gameMode = state.nextMode;
    }
}

// Runs a frame's work without its picture: every drawing path stands down as with
// drawing off, and the player's own drawing-off choice is kept.
class PictureSkipped {
public:
    explicit PictureSkipped(bool skip) : saved_(drawingOff) {
        if (skip) drawingOff = true;
    }
    ~PictureSkipped() { drawingOff = saved_; }

private:
    bool saved_;
};

}  // namespace

unsigned int clockDelta() {
    unsigned int now = shellClock().now();
    unsigned int ms = now - gameState().lastClock;  // unsigned: modulo 2^32 across the wrap
    gameState().lastClock = now;
    return ms;
}

float timeStepFor(unsigned int ms) {
    double t = ms * 0.001;
    return t > maxTimeStep ? static_cast<float>(maxTimeStep) : static_cast<float>(t);
}

// The viewport and the menu system exist from start-up on; frames run without them
// (tests) simply skip them.
void menuFrame(float dt) {
    GameState& state = gameState();
    beginMenuDrawing();
    if (state.viewport != nullptr) state.viewport->setOrtho2D();
    if (state.menuSystem != nullptr) state.menuSystem->render(state.viewport.get(), dt);
    endMenuDrawing();
}

void displayCallback() {
    float dt = timeStepFor(clockDelta());
    const uint32_t started = gameState().lastClock;

    if (takeKey(keyEscape)) exit(0);
    if (takeKey(keySilence)) silenceVoice();
    if (takeKey(keyDrawing)) drawingOff = !drawingOff;
    readExtraKeys();
    // What was queued before this frame (the start-up greeting, a message of the last
    // frame's end) starts before the picture: the first pictures are slow to draw.
    updateSpeech();

    // Only a playing frame's picture can cost more than a frame (a large maze on a slow
    // GL); then some frames run the game's work alone and leave the last picture shown.
    const bool playing = gameState().gameMode == gmPlaying;
    if (!playing) picturePacing().reset();
    const bool picture = !playing || picturePacing().pictureDue(started);
    if (picture) clearFrame();
    {
        PictureSkipped skipped(!picture);
        switch (gameState().gameMode) {
            case gmMenu: menuFrame(dt); break;
            case gmPlaying: playStep(dt); break;
            case gmPause: pauseStep(dt); break;
            default: break;
        }
    }
    // After the mode's work, so that what it queued starts sounding in this frame.
    updateSpeech();
    endKeyFrame();
    static FreedMemorySchedule freedMemory(freedMemoryPeriodMs);
    if (freedMemory.due(shellClock().now())) returnFreedMemory();
    if (!picture) return;
    windowSystem().swapBuffers();
    if (playing) picturePacing().pictureDrawn(started, shellClock().now());
}

void idleCallback() {
    MillisecondClock& clock = shellClock();
    unsigned int elapsed = clock.now() - gameState().lastClock;
    if (elapsed < static_cast<unsigned int>(framePeriodMs)) clock.wait(framePeriodMs - elapsed);
    windowSystem().postRedisplay();
}

void reshapeCallback(int width, int height) {
    windowWidth = width;
    windowHeight = height;
    if (gameState().viewport != nullptr) gameState().viewport->setSize(width, height);
}
