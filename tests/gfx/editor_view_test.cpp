// The editor's picture drawn into a real GL window and read back: the grid fills the
// window above the text line, each cell in the colour of what it is, the sounds and the
// cursor marked.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <string>

#include "common/console.h"
#include "common/display_state.h"
#include "gfx/editor_view.h"
#include "maze/maze.h"
#include "menu/gl_test_window.h"

using namespace testsupport;

namespace {

// 5 by 3: walls round the edge, the start, a floor cell in the region Hall (pure blue)
// with a sound, an exit; the second row's middle cell without a region.
std::unique_ptr<Maze> smallMaze() {
    auto maze = std::make_unique<Maze>();
    const char* rows[] = {"XXXXX", "XS EX", "XXXXX"};
    maze->width = 5;
    maze->height = 3;
    maze->allocateGrid(5, 3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i) maze->cellAt(i, j)->setType(rows[j][i]);
    maze->cellAt(1, 1)->setRegion(1);
    maze->cellAt(3, 1)->setRegion(1);
    maze->regions.push_back(std::make_unique<MazeRegion>(1, 0xFF0000, "Hall"));  // blue: red in the lowest byte
    MazeSound sound;
    sound.position[0] = 3.5;
    sound.position[2] = 1.5;
    maze->sounds.push_back(sound);
    return maze;
}

}  // namespace

TEST(EditorPicture, LayoutFillsTheWindowAboveTheTextLine) {
    const EditorPictureLayout square = editorPictureLayout(7, 7, 512, 512);
    EXPECT_EQ(square.cell, (512 - editorTextLinePixels) / 7);
    EXPECT_EQ(square.left, (512 - 7 * square.cell) / 2);
    EXPECT_EQ(square.top, (512 - editorTextLinePixels - 7 * square.cell) / 2);
    const EditorPictureLayout wide = editorPictureLayout(61, 45, 512, 512);
    EXPECT_EQ(wide.cell, 8);
    const EditorPictureLayout huge = editorPictureLayout(1001, 1001, 512, 512);
    EXPECT_EQ(huge.cell, 1) << "never less than a pixel";
}

TEST(EditorPicture, CellsSoundsAndCursorInTheirColours) {
    useTestWindow();
    beginPixelFrame();
    ConsoleCapture quiet;
    const std::unique_ptr<Maze> maze = smallMaze();
    drawEditorPicture(*maze, 2, 1, nullptr, "");
    const FrameGrab grab;
    const EditorPictureLayout at = editorPictureLayout(5, 3, testWindowSize, testWindowSize);
    // The middle of a cell, or a point a fifth in from its top-left corner.
    auto middle = [&](int i, int j) { return grab.at(at.left + i * at.cell + at.cell / 2, at.top + j * at.cell + at.cell / 2); };
    auto nearCorner = [&](int i, int j) { return grab.at(at.left + i * at.cell + at.cell / 8, at.top + j * at.cell + at.cell / 8); };

    const Rgb wall = middle(0, 0);
    EXPECT_GT(wall.r, 200);
    EXPECT_GT(wall.g, 200);
    EXPECT_GT(wall.b, 200);
    const Rgb start = middle(1, 1);
    EXPECT_GT(start.g, 200);
    EXPECT_LT(start.r, 60);
    const Rgb startFloor = nearCorner(1, 1);  // the region shows round the marker
    EXPECT_GT(startFloor.b, 200);
    EXPECT_LT(startFloor.r, 60);
    const Rgb sound = middle(3, 1);  // the sound's square over the exit's marker
    EXPECT_GT(sound.r, 200);
    EXPECT_GT(sound.g, 180);
    EXPECT_LT(sound.b, 60);
    const Rgb exitMarker = grab.at(at.left + 3 * at.cell + at.cell / 4, at.top + at.cell + at.cell / 4);
    EXPECT_GT(exitMarker.r, 200);
    EXPECT_LT(exitMarker.g, 60);
    const Rgb noRegion = middle(2, 1);
    EXPECT_NEAR(noRegion.r, 64, 8);
    EXPECT_NEAR(noRegion.g, 64, 8);
    EXPECT_NEAR(noRegion.b, 64, 8);
    // The cursor's frame on the edge of its cell, yellow.
    const Rgb frame = grab.at(at.left + 2 * at.cell + at.cell / 2, at.top + at.cell + 1);
    EXPECT_GT(frame.r, 200);
    EXPECT_GT(frame.g, 200);
    EXPECT_LT(frame.b, 60);
    // Outside the grid the window stays dark.
    EXPECT_TRUE(grab.at(256, at.top - 3).dark());
    EXPECT_TRUE(grab.at(256, at.top + 3 * at.cell + 3).dark());
    EXPECT_TRUE(grab.at(256, testWindowSize - 4).dark());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(EditorPicture, NothingWithTheDrawingSwitchedOff) {
    useTestWindow();
    beginPixelFrame();
    ConsoleCapture quiet;
    const std::unique_ptr<Maze> maze = smallMaze();
    drawingOff = true;
    drawEditorPicture(*maze, 2, 1, nullptr, "");
    drawingOff = false;
    const FrameGrab grab;
    for (int y = 0; y < testWindowSize; y += 16) EXPECT_FALSE(grab.rowLit(y)) << y;
}
