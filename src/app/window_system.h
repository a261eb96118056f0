#pragma once
// The window system as the shell uses it: one double-buffered window with depth buffer,
// its callbacks and its main loop. The real backend is GLUT (window_glut.cpp); tests
// install a recording double for the per-frame calls. Everything runs on the window thread.

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual void swapBuffers() = 0;    // shows the frame just drawn
    virtual void postRedisplay() = 0;  // asks for one more frame
};

// The window system the frame talks to: GLUT unless a test installed its own.
WindowSystem& windowSystem();
// Installs a window system (not owned); null restores the real one.
void setWindowSystem(WindowSystem* system);

// Start-up steps of the real window, in the order the shell calls them:
// initialise with the program's arguments (the window system takes its own options
// from them) and choose a double-buffered RGBA display with depth buffer;
void initWindowSystem(int* argc, char** argv);
// open the 512 by 512 window titled "Veldo Simulator" and ask for one swap per
// display refresh where the driver honours it;
void createGameWindow();
// register the shell's display, reshape, idle and four keyboard callbacks;
void registerCallbacks();
// run the main loop (in practice it never returns).
void enterMainLoop();

// A handle of the program's own window for the joystick, or null before the window exists.
void* gameWindowHandle();
