#include "gfx/frame_drawing.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include "player/probe_marker.h"

namespace {

constexpr double probeMarkerEdge = 0.5;
constexpr double probeMarkerHeight = 0.5;  // of its centre

void drawProbeMarker(FloorPoint probe) {
    glPushMatrix();
    glTranslated(probe.x, probeMarkerHeight, probe.z);
    glutSolidCube(probeMarkerEdge);
    glPopMatrix();
}

}  // namespace

void clearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void beginMenuDrawing() {
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
}

void endMenuDrawing() {
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}

void setDrawingColour(float red, float green, float blue, float alpha) {
    glColor4f(red, green, blue, alpha);
}

void installProbeMarker() { setProbeMarkerDrawer(drawProbeMarker); }
