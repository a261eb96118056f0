#pragma once
// A 512 x 512 GLUT window whose GL context the graphics and menu tests draw into and
// read back from. One window per test process; works with or without an earlier
// glutInit by other tests of the same process.
#include <GL/freeglut.h>

#include <vector>

#include "common/display_state.h"

namespace testsupport {

constexpr int testWindowSize = 512;

// Makes the test window's context current and records its size as the reshape
// callback would.
inline void useTestWindow() {
    static int window = 0;
    if (window == 0) {
        if (!glutGet(GLUT_INIT_STATE)) {
            static char name[] = "veldo-test";
            static char* argv[] = {name, nullptr};
            int argc = 1;
            glutInit(&argc, argv);
        }
        glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
        glutInitWindowSize(testWindowSize, testWindowSize);
        window = glutCreateWindow("veldo test");
    }
    glutSetWindow(window);
    windowWidth = testWindowSize;
    windowHeight = testWindowSize;
}

// Clears the back buffer to black and sets the y-down pixel projection the menu draws
// under (y = 0 at the top edge).
inline void beginPixelFrame() {
    glViewport(0, 0, testWindowSize, testWindowSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, testWindowSize, 0, testWindowSize, -1, 1);
    glScalef(1, -1, 1);
    glTranslatef(0, -testWindowSize, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

struct Rgb {
    int r, g, b;
    bool dark() const { return r < 40 && g < 40 && b < 40; }
};

// The back buffer as drawn, addressed in y-down pixel coordinates.
class FrameGrab {
public:
    FrameGrab() : bytes_(testWindowSize * testWindowSize * 3) {
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, testWindowSize, testWindowSize, GL_RGB, GL_UNSIGNED_BYTE,
                     bytes_.data());
    }
    Rgb at(int x, int y) const {
        const unsigned char* p = &bytes_[((testWindowSize - 1 - y) * testWindowSize + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // Row y shows a run from `left` to `right` (pixels, inclusive): `inside` holds
    // 3 pixels in from both ends, and 4 pixels beyond both ends is dark.
    bool spanAt(int y, int left, int right, bool (*inside)(Rgb)) const {
        return at(left - 4, y).dark() && inside(at(left + 3, y)) && inside(at(right - 3, y)) &&
               at(right + 4, y).dark();
    }
    bool rowLit(int y) const {
        for (int x = 0; x < testWindowSize; ++x)
            if (!at(x, y).dark()) return true;
        return false;
    }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace testsupport
