// The real window under Xvfb: frames of a game on a small room read back from the back
// buffer, and the colours found where the view puts walls, start, exit and floor.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/game.h"
#include "app/game_state.h"
#include "common/console.h"
#include "cube_view.h"
#include "input/key_table.h"
#include "common/tuning.h"
#include "gfx/maze_graphics.h"
#include "gfx/viewport.h"
#include "maze/maze.h"
#include "player/player.h"
#include "player/probe_marker.h"
#include "shell_doubles.h"
#include "support/paths.h"

namespace {

constexpr int kSize = 512;

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Hue in degrees 0-360, or -1 for a grey (no channel stands out).
double hue(const Rgb& c) {
    int hi = std::max({c.r, c.g, c.b});
    int lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 8) return -1;
    double d = hi - lo;
    double h;
    if (hi == c.r) h = 60 * std::fmod((c.g - c.b) / d + 6, 6.0);
    else if (hi == c.g) h = 60 * ((c.b - c.r) / d + 2);
    else h = 60 * ((c.r - c.g) / d + 4);
    return h;
}

double hueDistance(double a, double b) {
    double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// Window pixel of a scene point, with a camera built here from the view's stated
// geometry (60-degree perspective, near 0.1, far 2W; eye (0.5W, 0.9W, 1.2W) looking
// at (0.5W, 0, 0.5H)), independent of the code under test.
struct Camera {
    GLdouble model[16], projection[16];
    GLint viewport[4] = {0, 0, kSize, kSize};

    Camera(int w, int h) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(60, 1.0, 0.1, 2.0 * w);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        gluLookAt(0.5 * w, 0.9 * w, 1.2 * w, 0.5 * w, 0, 0.5 * h, 0, 1, 0);
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glPopMatrix();
    }

    void pixelOf(double x, double y, double z, int& px, int& py) const {
        GLdouble wx, wy, wz;
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        px = static_cast<int>(std::lround(wx));
        py = static_cast<int>(std::lround(wy));
    }
};

class MazeViewTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        window.beforeSwap = [this] {
            pixels.assign(kSize * kSize * 3, 0);
            glReadBuffer(GL_BACK);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        };
    }

    // Pixel with GL's origin (bottom-left), as gluProject gives it.
    Rgb at(int x, int y) const {
        const uint8_t* p = &pixels[(y * kSize + x) * 3];
        return {p[0], p[1], p[2]};
    }

    Rgb atScene(const Camera& camera, double x, double y, double z) const {
        int px, py;
        camera.pixelOf(x, y, z, px, py);
        EXPECT_TRUE(px >= 0 && px < kSize && py >= 0 && py < kSize) << px << "," << py;
        return at(std::clamp(px, 0, kSize - 1), std::clamp(py, 0, kSize - 1));
    }

    bool allBackground() const {
        return std::all_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v == 0; });
    }

    std::vector<uint8_t> pixels;
};

// How far two pictures are apart: the mean difference over all channels, and the share
// of pixels with some channel more than `far` apart.
struct PictureDifference {
    double mean = 0;
    double farShare = 0;
};

PictureDifference compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int far) {
    PictureDifference d;
    size_t farPixels = 0;
    for (size_t p = 0; p + 2 < a.size(); p += 3) {
        int most = 0;
        for (int k = 0; k < 3; ++k) {
            int diff = std::abs(int(a[p + k]) - int(b[p + k]));
            d.mean += diff;
            most = std::max(most, diff);
        }
        farPixels += most > far;
    }
    d.mean /= a.size();
    d.farShare = double(farPixels) / (a.size() / 3);
    return d;
}

}  // namespace

TEST_F(MazeViewTest, ColoursStandWhereTheViewPutsThem) {
    useMazes({"view.maze"});
    startGame("view.maze");
    ASSERT_EQ(gameState().gameMaze->getWidth(), 6);
    gameState().gameMode = gmPlaying;
    frameAfter(16);
    ASSERT_FALSE(pixels.empty());
    Camera camera(6, 5);

    struct Spot { const char* what; double x, y, z; double hue; };
    // Top faces of the blocks (y 0.5) and floor tile centres (y -0.5).
    const Spot spots[] = {
        {"start block (1, 3), clear of the avatar", 1.85, 0.5, 3.85, 120},
        {"exit block (4, 3)", 4.5, 0.5, 3.5, 0},
        {"floor of region Pink (2, 1)", 2.5, -0.5, 1.5, 300},
        {"floor of region Gold (3, 2)", 3.5, -0.5, 2.5, 60},
    };
    for (const Spot& s : spots) {
        Rgb c = atScene(camera, s.x, s.y, s.z);
        EXPECT_LT(hueDistance(hue(c), s.hue), 20) << s.what << " " << c;
    }

    // Walls are white, lit: a bright grey.
    for (auto [x, z] : {std::pair{0.5, 2.5}, std::pair{5.5, 1.5}, std::pair{3.5, 0.5}}) {
        Rgb c = atScene(camera, x, 0.5, z);
        EXPECT_EQ(hue(c), -1) << "wall at " << x << "," << z << " " << c;
        EXPECT_GT(c.r, 100) << c;
    }

    // A tile without region is the pale (0.9, 0.9, 1.0): blue just above red and green.
    Rgb pale = atScene(camera, 2.5, -0.5, 2.5);
    EXPECT_GT(pale.r, 20) << pale;
    EXPECT_LE(std::abs(pale.r - pale.g), 2) << pale;
    EXPECT_GT(pale.b, pale.r) << pale;
    EXPECT_LT(pale.b - pale.r, pale.r / 4 + 3) << pale;

    // Translucent blocks are blended over the cleared background: darker than opaque.
    Rgb exitTop = atScene(camera, 4.5, 0.5, 3.5);
    EXPECT_LT(exitTop.r, 200) << exitTop;

    // The blue avatar stands at the start, inside the translucent green block: its
    // head shows through as blue added to the block's green.
    Rgb head = atScene(camera, 1.5, walkerHeight, 3.5);
    Rgb block = atScene(camera, 1.85, 0.5, 3.85);
    EXPECT_GT(head.b, block.b + 40) << head << " over " << block;
    EXPECT_LT(head.r, 20) << head;

    // Outside the maze nothing but the background.
    EXPECT_EQ(at(2, kSize - 3).r + at(2, kSize - 3).g + at(2, kSize - 3).b, 0);
}

TEST_F(MazeViewTest, BShowsOnlyTheBackgroundAndBAgainRestoresThePicture) {
    useMazes({"view.maze"});
    startGame("view.maze");
    gameState().gameMode = gmPlaying;
    frameAfter(16);
    EXPECT_FALSE(allBackground());

    keyPressed(keyDrawing);
    frameAfter(16);
    EXPECT_TRUE(drawingOff);
    EXPECT_TRUE(allBackground());
    frameAfter(16);
    EXPECT_TRUE(allBackground());

    keyPressed(keyDrawing);
    frameAfter(16);
    EXPECT_FALSE(allBackground());
}

TEST_F(MazeViewTest, PauseShowsOnlyTheBackground) {
    useMazes({"exit.maze"});
    startGame("exit.maze");
    gameState().gameMode = gmPlaying;
    frameAfter(16);
    EXPECT_FALSE(allBackground());
    keyPressed(keyRight);
    frameAfter(600);  // reaches the exit: the game ends in this frame
    ASSERT_EQ(gameState().gameMode, gmPause);
    keyReleased(keyRight);
    frameAfter(500);
    EXPECT_TRUE(allBackground());
}

TEST_F(MazeViewTest, DrawLeavesTheSceneSetForTheSweepMarker) {
    useMazes({"view.maze"});
    startGame("view.maze");
    gameState().viewport->setPerspective(static_cast<float>(nearPlane), 12.0f);
    gameState().gameView->draw(0.016);
    Camera camera(6, 5);
    GLdouble model[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(model[i], camera.model[i], 1e-5) << i;
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// The cane's marker, drawn by the sweep through the drawer the window installed: a play
// frame with it differs from one without it only around the probe's point, and the
// model-view after the frame is still the view's own.
TEST_F(MazeViewTest, PlayFrameDrawsTheCaneMarkerAtTheProbe) {
    useMazes({"view.maze"});
    startGame("view.maze");
    gameState().gameMode = gmPlaying;
    const FloorPoint probe{2.5, 1.5};  // pink floor, clear of the avatar
    gameState().walker.sweepProbe = probe;
    frameAfter(16);
    const std::vector<uint8_t> withMarker = pixels;
    const Camera camera(6, 5);
    GLdouble model[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(model[i], camera.model[i], 1e-5) << i;

    const ProbeMarkerDrawer installed = setProbeMarkerDrawer(nullptr);
    ASSERT_NE(installed, nullptr);
    frameAfter(16);
    setProbeMarkerDrawer(installed);
    ASSERT_EQ(gameState().walker.sweepProbe.x, probe.x) << "a standing walker probes nothing";

    int cx, cy;
    camera.pixelOf(probe.x, 0.5, probe.z, cx, cy);
    // The cube's edge of half a cell spans about 30 pixels here; its shadowless faces
    // stay within 45 pixels of its centre.
    int differing = 0, outside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const size_t i = (static_cast<size_t>(y) * kSize + x) * 3;
            if (std::equal(&pixels[i], &pixels[i] + 3, &withMarker[i])) continue;
            ++differing;
            if (std::hypot(x - cx, y - cy) > 45) ++outside;
        }
    }
    EXPECT_GT(differing, 200);
    EXPECT_EQ(outside, 0);
    const size_t centre = (static_cast<size_t>(cy) * kSize + cx) * 3;
    EXPECT_FALSE(std::equal(&pixels[centre], &pixels[centre] + 3, &withMarker[centre]));
}

TEST_F(MazeViewTest, ListsAreBuiltOnceAndDeletedWithTheView) {
    useMazes({"view.maze"});
    startGame("view.maze");
    const GLuint lists[] = {gameState().gameView->getWallList(), gameState().gameView->getStartList(), gameState().gameView->getExitList(),
                            gameState().gameView->getFloorList(), gameState().gameView->getAvatarList()};
    for (GLuint list : lists) EXPECT_TRUE(glIsList(list)) << list;
    gameState().gameMode = gmPlaying;
    frameAfter(16);
    frameAfter(16);
    EXPECT_EQ(gameState().gameView->getWallList(), lists[0]);
    EXPECT_EQ(gameState().gameView->getAvatarList(), lists[4]);
    gameState().gameView.reset();
    for (GLuint list : lists) EXPECT_FALSE(glIsList(list)) << list;
}

TEST_F(MazeViewTest, OrthoPutsPixelZeroAtTheTopLeft) {
    // A point at pixel (0, 0) lands on the top-left corner, one at the window size on
    // the bottom-right.
    window.beforeSwap = nullptr;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gameState().viewport->setOrtho2D();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(4, 0);
    glVertex2f(4, 4);
    glVertex2f(0, 4);
    glEnd();
    glColor3f(0, 1, 0);
    glBegin(GL_QUADS);
    glVertex2f(kSize - 4, kSize - 4);
    glVertex2f(kSize, kSize - 4);
    glVertex2f(kSize, kSize);
    glVertex2f(kSize - 4, kSize);
    glEnd();
    uint8_t topLeft[3], bottomRight[3];
    glReadBuffer(GL_BACK);
    glReadPixels(1, kSize - 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, topLeft);
    glReadPixels(kSize - 2, 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, bottomRight);
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[1], 0);
    EXPECT_EQ(bottomRight[0], 0);
    EXPECT_EQ(bottomRight[1], 255);
}

TEST_F(MazeViewTest, ZeroHeightStoresOneForTheAspect) {
    Viewport v;
    v.setOrigin(0, 0);
    v.setSize(300, 0);
    v.setPerspective(0.1f, 20.0f);
    EXPECT_EQ(v.getHeight(), 1);
    GLint glViewport[4];
    glGetIntegerv(GL_VIEWPORT, glViewport);
    EXPECT_EQ(glViewport[3], 0);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // f / aspect in the first column: aspect 300 / 1.
    double f = 1 / std::tan(30 * M_PI / 180);
    EXPECT_NEAR(projection[0], f / 300.0, 1e-9);
    EXPECT_NEAR(projection[5], f, 1e-6);
}

TEST_F(MazeViewTest, PlayFrameProjectsFromNearPlaneToTwiceTheWidth) {
    // view.maze is 6 wide and 5 high: the far plane is 12, whatever the height.
    useMazes({"view.maze"});
    startGame("view.maze");
    gameState().gameMode = gmPlaying;
    frameAfter(16);
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    EXPECT_NEAR(m[14] / (m[10] + 1), 12.0, 1e-3);                      // far
    EXPECT_NEAR(m[14] / (m[10] - 1), static_cast<float>(nearPlane), 1e-6);  // near
    EXPECT_NEAR(m[5], 1 / std::tan(30 * M_PI / 180), 1e-6);           // 60 degrees
}

// The mean colour of each 16 by 16 block of pixels: what an observer makes out of a
// picture whose cells are smaller than its pixels.
std::vector<double> blockMeans(const std::vector<uint8_t>& pixels) {
    const int block = 16, blocks = kSize / block;
    std::vector<double> means(blocks * blocks * 3, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            for (int k = 0; k < 3; ++k)
                means[((y / block) * blocks + x / block) * 3 + k] += pixels[(y * kSize + x) * 3 + k] / double(block * block);
    return means;
}

// Shipped mazes and the small room, drawn from merged faces: the same picture as one
// cube a wall, within the light's interpolation over larger faces.
TEST_F(MazeViewTest, MergedGeometryShowsTodaysPicture) {
    for (const char* name : {"view.maze", "3_Garden_house.maze", "6_Great_labyrinth.maze"}) {
        SCOPED_TRACE(name);
        useMazes({});
        const std::string source = std::string(name) == "view.maze"
                                       ? appFixture(name)
                                       : testsupport::sourceDir() + "/base/mazes/" + name;
        std::filesystem::copy_file(source, std::string("base/mazes/") + name);
        std::vector<uint8_t> merged, cubes;
        {
            ConsoleCapture quiet;
            startGame(name);
            gameState().gameMode = gmPlaying;
            frameAfter(16);
            EXPECT_FALSE(gameState().gameView->drewGridImage());
            merged = pixels;
            gameState().gameView.reset();
            gameState().gameView =
                std::make_unique<CubeMazeView>(gameState().gameMaze.get(), gameState().gamePlayer.get());
            frameAfter(16);
            cubes = pixels;
        }
        ASSERT_EQ(merged.size(), cubes.size());
        const PictureDifference d = compare(merged, cubes, 24);
        EXPECT_LT(d.mean, 2.0);
        EXPECT_LT(d.farShare, 0.002);
        std::printf("%s: mean difference %.3f, %.4f of the pixels more than 24 apart\n", name, d.mean, d.farShare);
        TearDown();
        SetUp();
    }
}

// A generated maze whose cells come out under two pixels is drawn from the grid's
// images; seen in blocks of 16 by 16 pixels its regions show the colours the cubes'
// floor showed.
TEST_F(MazeViewTest, TinyCellsAreDrawnFromTheGridImageAndLookAsBefore) {
    useMazes({});
    const std::string command = testsupport::buildDir() + "/veldo-generate 301 301 3 base/mazes/large.maze";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<uint8_t> image, cubes;
    {
        ConsoleCapture quiet;
        startGame("large.maze");
        gameState().gameMode = gmPlaying;
        frameAfter(16);
        EXPECT_TRUE(gameState().gameView->drewGridImage());
        EXPECT_NE(gameState().gameView->getGridList(), 0u);
        EXPECT_EQ(gameState().gameView->getWallList(), 0u) << "no merged faces built for it";
        image = pixels;
        gameState().gameView.reset();
        gameState().gameView =
            std::make_unique<CubeMazeView>(gameState().gameMaze.get(), gameState().gamePlayer.get());
        frameAfter(16);
        cubes = pixels;
    }
    // Each region keeps its colour: where the cubes' blocks show a hue, the image's
    // show the same one. (The floor's light is not compared: the cubes' floor took
    // whatever normal GL had left current, which changes with the size of the lists.)
    const std::vector<double> a = blockMeans(image), b = blockMeans(cubes);
    int coloured = 0, sameHue = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        const Rgb was{int(b[i]), int(b[i + 1]), int(b[i + 2])}, is{int(a[i]), int(a[i + 1]), int(a[i + 2])};
        if (hue(was) < 0 || std::max({was.r, was.g, was.b}) - std::min({was.r, was.g, was.b}) < 16) continue;
        ++coloured;
        if (hue(is) >= 0 && hueDistance(hue(is), hue(was)) < 30) ++sameHue;
    }
    std::printf("%d coloured blocks, %d of the same hue\n", coloured, sameHue);
    EXPECT_GT(coloured, 100);
    EXPECT_GT(sameHue, coloured * 9 / 10);
    // And it is not the background: the maze fills the middle of the window.
    const double* middle = &a[((kSize / 32) * (kSize / 16) + kSize / 32) * 3];
    EXPECT_GT(middle[0] + middle[1] + middle[2], 300);
}
