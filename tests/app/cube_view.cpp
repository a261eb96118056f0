#include "cube_view.h"

#include <GL/glut.h>

#include "maze/maze.h"

CubeMazeView::CubeMazeView(Maze* maze, Player* player)
    : MazeGraphics(maze, player) {
    const int w = maze->getWidth(), h = maze->getHeight();
    cubeWalls = glGenLists(1);
    glNewList(cubeWalls, GL_COMPILE);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(1, 1, 1);
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            if (maze->cellAt(i, j)->getType() == 'X') {
                glPushMatrix();
                glTranslated(i + 0.5, 0, j + 0.5);
                glutSolidCube(1.0);
                glPopMatrix();
            }
    glEndList();
    cellFloor = glGenLists(1);
    glNewList(cellFloor, GL_COMPILE);
    glEnable(GL_COLOR_MATERIAL);
    glBegin(GL_QUADS);
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            const MazeRegion* region = maze->regionAt(i, j);
            if (region != nullptr)
                glColor3ub(region->colour & 0xFF, (region->colour >> 8) & 0xFF, (region->colour >> 16) & 0xFF);
            else
                glColor3f(0.9f, 0.9f, 1.0f);
            glVertex3d(i, -0.5, j);
            glVertex3d(i, -0.5, j + 1);
            glVertex3d(i + 1, -0.5, j + 1);
            glVertex3d(i + 1, -0.5, j);
        }
    glEnd();
    glEndList();
}

CubeMazeView::~CubeMazeView() {
    glDeleteLists(cubeWalls, 1);
    glDeleteLists(cellFloor, 1);
}

void CubeMazeView::drawWallsAndFloor() {
    glCallList(cubeWalls);
    glCallList(cellFloor);
}
