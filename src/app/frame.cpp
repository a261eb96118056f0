#include "app/frame.h"

#include <cstdio>
#include <cstdlib>

#include "app/clock.h"
#include "app/commands.h"
#include "app/editor.h"
#include "app/game.h"
#include "app/game_run.h"
#include "app/game_state.h"
#include "app/picture_pacing.h"
#include "app/window_system.h"
#include "common/console.h"
#include "common/freed_memory.h"
#include "common/tuning.h"
#include "gfx/frame_drawing.h"
#include "gfx/maze_graphics.h"
#include "gfx/viewport.h"
#include "hearing/listening.h"
#include "input/key_table.h"
#include "input/text_entry.h"
#include "maze/maze.h"
#include "menu/menu_system.h"
#include "player/player.h"
#include "speech/speech_queue.h"

namespace {

// A game started without its listening (tests that set the game objects by hand)
// hears as the fixed listener facing north.
void listenAtPlayer(float dt) {
    if (gameState().listening) {
        gameState().listening->update(*gameState().gamePlayer, dt);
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
    // Paused, the game's time stands still: the picture stays, nothing else moves.
    if (state.paused) {
        state.gameView->draw(0);
        return;
    }
    if (state.run) state.run->played(dt);
    state.gamePlayer->update(dt);
    state.gameView->draw(dt);
    state.gamePlayer->sweep(dt);
    listenAtPlayer(dt);
    // A lesson whose last step is done ends as the exit ends a game.
    if (state.gamePlayer->hasFoundExit() || (state.run && state.run->over())) endGame();
}

void pauseStep(float dt) {
    GameState& state = gameState();
    if (state.pauseTimer > dt) {
        state.pauseTimer -= dt;
    } else {
        state.pauseTimer = 0;
        state.enterMode(state.nextMode);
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
    if (state.menuSystem != nullptr) {
        const int choicesBefore = state.menuSystem->choices;
        state.menuSystem->render(state.viewport.get(), dt);
        // A key that chose an entry acts in what the entry opened only once released.
        if (state.menuSystem->choices != choicesBefore) state.keys.holdUntilReleased();
    }
    endMenuDrawing();
}

namespace {

// One frame of the game's work; its picture too when `mayDraw` and one is due.
void runFrame(bool mayDraw) {
    GameState& state = gameState();
    float dt = timeStepFor(clockDelta());
    const uint32_t started = state.lastClock;

    runPressedCommands(state);
    // What was queued before this frame (the start-up greeting, a message of the last
    // frame's end) starts before the picture: the first pictures are slow to draw.
    updateSpeech();

    // Only a playing frame's picture can cost more than a frame (a large maze on a slow
    // GL); then some frames run the game's work alone and leave the last picture shown.
    const bool playing = state.gameMode == gmPlaying;
    if (!playing) state.picturePacing.reset();
    const bool picture = mayDraw && (!playing || state.picturePacing.pictureDue(started));
    if (picture) clearFrame();
    {
        PictureSkipped skipped(!picture);
        switch (state.gameMode) {
            case gmMenu: menuFrame(dt); break;
            case gmPlaying: playStep(dt); break;
            case gmPause: pauseStep(dt); break;
            case gmEditor: editorFrame(dt); break;
            default: break;
        }
    }
    // After the mode's work, so that what it queued starts sounding in this frame.
    updateSpeech();
    state.keys.endFrame();
    state.typed.clear();
    if (state.freedMemory.due(shellClock().now())) returnFreedMemory();
    if (!picture) return;
    windowSystem().swapBuffers();
    if (playing) state.picturePacing.pictureDrawn(started, shellClock().now());
}

// A key went down: its work is done now, in a frame of its own without a picture,
// rather than at the next frame up to a frame period later. The time step and the
// pacing count this frame like any other, so walking and the timers keep their speed.
void keyFrame() { runFrame(false); }

}  // namespace

void displayCallback() { runFrame(true); }

void idleCallback() {
    MillisecondClock& clock = shellClock();
    const unsigned int elapsed = clock.now() - gameState().lastClock;
    if (elapsed < static_cast<unsigned int>(framePeriodMs)) {
        // A key event wakes the wait: the window system hands it to the key callbacks
        // first, and the frame comes when its period is up.
        if (windowSystem().waitForInput(clock, framePeriodMs - elapsed)) return;
    }
    windowSystem().postRedisplay();
}

void reshapeCallback(int width, int height) {
    windowWidth = width;
    windowHeight = height;
    if (gameState().viewport != nullptr) gameState().viewport->setSize(width, height);
}

// The window system hands a character as one byte of Latin-1: typed text goes on as
// UTF-8.
void keyDownCallback(unsigned char character, int, int) {
    GameState& state = gameState();
    state.keys.keyEventDown(characterKeyCode(character), state.keyModifiers);
    if (character >= ' ' && character != keyCode(Key::del)) appendUtf8(state.typed, character);
    keyFrame();
}

void characterTypedCallback(char32_t character) {
    appendUtf8(gameState().typed, character);
    keyFrame();
}

void keyUpCallback(unsigned char character, int, int) {
    gameState().keys.keyEventUp(characterKeyCode(character));
}

void specialDownCallback(int key, int, int) {
    const int code = mapSpecialKey(key);
    if (code <= 0) return;
    gameState().keys.keyEventDown(code, gameState().keyModifiers);
    keyFrame();
}

void specialUpCallback(int key, int, int) {
    const int code = mapSpecialKey(key);
    if (code > 0) gameState().keys.keyEventUp(code);
}
