#pragma once
// The drawing rectangle of the window and the two projections the game uses: pixel
// space for the menu text (origin top-left, y downward) and a perspective for the maze.

class Viewport {
public:
    void setOrigin(int x, int y);
    void setSize(int width, int height);
    // Pixel projection over windowWidth by windowHeight; model-view identity, no depth test.
    void setOrtho2D();
    // fieldOfView perspective; model-view identity, depth test on. A height of 0 is
    // stored as 1 (the GL viewport of this call still gets 0).
    void setPerspective(float nearPlane, float farPlane);

    int getX() const { return x; }
    int getY() const { return y; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
