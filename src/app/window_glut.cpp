// GLUT backend of the window-system seam, and the swap interval through GLX.
#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/frame.h"
#include "common/console.h"
#include "app/window_backends.h"
#include "app/window_system.h"

namespace {

bool hasExtension(const char* extensions, const char* name) {
    if (extensions == nullptr) return false;
    size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr;
         at = std::strstr(at + length, name)) {
        bool startsWord = at == extensions || at[-1] == ' ';
        bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

// One buffer swap per display refresh, where the driver offers a way to ask for it.
void requestSwapInterval() {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) return;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    auto lookup = [](const char* name) {
        return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
    };
    if (hasExtension(extensions, "GLX_EXT_swap_control")) {
        using Fn = void (*)(Display*, GLXDrawable, int);
        if (auto fn = reinterpret_cast<Fn>(lookup("glXSwapIntervalEXT"))) {
            fn(display, drawable, 1);
            return;
        }
    }
    if (hasExtension(extensions, "GLX_MESA_swap_control")) {
        using Fn = int (*)(unsigned int);
        if (auto fn = reinterpret_cast<Fn>(lookup("glXSwapIntervalMESA"))) {
            fn(1);
            return;
        }
    }
    if (hasExtension(extensions, "GLX_SGI_swap_control")) {
        using Fn = int (*)(int);
        if (auto fn = reinterpret_cast<Fn>(lookup("glXSwapIntervalSGI"))) fn(1);
    }
}

class GlutWindowSystem : public WindowSystem {
public:
    void swapBuffers() override { glutSwapBuffers(); }
    void postRedisplay() override { glutPostRedisplay(); }

    // Sleeps on the display's connection: a key event wakes it at once.
    bool waitForInput(MillisecondClock& clock, uint32_t ms) override {
        Display* display = glXGetCurrentDisplay();
        if (display == nullptr) return WindowSystem::waitForInput(clock, ms);
        if (XPending(display) > 0) return true;  // read already, waiting in Xlib's queue
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        return poll(&connection, 1, static_cast<int>(ms)) > 0;
    }

    void init(int* argc, char** argv) override {
        // Without a display the window system would end the process with its own message;
        // say what is missing in the game's words first.
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            consolePrint("No display to open the window on (DISPLAY is not set); Veldo needs one.\n");
            std::exit(1);
        }
        glutInit(argc, argv);
        glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    }

    void createWindow() override {
        glutInitWindowSize(512, 512);
        windowId_ = glutCreateWindow("Veldo Simulator");
        requestSwapInterval();
        // X sends a held key's auto-repeat as release and press pairs, which cannot be
        // told from a quick release and press when both wait in the queue of a busy
        // game; with detectable auto-repeat it sends presses alone.
        Bool supported = False;
        if (Display* display = glXGetCurrentDisplay())
            releasesAreReal_ = XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
    }

    bool keyReleasesAreReal() const override { return releasesAreReal_; }

    void registerCallbacks() override {
        glutDisplayFunc(displayCallback);
        glutReshapeFunc(reshapeCallback);
        glutIdleFunc(idleCallback);
        glutKeyboardFunc(keyDownCallback);
        glutKeyboardUpFunc(keyUpCallback);
        glutSpecialFunc(specialDownCallback);
        glutSpecialUpFunc(specialUpCallback);
    }

    void enterMainLoop() override { glutMainLoop(); }

    void* windowHandle() override {
        return windowId_ != 0 ? reinterpret_cast<void*>(static_cast<intptr_t>(windowId_))
                              : nullptr;
    }

private:
    int windowId_ = 0;
    bool releasesAreReal_ = false;
};

}  // namespace

WindowSystem& glutWindowSystem() {
    static GlutWindowSystem system;
    return system;
}
