#pragma once
// The maze view as it used to draw: one solid cube a wall and one floor tile a cell,
// compiled into two lists and called after the avatar, start and exit. The reference
// for pictures and frame rates of the merged view.
#include <GL/gl.h>

#include "gfx/maze_graphics.h"

class CubeMazeView : public MazeGraphics {
public:
    CubeMazeView(Maze* maze, Player* player);
    ~CubeMazeView() override;

protected:
    void drawWallsAndFloor() override;

private:
    GLuint cubeWalls = 0;
    GLuint cellFloor = 0;
};
