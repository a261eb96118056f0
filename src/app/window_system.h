#pragma once
// The window system as the shell uses it: one double-buffered window with depth buffer,
// its callbacks and its main loop. Backends, picked by name with windowSystemBackend():
// "glut" (window_glut.cpp) and "null" (window_system.cpp: no window, a main loop
// that returns at once). Tests install a recording double for the per-frame calls.
// Everything runs on the window thread.
#include <cstdint>

#include "app/clock.h"

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual void swapBuffers() = 0;    // shows the frame just drawn
    virtual void postRedisplay() = 0;  // asks for one more frame
    // Waits about `ms` milliseconds of `clock`, or less when input for the window
    // arrives: true then. Without a window, the clock's own wait.
    virtual bool waitForInput(MillisecondClock& clock, uint32_t ms) {
        clock.wait(ms);
        return false;
    }

    // Start-up steps, in the order the shell calls them:
    // initialise with the program's arguments (the window system takes its own
    // options from them) and choose a double-buffered RGBA display with depth buffer;
    virtual void init(int* argc, char** argv) = 0;
    // open the 512 by 512 window titled "Veldo Simulator" and ask for one swap per
    // display refresh where the driver honours it;
    virtual void createWindow() = 0;
    // register the shell's display, reshape, idle and four keyboard callbacks;
    virtual void registerCallbacks() = 0;
    // run the main loop (with a real window it never returns).
    virtual void enterMainLoop() = 0;
    // A handle of the program's own window for the joystick, or null before the window
    // exists.
    virtual void* windowHandle() = 0;
    // True once the window is open when a key's release event means it came up (the
    // key's auto-repeat sends presses alone).
    virtual bool keyReleasesAreReal() const { return false; }
};

// The backend called `name` ("glut" or "null"), one object for the whole process; null
// for any other name.
WindowSystem* windowSystemBackend(const char* name);

// The window system the shell talks to: GLUT unless a test installed its own.
WindowSystem& windowSystem();
// Installs a window system (not owned); null restores GLUT.
void setWindowSystem(WindowSystem* system);

// The start-up steps on windowSystem().
void initWindowSystem(int* argc, char** argv);
void createGameWindow();
void registerCallbacks();
void enterMainLoop();
void* gameWindowHandle();
