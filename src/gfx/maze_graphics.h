#pragma once
// The observer's view of a maze: walls, start, exits, floor coloured by region and the
// walker's avatar, seen from a fixed camera above the maze's side of larger z.
// The static geometry is compiled into display lists once, at construction (a GL
// context must be current then, in draw and in the destructor).
#include <GL/gl.h>

class Maze;
class Player;

class MazeGraphics {
public:
    MazeGraphics(Maze* maze, Player* player);  // neither is owned
    virtual ~MazeGraphics();
    MazeGraphics(const MazeGraphics&) = delete;
    MazeGraphics& operator=(const MazeGraphics&) = delete;

    // Leaves its look-at model-view, lighting and blending set: the cane's marker is
    // drawn right after in the same scene, in the colour left current. dt is not used.
    virtual void draw(double dt);

    GLuint getWallList() const { return wallList; }
    GLuint getStartList() const { return startList; }
    GLuint getExitList() const { return exitList; }
    GLuint getFloorList() const { return floorList; }
    GLuint getAvatarList() const { return avatarList; }

private:
    void buildWallList();
    void buildStartList();
    void buildExitList();
    void buildFloorList();
    void buildAvatarList();

    Maze* maze;
    Player* player;
    GLuint wallList = 0;
    GLuint startList = 0;
    GLuint exitList = 0;
    GLuint floorList = 0;
    GLuint avatarList = 0;
};
