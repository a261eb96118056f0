#include "app/shell.h"

#include <cstdio>
#include <cstdlib>

#include "app/clock.h"
#include "app/game.h"
#include "app/game_state.h"
#include "app/window_system.h"
#include "audio/channel.h"
#include "common/settings.h"
#include "gfx/bitmap_font.h"
#include "gfx/viewport.h"
#include "menu/main_menu.h"
#include "menu/menu_system.h"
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

}  // namespace

void createInterface() {
    viewport = new Viewport();
    viewport->setSize(windowWidth, windowHeight);
    viewport->setOrigin(0, 0);
    font = new TBitmapFont("qfont.tga");
    menuSystem = new MenuSystem(font);
    buildMainMenu(menuSystem);
}

void shutDown() {
    printf("Stuff was fine\n");
    releaseVoice();
    closeAudio();
    delete menuSystem;
    menuSystem = nullptr;
    delete font;
    font = nullptr;
    delete viewport;
    viewport = nullptr;
    if (mazeList != nullptr) {
        mazeList->clear();
        delete mazeList;
        mazeList = nullptr;
    }
}

int runVeldo(int argc, char** argv) {
    // A console read through a pipe sees each line as soon as it is printed.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    prepareWindowSystem();  // while the sound device and the voice start
    mazeList = nullptr;
    startSettings();  // before the sound device and the voice, which read it
    mountContent();  // before the sound device, which reads through it
    initAudio();
    applyVolumeSettings();
    atexit(closeAudioAtExit);
    createVoice();
    gameMode = gmMenu;
    initWindowSystem(&argc, argv);
    viewport = nullptr;
    font = nullptr;
    menuSystem = nullptr;
    gameMaze = nullptr;
    gameView = nullptr;
    gamePlayer = nullptr;
    createGameWindow();
    registerCallbacks();
    setMenuHost(&gameMenuHost());
    createInterface();

    lastClock = shellClock().now();
    srand(lastClock);  // the reward sound is drawn from this generator
    enterMainLoop();

    shutDown();
    return 0;
}
