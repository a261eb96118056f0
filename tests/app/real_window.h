#pragma once
// A window system that starts the real GLUT window and forwards every call to it;
// doubles derive from it to watch the per-frame calls.
#include "app/window_system.h"

class RealWindowSystem : public WindowSystem {
public:
    void swapBuffers() override { real().swapBuffers(); }
    void postRedisplay() override { real().postRedisplay(); }
    void init(int* argc, char** argv) override { real().init(argc, argv); }
    void createWindow() override { real().createWindow(); }
    void registerCallbacks() override { real().registerCallbacks(); }
    void enterMainLoop() override { real().enterMainLoop(); }
    void* windowHandle() override { return real().windowHandle(); }
    static WindowSystem& real() { return *windowSystemBackend("glut"); }
};
