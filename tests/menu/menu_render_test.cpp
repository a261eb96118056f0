// The menu as drawn: read back from a real GL window with a test font whose
// printable glyphs are solid white blocks.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <utility>

#include "common/tuning.h"
#include "gfx/bitmap_font.h"
#include "gfx/texture.h"
#include "menu/gl_test_window.h"
#include "menu/main_menu.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "menu/menu_test_support.h"
#include "support/mounted_folder.h"
#include "menu/tga_builder.h"

using namespace testsupport;

namespace {

Rgba solidPrintable(int glyph) {
    if (glyph > ' ' && glyph < 127) return {255, 255, 255, 255};
    return {0, 0, 0, 0};
}

bool isHighlight(Rgb c) {
    return c.r > 230 && c.g > 80 && c.g < 125 && c.b > 80 && c.b < 125;
}
bool isWhite(Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }

class MenuRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        useTestWindow();
        clearTextureCache();
        dropMazeList();
        base_.dir().write("qfont.tga", fontImage(solidPrintable));
        font_ = new TBitmapFont("qfont.tga");
        beginPixelFrame();
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        delete font_;
        clearTextureCache();
        dropMazeList();
    }

    MenuState state_;
    MountedFolder base_;
    TBitmapFont* font_ = nullptr;
};

TEST_F(MenuRenderTest, StartScreenShowsHelpDotsAndEntriesCentred) {
    MenuSystem menu(font_, menuArrows());
    buildTestMainMenu(menu);  // no mazes: the root lists seven entries
    menu.render(nullptr, 1.0f / 60);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    FrameGrab frame;

    // Nine lines, 24 pixels apart, each 16 high, the block centred vertically.
    for (int top : {148, 172, 196, 220, 244, 268, 292, 316, 340}) {
        SCOPED_TRACE(top);
        for (int y = top + 1; y <= top + 14; ++y) EXPECT_TRUE(frame.rowLit(y)) << y;
        for (int y = top + 17; y <= top + 22; ++y) EXPECT_FALSE(frame.rowLit(y)) << y;
    }
    for (int y = 0; y <= 146; y += 2) ASSERT_FALSE(frame.rowLit(y)) << y;
    for (int y = 357; y < 512; y += 2) ASSERT_FALSE(frame.rowLit(y)) << y;

    // Widths are characters x 10 plus the 2 pixels the last glyph reaches beyond.
    EXPECT_TRUE(frame.spanAt(180, 241, 272, isWhite));       // "..."
    EXPECT_TRUE(frame.spanAt(204, 211, 302, isHighlight));   // "Load Maze", highlighted
    EXPECT_TRUE(frame.spanAt(228, 191, 322, isWhite));       // "Learn to Play"
    EXPECT_TRUE(frame.spanAt(252, 201, 312, isWhite));       // "Random Maze"
    EXPECT_TRUE(frame.spanAt(276, 201, 312, isWhite));       // "Make a Maze"
    EXPECT_TRUE(frame.spanAt(300, 221, 292, isWhite));       // "Records"
    EXPECT_TRUE(frame.spanAt(324, 216, 297, isWhite));       // "Settings"
    EXPECT_TRUE(frame.spanAt(348, 196, 317, isWhite));       // "Quit Korvath"
    // The help text (52 characters) is wider than the window and starts left of it.
    EXPECT_TRUE(isWhite(frame.at(1, 156)));
    EXPECT_TRUE(isWhite(frame.at(510, 156)));
}

TEST_F(MenuRenderTest, HighlightFollowsTheSelection) {
    MenuSystem menu(font_, menuArrows());
    buildTestMainMenu(menu);
    frameWithKeys(menu, {keyDown});
    beginPixelFrame();
    menu.render(nullptr, 1.0f / 60);
    FrameGrab frame;
    EXPECT_TRUE(frame.spanAt(204, 211, 302, isWhite));       // "Load Maze"
    EXPECT_TRUE(frame.spanAt(228, 191, 322, isHighlight));   // "Learn to Play", highlighted
}

TEST_F(MenuRenderTest, PercentSignsAreShownAsTheyAre) {
    auto root = std::make_unique<jMenuItem>("Root", "%s%s%s%s");
    root->addChild("50%", nullptr, 0, "");
    MenuSystem menu(font_, menuArrows());
    menu.setRoot(std::move(root));
    menu.render(nullptr, 1.0f / 60);
    FrameGrab frame;
    // One entry: lines at 220, 244, 268. The help text is 8 glyphs, "50%" 3.
    EXPECT_TRUE(frame.spanAt(228, 216, 297, isWhite));
    EXPECT_TRUE(frame.spanAt(276, 241, 272, isHighlight));
}

TEST_F(MenuRenderTest, FirstLineRoundsTowardMinusInfinity) {
    // 21 entries in a window recorded as 511 high: (511 - 23 * 24) / 2 = -20.5 gives
    // -21, so the last line starts at row 507 (at 508 with rounding toward zero).
    auto root = std::make_unique<jMenuItem>("Root", "");
    for (int i = 0; i < 21; ++i) root->addChild("XXXX", nullptr, 0, "");
    MenuSystem menu(font_, menuArrows());
    menu.setRoot(std::move(root));
    windowHeight = 511;
    menu.render(nullptr, 1.0f / 60);
    windowHeight = testWindowSize;
    FrameGrab frame;
    EXPECT_TRUE(frame.rowLit(507));
    EXPECT_TRUE(frame.rowLit(510));
    EXPECT_FALSE(frame.rowLit(505));
}

TEST_F(MenuRenderTest, NothingIsDrawnWithDrawingOffOrBeforeSetRoot) {
    MenuSystem unset(font_, menuArrows());
    unset.render(nullptr, 1.0f / 60);
    MenuSystem menu(font_, menuArrows());
    buildTestMainMenu(menu);
    drawingOff = true;
    menu.render(nullptr, 1.0f / 60);
    FrameGrab frame;
    for (int y = 200; y < 300; ++y) ASSERT_FALSE(frame.rowLit(y)) << y;
}

}  // namespace
