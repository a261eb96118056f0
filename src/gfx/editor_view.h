#pragma once
// The editor's picture for a sighted helper: the maze from above as a flat grid filling
// the window, each open cell in its region's colour (dark grey without one), walls
// white, the start and exits marked in their view colours, a small square where a sound
// is placed, and the cursor framed in yellow; under the grid one line of text (what is
// being typed, or the entry of a list). Drawn under the y-down pixel projection.
#include <string>

class Maze;
class TBitmapFont;

struct EditorPictureLayout {
    int cell = 1;  // pixels a side
    int left = 0;  // the grid's top-left corner in window pixels
    int top = 0;
};

// Room kept under the grid for the line of text.
constexpr int editorTextLinePixels = 32;

// Where the grid of a maze goes in a window of the given size.
EditorPictureLayout editorPictureLayout(int columns, int rows, int width, int height);

// Draws the picture into the current window (windowWidth by windowHeight); `font` may be
// null (no line). Nothing when the drawing switch is off.
void drawEditorPicture(const Maze& maze, int cursorColumn, int cursorRow, TBitmapFont* font, const std::string& line);
