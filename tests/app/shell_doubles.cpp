#include "shell_doubles.h"

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/frame.h"
#include "common/console.h"
#include "app/game.h"
#include "app/game_state.h"
#include "gfx/maze_graphics.h"
#include "gfx/viewport.h"
#include "maze/maze.h"
#include "player/player.h"
#include "speech/speech_queue.h"
#include "support/paths.h"
#include "vfs/vfs.h"

namespace fs = std::filesystem;

namespace {

void openWindowOnce() {
    static bool open = false;
    if (open) return;
    open = true;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    initWindowSystem(&argc, argv);
    createGameWindow();
    registerCallbacks();
}

}  // namespace

std::string appFixture(const std::string& name) {
    return testsupport::sourceDir() + "/tests/fixtures/app/" + name;
}

void ShellTest::SetUp() {
    openWindowOnce();
    {
        ConsoleCapture quiet;
        resetGameState();
    }
    setShellClock(&clock);
    setWindowSystem(&window);
    GameState& state = gameState();
    state.lastClock = clock.now();
    state.viewport = std::make_unique<Viewport>();
    state.viewport->setOrigin(0, 0);
    reshapeCallback(512, 512);
    glClearColor(0, 0, 0, 0);
}

void ShellTest::TearDown() {
    {
        ConsoleCapture quiet;
        resetGameState();
    }
    if (!oldDir_.empty()) {
        providerList().clear();
        fs::current_path(oldDir_);
        std::error_code ec;
        fs::remove_all(workDir_, ec);
    }
}

void ShellTest::frameAfter(uint32_t ms) {
    clock.time += ms;
    displayCallback();
}

void ShellTest::useMazes(const std::vector<std::string>& fixtureNames) {
    std::string pattern = (fs::temp_directory_path() / "veldo-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    workDir_ = pattern;
    fs::create_directories(workDir_ + "/base/mazes");
    for (const std::string& name : fixtureNames) {
        fs::copy_file(appFixture(name), workDir_ + "/base/mazes/" + name);
    }
    oldDir_ = fs::current_path().string();
    fs::current_path(workDir_);
    // The game reads its mazes through the mounted folders: base, as the shell mounts it.
    providerList().clear();
    mountFolder(".\\base");
}

ScriptedVoiceInstalled::ScriptedVoiceInstalled() : saved(speechQueue().useVoice(&scripted)) {}

ScriptedVoiceInstalled::~ScriptedVoiceInstalled() {
    clearSpeechQueue();
    speechQueue().useVoice(saved);
}
