#include "gfx/editor_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "common/display_state.h"
#include "gfx/bitmap_font.h"
#include "gfx/font_text.h"
#include "maze/maze.h"

namespace {

constexpr float noRegionGrey = 0.25f;
constexpr float soundColour[3] = {1.0f, 0.85f, 0.1f};
constexpr float cursorColour[3] = {1.0f, 1.0f, 0.0f};

void fill(float left, float top, float right, float bottom) {
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
}

void floorColour(const Maze& maze, int column, int row) {
    const MazeRegion* region = maze.regionAt(column, row);
    if (region == nullptr) {
        glColor3f(noRegionGrey, noRegionGrey, noRegionGrey);
        return;
    }
    glColor3ub(static_cast<GLubyte>(region->colour & 0xFF), static_cast<GLubyte>((region->colour >> 8) & 0xFF),
               static_cast<GLubyte>((region->colour >> 16) & 0xFF));
}

}  // namespace

EditorPictureLayout editorPictureLayout(int columns, int rows, int width, int height) {
    EditorPictureLayout layout;
    if (columns <= 0 || rows <= 0) return layout;
    const int room = std::max(1, height - editorTextLinePixels);
    layout.cell = std::max(1, std::min(width / columns, room / rows));
    layout.left = (width - layout.cell * columns) / 2;
    layout.top = (room - layout.cell * rows) / 2;
    return layout;
}

void drawEditorPicture(const Maze& maze, int cursorColumn, int cursorRow, TBitmapFont* font, const std::string& line) {
    if (drawingOff || maze.cells.empty()) return;
    const EditorPictureLayout at = editorPictureLayout(maze.getWidth(), maze.getHeight(), windowWidth, windowHeight);
    const float cell = static_cast<float>(at.cell);
    auto x = [&](double column) { return static_cast<float>(at.left + column * cell); };
    auto y = [&](double row) { return static_cast<float>(at.top + row * cell); };

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    for (int j = 0; j < maze.getHeight(); ++j) {
        for (int i = 0; i < maze.getWidth(); ++i) {
            const CellTraits& kind = maze.cellAt(i, j)->traits();
            if (kind.viewBlock()) {
                glColor3f(kind.viewColour[0], kind.viewColour[1], kind.viewColour[2]);
                fill(x(i), y(j), x(i + 1), y(j + 1));
                continue;
            }
            floorColour(maze, i, j);
            fill(x(i), y(j), x(i + 1), y(j + 1));
            if (kind.viewGlyph == CellGlyph::marker) {
                // The marker's colour at full strength, inset so the region still shows.
                glColor3f(kind.viewColour[0], kind.viewColour[1], kind.viewColour[2]);
                fill(x(i + 0.2), y(j + 0.2), x(i + 0.8), y(j + 0.8));
            }
        }
    }
    glColor3fv(soundColour);
    for (const MazeSound& sound : maze.sounds) {
        const double i = std::floor(sound.position[0]), j = std::floor(sound.position[2]);
        fill(x(i + 0.35), y(j + 0.35), x(i + 0.65), y(j + 0.65));
    }
    glEnd();

    // The cursor: a frame a tenth of a cell thick (at least a pixel) inside its cell.
    const float thick = std::max(1.0f, std::round(cell / 10.0f));
    const float l = x(cursorColumn), t = y(cursorRow), r = x(cursorColumn + 1), b = y(cursorRow + 1);
    glColor3fv(cursorColour);
    glBegin(GL_QUADS);
    fill(l, t, r, t + thick);
    fill(l, b - thick, r, b);
    fill(l, t, l + thick, b);
    fill(r - thick, t, r, b);
    glEnd();
    glPopAttrib();

    if (font != nullptr && !line.empty()) {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glEnable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        font->begin();
        font->print(textCentred, windowHeight - editorTextLinePixels + 8, 0, "%s", fontText(line).c_str());
        font->end();
        glPopAttrib();
    }
}
