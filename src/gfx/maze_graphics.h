#pragma once
// The observer's view of a maze: walls, start, exits, floor coloured by region and the
// walker's avatar, seen from a fixed camera above the maze's side of larger z.
// The static geometry is built once per maze into display lists (a GL context must be
// current at construction, in draw and in the destructor): the walls and the floor as
// merged faces from plain arrays, so a frame costs about the same in any maze; where a
// cell would be smaller than a pixel, the grid is drawn from two images of one texel a
// cell instead (built the first time they are needed).
#include <GL/gl.h>

#include <cstdint>
#include <memory>

class Maze;
class Player;
class TTexture;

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
    GLuint getGridList() const { return gridList; }
    // True when the last frame drew the grid from its images.
    bool drewGridImage() const { return drewGridImage_; }

protected:
    // The walls and the floor, after the avatar, start and exits, in the scene set up.
    virtual void drawWallsAndFloor();

private:
    void buildWallList();
    void buildStartList();
    void buildExitList();
    void buildFloorList();
    void buildAvatarList();
    void buildGridImages();
    // Builds what the viewport's size asks for, if not built yet; true for the images.
    bool prepareFor(int viewportHeight);

    Maze* maze;
    Player* player;
    GLuint wallList = 0;
    GLuint startList = 0;
    GLuint exitList = 0;
    GLuint floorList = 0;
    GLuint avatarList = 0;
    GLuint gridList = 0;
    std::unique_ptr<TTexture> floorImage;
    std::unique_ptr<TTexture> wallImage;
    uint8_t markerColour[4] = {255, 255, 255, 255};
    bool drewGridImage_ = false;
};
