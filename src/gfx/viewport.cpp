#include "gfx/viewport.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "common/display_state.h"
#include "common/tuning.h"

void Viewport::setOrigin(int x, int y) {
    this->x = x;
    this->y = y;
}

void Viewport::setSize(int width, int height) {
    this->width = width;
    this->height = height;
}

void Viewport::setOrtho2D() {
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glScalef(1, -1, 1);
    glTranslatef(0, -static_cast<float>(windowHeight), 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
}

void Viewport::setPerspective(float nearPlane, float farPlane) {
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (height == 0) height = 1;
    gluPerspective(fieldOfView, static_cast<double>(width) / static_cast<double>(height),
                   nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
}
