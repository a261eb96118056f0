#include "app/window_system.h"

#include <cstring>

#include "app/game_state.h"
#include "app/window_backends.h"
#include "gfx/frame_drawing.h"

namespace {

// No window: frames can still be run by hand, the main loop returns at once.
class NullWindowSystem : public WindowSystem {
public:
    void swapBuffers() override {}
    void postRedisplay() override {}
    void init(int*, char**) override {}
    void createWindow() override {}
    void registerCallbacks() override {}
    void enterMainLoop() override {}
    void* windowHandle() override { return nullptr; }
};

}  // namespace

WindowSystem& nullWindowSystem() {
    static NullWindowSystem system;
    return system;
}

WindowSystem* windowSystemBackend(const char* name) {
    if (std::strcmp(name, "glut") == 0) return &glutWindowSystem();
    if (std::strcmp(name, "null") == 0) return &nullWindowSystem();
    return nullptr;
}

WindowSystem& windowSystem() {
    WindowSystem* installed = gameState().windowSystem;
    return installed != nullptr ? *installed : glutWindowSystem();
}

void setWindowSystem(WindowSystem* system) { gameState().windowSystem = system; }

void initWindowSystem(int* argc, char** argv) { windowSystem().init(argc, argv); }
void createGameWindow() {
    windowSystem().createWindow();
    gameState().keys.setReleasesAreReal(windowSystem().keyReleasesAreReal());
    // From here on there is a GL context for the cane's marker to be drawn in.
    installProbeMarker();
}
void registerCallbacks() { windowSystem().registerCallbacks(); }
void enterMainLoop() { windowSystem().enterMainLoop(); }
void* gameWindowHandle() { return windowSystem().windowHandle(); }
