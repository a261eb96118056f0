#include "gfx/maze_graphics.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <cstdio>

#include "common/display_state.h"
#include "common/printed_address.h"
#include "maze/maze.h"
#include "player/player.h"

namespace {

// Deletes the list built before (if any), then opens a fresh one for compiling.
// Colour-material tracking is switched on inside every list so its colours light up.
void beginList(GLuint& list) {
    if (list != 0) glDeleteLists(list, 1);
    list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_COLOR_MATERIAL);
}

void deleteList(GLuint& list) {
    if (list != 0) glDeleteLists(list, 1);
    list = 0;
}

void unitCubeAt(double x, double z) {
    glPushMatrix();
    glTranslated(x, 0, z);
    glutSolidCube(1.0);
    glPopMatrix();
}

// A unit cube on every cell of `type`, column by column.
void cubesOnCells(const Maze& maze, char type) {
    for (int i = 0; i < maze.getWidth(); ++i) {
        for (int j = 0; j < maze.getHeight(); ++j) {
            const MazeCell* c = maze.cellAt(i, j);
            if (c != nullptr && c->getType() == type) unitCubeAt(i + 0.5, j + 0.5);
        }
    }
}

}  // namespace

MazeGraphics::MazeGraphics(Maze* maze, Player* player) : maze(maze), player(player) {
    buildWallList();
    buildStartList();
    buildExitList();
    buildFloorList();
    buildAvatarList();
}

MazeGraphics::~MazeGraphics() {
    printf("deleting MazeGraphics (%x)\n", printedAddress(this));
    deleteList(wallList);
    deleteList(startList);
    deleteList(exitList);
    deleteList(floorList);
    deleteList(avatarList);
}

void MazeGraphics::buildWallList() {
    beginList(wallList);
    glColor3f(1, 1, 1);
    cubesOnCells(*maze, 'X');
    glEndList();
}

void MazeGraphics::buildStartList() {
    beginList(startList);
    glColor4f(0, 1, 0, 0.5f);
    FloorPoint start = maze->startPosition();
    unitCubeAt(start.x, start.z);
    glEndList();
}

void MazeGraphics::buildExitList() {
    beginList(exitList);
    glColor4f(1, 0, 0, 0.5f);
    cubesOnCells(*maze, 'E');
    glEndList();
}

void MazeGraphics::buildFloorList() {
    beginList(floorList);
    glBegin(GL_QUADS);
    for (int i = 0; i < maze->getWidth(); ++i) {
        for (int j = 0; j < maze->getHeight(); ++j) {
            if (maze->cellAt(i, j) == nullptr) continue;
            const MazeRegion* region = maze->regionAt(i, j);
            if (region != nullptr) {
                glColor3ub(region->colour & 0xFF, (region->colour >> 8) & 0xFF,
                           (region->colour >> 16) & 0xFF);
            } else {
                glColor3f(0.9f, 0.9f, 1.0f);
            }
            glVertex3d(i, -0.5, j);
            glVertex3d(i, -0.5, j + 1);
            glVertex3d(i + 1, -0.5, j + 1);
            glVertex3d(i + 1, -0.5, j);
        }
    }
    glEnd();
    glEndList();
}

void MazeGraphics::buildAvatarList() {
    beginList(avatarList);
    glColor3f(0, 0, 1);
    glutSolidSphere(0.1, 16, 16);
    glPushMatrix();
    glTranslatef(0, -0.75f, 0);
    glRotatef(-90, 1, 0, 0);
    glutSolidCone(0.2, 0.75, 16, 16);
    glPopMatrix();
    glColor3f(1, 1, 0);
    glPushMatrix();
    glTranslatef(0, 0.5f, 0);
    glRotatef(90, 1, 0, 0);
    glutSolidTorus(0.02, 0.1, 2, 16);
    glPopMatrix();
    glEndList();
}

void MazeGraphics::draw(double) {
    const double w = maze->getWidth();
    const double h = maze->getHeight();

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);

    // Given under the identity model-view: a point light at the eye.
    const GLfloat diffuse[] = {1, 1, 1, 1};
    const GLfloat atEye[] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, atEye);
    glEnable(GL_LIGHT0);

    gluLookAt(0.5 * w, 0.9 * w, 1.2 * w, 0.5 * w, 0, 0.5 * h, 0, 1, 0);
    if (drawingOff) return;

    Position at = player->getPosition();
    glPushMatrix();
    glTranslatef(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z));
    glCallList(avatarList);
    glPopMatrix();

    glCallList(startList);
    glCallList(exitList);
    glCallList(wallList);
    glCallList(floorList);
}
