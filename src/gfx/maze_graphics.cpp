#include "gfx/maze_graphics.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/console.h"
#include "common/display_state.h"
#include "common/printed_address.h"
#include "common/tuning.h"
#include "gfx/maze_geometry.h"
#include "gfx/texture.h"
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

// A unit cube on every cell of `kind`, column by column.
void cubesOnCells(const Maze& maze, CellKind kind) {
    for (int i = 0; i < maze.getWidth(); ++i) {
        for (int j = 0; j < maze.getHeight(); ++j) {
            const MazeCell* c = maze.cellAt(i, j);
            if (c != nullptr && c->traits().kind == kind) unitCubeAt(i + 0.5, j + 0.5);
        }
    }
}

// The quads in one draw from client arrays; the list keeps a copy of the data.
void compileMesh(GLuint& list, const QuadMesh& mesh) {
    beginList(list);
    if (mesh.quadCount() > 0) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
        glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, mesh.colours.data());
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(mesh.vertexCount()));
        glPopClientAttrib();
    }
    glEndList();
}

// A flat square over the whole grid at height y, cut into patches so that the light,
// worked out at each corner, follows the lamp across it as it does over single cells.
void gridSheet(int width, int height, float y, const float normal[3]) {
    const int patches = gridImagePatches;
    glNormal3fv(normal);
    glBegin(GL_QUADS);
    for (int pz = 0; pz < patches; ++pz) {
        for (int px = 0; px < patches; ++px) {
            const float s0 = float(px) / patches, s1 = float(px + 1) / patches;
            const float t0 = float(pz) / patches, t1 = float(pz + 1) / patches;
            glTexCoord2f(s0, t0);
            glVertex3f(s0 * width, y, t0 * height);
            glTexCoord2f(s0, t1);
            glVertex3f(s0 * width, y, t1 * height);
            glTexCoord2f(s1, t1);
            glVertex3f(s1 * width, y, t1 * height);
            glTexCoord2f(s1, t0);
            glVertex3f(s1 * width, y, t0 * height);
        }
    }
    glEnd();
}

std::unique_ptr<TTexture> imageTexture(int width, int height, const std::vector<uint8_t>& texels,
                                       int bitsPerPixel) {
    auto texture = std::make_unique<TTexture>();
    if (!texture->create(width, height, bitsPerPixel)) return nullptr;
    std::memcpy(texture->pixels, texels.data(), texels.size());
    texture->upload();
    // One mipmap level a pixel, filtered within it: cells this small need no blend
    // between two levels, and it halves the cost of every textured pixel.
    GLint savedBinding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &savedBinding);
    glBindTexture(GL_TEXTURE_2D, texture->textureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(savedBinding));
    return texture;
}

}  // namespace

MazeGraphics::MazeGraphics(Maze* maze, Player* player) : maze(maze), player(player) {
    floorColourAt(*maze, maze->getWidth() - 1, maze->getHeight() - 1, markerColour);
    buildStartList();
    buildExitList();
    buildAvatarList();
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    prepareFor(viewport[3]);
}

MazeGraphics::~MazeGraphics() {
    consolePrint("deleting MazeGraphics (%x)\n", printedAddress(this));
    deleteList(wallList);
    deleteList(startList);
    deleteList(exitList);
    deleteList(floorList);
    deleteList(avatarList);
    deleteList(gridList);
}

bool MazeGraphics::prepareFor(int viewportHeight) {
    const bool asImage =
        cellSizeInPixels(maze->getWidth(), maze->getHeight(), viewportHeight) < gridImageBelowPixels;
    if (asImage && gridList == 0) buildGridImages();
    if (!asImage && wallList == 0) {
        buildWallList();
        buildFloorList();
    }
    return asImage;
}

void MazeGraphics::buildWallList() { compileMesh(wallList, buildWallMesh(*maze)); }

void MazeGraphics::buildStartList() {
    beginList(startList);
    glColor4fv(cellTraits(CellKind::start).viewColour);
    FloorPoint start = maze->startPosition();
    unitCubeAt(start.x, start.z);
    glEndList();
}

void MazeGraphics::buildExitList() {
    beginList(exitList);
    // Every kind's marker but the start's, which stands on the first start cell only.
    for (const CellTraits& kind : cellKinds) {
        if (kind.viewGlyph != CellGlyph::marker || kind.start) continue;
        glColor4fv(kind.viewColour);
        cubesOnCells(*maze, kind.kind);
    }
    glEndList();
}

void MazeGraphics::buildFloorList() { compileMesh(floorList, buildFloorMesh(*maze)); }

// Two sheets, both lit from above: the floor's colours at the floor's height and the
// walls over them at the wall tops' height, blended by how much of each pixel is wall.
// (Large mazes of cubes showed their floor lit from above: GL kept the last normal of
// the wall list current for it.)
void MazeGraphics::buildGridImages() {
    const int width = maze->getWidth(), height = maze->getHeight();
    floorImage = imageTexture(width, height, buildFloorImage(*maze), 24);
    wallImage = imageTexture(width, height, buildWallImage(*maze), 32);
    beginList(gridList);
    if (floorImage && wallImage) {
        glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glColor3f(1, 1, 1);
        glBindTexture(GL_TEXTURE_2D, floorImage->textureName);
        const float up[3] = {0, 1, 0};
        gridSheet(width, height, -0.5f, up);
        glBindTexture(GL_TEXTURE_2D, wallImage->textureName);
        gridSheet(width, height, 0.5f, up);
        glPopAttrib();
    }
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

    const MazeCamera camera = mazeCamera(maze->getWidth(), maze->getHeight());
    gluLookAt(camera.eye[0], camera.eye[1], camera.eye[2], camera.centre[0], camera.centre[1],
              camera.centre[2], 0, 1, 0);
    if (drawingOff) return;

    Position at = player->getPosition();
    glPushMatrix();
    glTranslatef(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z));
    glCallList(avatarList);
    glPopMatrix();

    glCallList(startList);
    glCallList(exitList);
    drawWallsAndFloor();
}

void MazeGraphics::drawWallsAndFloor() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    drewGridImage_ = prepareFor(viewport[3]);
    if (drewGridImage_) {
        glCallList(gridList);
    } else {
        glCallList(wallList);
        glCallList(floorList);
    }
    // The floor used to end on the last cell's tile, whose colour the marker has taken.
    glColor4ubv(markerColour);
}
