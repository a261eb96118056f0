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
#include "app/game_state.h"
#include "common/console.h"
#include "app/window_backends.h"
#include "app/window_system.h"
#include "input/keys.h"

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

// The modifier keys held with the key event being handled, told to the shell before
// the key callback runs (GLUT answers them only inside an input callback).
void noteModifiers() {
    const int held = glutGetModifiers();
    gameState().keyModifiers = ((held & GLUT_ACTIVE_SHIFT) != 0 ? shiftHeld : 0u) |
                               ((held & GLUT_ACTIVE_CTRL) != 0 ? controlHeld : 0u) |
                               ((held & GLUT_ACTIVE_ALT) != 0 ? altHeld : 0u);
}

// The character of the key held down now, at the keyboard's current group and modifiers,
// for the keysyms that name a character beyond ASCII (Latin-1's and Unicode's); 0 for
// none.
char32_t heldKeyCharacter() {
    Display* display = glXGetCurrentDisplay();
    XkbStateRec state;
    if (display == nullptr || XkbGetState(display, XkbUseCoreKbd, &state) != Success) return 0;
    char keys[32];
    XQueryKeymap(display, keys);
    for (int code = 8; code < 256; ++code) {
        if ((keys[code / 8] & (1 << (code % 8))) == 0) continue;
        unsigned consumed = 0;
        KeySym sym = NoSymbol;
        if (!XkbLookupKeySym(display, static_cast<KeyCode>(code), XkbBuildCoreState(state.mods, state.group),
                             &consumed, &sym))
            continue;
        if (sym >= 0xa0 && sym <= 0xff) return static_cast<char32_t>(sym);
        if (sym >= 0x1000100 && sym <= 0x110ffff) return static_cast<char32_t>(sym - 0x1000000);
        if (sym == XK_EuroSign) return 0x20ac;
    }
    return 0;
}

// In a multi-byte locale (the voice library sets one) GLUT hands only the first byte of
// a character beyond ASCII; the character is read from the key held instead.
void keyDown(unsigned char character, int x, int y) {
    noteModifiers();
    if (character >= 0x80 && MB_CUR_MAX > 1) {
        if (const char32_t typed = heldKeyCharacter()) characterTypedCallback(typed);
        return;
    }
    keyDownCallback(character, x, y);
}

void specialDown(int key, int x, int y) {
    noteModifiers();
    specialDownCallback(key, x, y);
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
        glutKeyboardFunc(keyDown);
        glutKeyboardUpFunc(keyUpCallback);
        glutSpecialFunc(specialDown);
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
