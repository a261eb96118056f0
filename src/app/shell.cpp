#include "app/shell.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/clock.h"
#include "app/game.h"
#include "app/game_choices.h"
#include "app/game_state.h"
#include "app/window_system.h"
#include "audio/channel.h"
#include "common/console.h"
#include "common/language.h"
#include "common/settings.h"
#include "gfx/bitmap_font.h"
#include "gfx/viewport.h"
#include "menu/main_menu.h"
#include "menu/menu_system.h"
#include "menu/settings_menu.h"
#include "speech/speech_queue.h"
#include "vfs/name_list.h"
#include "vfs/content_folders.h"
#include "vfs/vfs.h"

namespace {

// Esc and "Yes" end the process through exit(). The sound device's mixer thread must be
// stopped before static destruction starts, or it mixes from freed memory and the
// process dies with a segmentation fault in place of status 0. Registered after the
// device opens, so it runs before the destructors of everything built before it.
void closeAudioAtExit() { closeAudio(); }

// A language chosen in the Settings menu: the menu in it at once.
void remakeMenu(MenuSystem* menuSystem) { remakeMainMenu(menuSystem, gameState().mazeList, mainMenuCommands()); }

}  // namespace

void createMenu() {
    GameState& state = gameState();
    state.menuSystem = std::make_unique<MenuSystem>(nullptr, state.commands);
    whenLanguageChosen(remakeMenu);
    buildMainMenu(state.menuSystem.get(), state.mazeList, mainMenuCommands());
}

void createInterface() {
    GameState& state = gameState();
    state.viewport = std::make_unique<Viewport>();
    state.viewport->setSize(windowWidth, windowHeight);
    state.viewport->setOrigin(0, 0);
    state.font = std::make_unique<TBitmapFont>("qfont.tga");
    if (state.menuSystem != nullptr) state.menuSystem->setFont(state.font.get());
}

void shutDown() {
    consolePrint("Stuff was fine\n");
    releaseVoice();
    closeAudio();
    GameState& state = gameState();
    state.menuSystem.reset();
    state.font.reset();
    state.viewport.reset();
    if (state.mazeList != nullptr) {
        state.mazeList->clear();
        state.mazeList.reset();
    }
}

int runVeldo(int argc, char** argv) {
    // A console read through a pipe sees each line as soon as it is printed.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    startSettings();  // before the sound device and the voice, which read it
    mountContent();  // before the sound device, which reads through it
    startLanguage(localeFolder());  // before the voice, which speaks the language's
    initAudio();
    applyVolumeSettings();
    atexit(closeAudioAtExit);
    createVoice();
    GameState& state = gameState();  // a fresh state: no viewport, font, menu or game
    state.enterMode(gmMenu);
    // The voice first: the greeting sounds while the window system loads the GL driver
    // and draws the first picture, which the player does not need to hear the game.
    openRecords();  // what the menus of records and lessons read
    createMenu();
    updateSpeech();
    initWindowSystem(&argc, argv);
    createGameWindow();
    registerCallbacks();
    createInterface();

    state.lastClock = shellClock().now();
    srand(state.lastClock);  // the reward sound is drawn from this generator
    enterMainLoop();

    shutDown();
    return 0;
}
