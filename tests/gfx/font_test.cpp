// The bitmap font drawn into a real GL window and read back pixel by pixel.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "common/console.h"
#include "gfx/bitmap_font.h"
#include "gfx/texture.h"
#include "menu/gl_test_window.h"
#include "support/mounted_folder.h"
#include "menu/tga_builder.h"
#include "support/paths.h"

using namespace testsupport;

namespace {

// Glyph colours of the test font: A red, B blue, C white, glyph 193 (A of the
// second set) green, glyph 194 (B of the second set) white; every other glyph
// transparent.
Rgba glyphColour(int glyph) {
    switch (glyph) {
        case 'A': return {255, 0, 0, 255};
        case 'B': return {0, 0, 255, 255};
        case 'C': return {255, 255, 255, 255};
        case 'A' + 128: return {0, 255, 0, 255};
        case 'B' + 128: return {255, 255, 255, 255};
        default: return {0, 0, 0, 0};
    }
}

bool isRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool isBlue(Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; }
bool isGreen(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }
bool isWhite(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        useTestWindow();
        clearTextureCache();
        base_.dir().write("font.tga", fontImage(glyphColour));
        font_ = new TBitmapFont("font.tga");
        beginPixelFrame();
        glColor4f(1, 1, 1, 1);
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        delete font_;
        clearTextureCache();
    }

    MountedFolder base_;
    TBitmapFont* font_ = nullptr;
};

TEST_F(FontTest, GlyphsAreTwelveBySixteenAndAdvanceTenPixels) {
    ASSERT_NE(font_->texture, nullptr);
    ASSERT_TRUE(font_->texture->initialized);
    font_->print(0, 0, 0, "%c%c", 'A', 'B');
    FrameGrab frame;
    for (int x = 1; x <= 8; ++x) EXPECT_TRUE(isRed(frame.at(x, 8))) << "x " << x;
    // The second glyph starts at 10 and is drawn over the last two columns of the first.
    for (int x = 11; x <= 20; ++x) EXPECT_TRUE(isBlue(frame.at(x, 8))) << "x " << x;
    for (int x = 23; x <= 40; ++x) EXPECT_TRUE(frame.at(x, 8).dark()) << "x " << x;
    for (int y = 1; y <= 14; ++y) EXPECT_TRUE(isRed(frame.at(4, y))) << "y " << y;
    for (int y = 17; y <= 30; ++y) EXPECT_TRUE(frame.at(4, y).dark()) << "y " << y;
}

TEST_F(FontTest, SecondCharacterSetUsesTheUpperGlyphsAndStopsAtAZeroByte) {
    font_->print(100, 100, 1, "A\x80" "B");
    FrameGrab frame;
    EXPECT_TRUE(isGreen(frame.at(105, 108)));
    // "\x80" becomes 0 and ends the text: the B behind it is not drawn either.
    for (int x = 113; x <= 140; ++x) EXPECT_TRUE(frame.at(x, 108).dark()) << "x " << x;
}

TEST_F(FontTest, CoordinateCodesResolveAgainstTheWindow) {
    // 9 characters are 90 pixels wide in a 512 x 512 window.
    struct Case {
        int x, y, wantX, wantY;
    } cases[] = {
        {textCentred, textCentred, 211, 248},
        {textFarEdge, textFarEdge, 422, 496},
        {textOrigin, textOrigin, 0, 0},
        {37, 5, 37, 5},
        {-4, 600, -4, 600},
    };
    for (const Case& c : cases) {
        const TextPosition at = resolveTextPosition(c.x, c.y, font_->textWidth("123456789"));
        EXPECT_EQ(at.x, c.wantX) << c.x;
        EXPECT_EQ(at.y, c.wantY) << c.y;
    }
    EXPECT_EQ(font_->textWidth("123456789"), 90.0f);
    EXPECT_EQ(font_->textHeight(""), 16.0f);
    EXPECT_EQ(font_->textHeight("a long line"), 16.0f);
}

TEST_F(FontTest, CentredAndBottomRightTextLandWhereTheCodesSay) {
    font_->print(textCentred, textCentred, 0, "%s", "CCCCCCCCC");
    font_->print(textFarEdge, textFarEdge, 0, "%s", "C");
    FrameGrab frame;
    // Centred block: x 211..302, y 248..263.
    EXPECT_TRUE(frame.spanAt(256, 211, 302, isWhite));
    EXPECT_TRUE(frame.at(256, 245).dark());
    EXPECT_TRUE(isWhite(frame.at(256, 250)));
    EXPECT_TRUE(isWhite(frame.at(256, 261)));
    EXPECT_TRUE(frame.at(256, 266).dark());
    // Bottom right: x 502..513 (cut by the window), y 496..511.
    EXPECT_TRUE(frame.at(498, 504).dark());
    EXPECT_TRUE(isWhite(frame.at(506, 504)));
    EXPECT_TRUE(isWhite(frame.at(506, 509)));
    EXPECT_TRUE(frame.at(506, 492).dark());
}

TEST_F(FontTest, FormattedTextIsCutAt1023Characters) {
    // Right-aligned by the width of what is drawn: the last glyph drawn is the 1023rd,
    // a C; the A's behind it must neither be drawn nor be counted.
    const std::string text = std::string(1023, 'C') + std::string(40, 'A');
    font_->print(textFarEdge, 100, 0, "%s", text.c_str());
    FrameGrab frame;
    EXPECT_TRUE(isWhite(frame.at(506, 108)));
    EXPECT_TRUE(isWhite(frame.at(300, 108)));
}

TEST_F(FontTest, PercentSignsInArgumentsAreDrawnNotInterpreted) {
    font_->print(0, 0, 0, "%s", "%d%s");
    // Four glyphs, none of them in the test font: nothing lit, and no crash.
    FrameGrab frame;
    EXPECT_TRUE(frame.at(5, 8).dark());
    font_->print(0, 0, 0, "%s%%", "A");
    FrameGrab after;
    EXPECT_TRUE(isRed(after.at(5, 8)));
}

TEST_F(FontTest, PrintAppliesTheTextStateOnlyOutsideBeginEnd) {
    font_->print(0, 0, 0, "A");
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(font_->stateOn);

    font_->begin();
    EXPECT_TRUE(font_->inBegin);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    font_->print(0, 20, 0, "B");
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(font_->stateOn);
    font_->end();
    EXPECT_FALSE(font_->inBegin);
    EXPECT_FALSE(font_->stateOn);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    FrameGrab frame;
    EXPECT_TRUE(isRed(frame.at(5, 8)));
    EXPECT_TRUE(isBlue(frame.at(5, 28)));
}

TEST_F(FontTest, PrintLeavesTheModelViewMatrixAsItFoundIt) {
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    glTranslatef(3, 4, 0);
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    font_->print(0, 0, 0, "%s", "");
    font_->print(0, 0, 0, "%s", "ABAB");
    font_->print(0, 0, 0, nullptr);
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
}

TEST_F(FontTest, PrintLeavesTheListBaseAndMatrixModeAsItFoundThem) {
    // Other code calling lists by offset, or working on another matrix, must not be
    // thrown off by a line of text drawn in between.
    glListBase(7);
    glMatrixMode(GL_PROJECTION);
    font_->print(0, 0, 0, "%s", "AB");
    GLint listBase = -1;
    GLint matrixMode = 0;
    glGetIntegerv(GL_LIST_BASE, &listBase);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(listBase, 7);
    EXPECT_EQ(matrixMode, GL_PROJECTION);
    glMatrixMode(GL_MODELVIEW);
    glListBase(0);
    FrameGrab frame;
    EXPECT_TRUE(isRed(frame.at(5, 8)));
    EXPECT_TRUE(isBlue(frame.at(15, 8)));
}

TEST(FontLifetime, DeletesItsListsAndReportsAMissingImage) {
    useTestWindow();
    clearTextureCache();
    MountedFolder empty;
    ConsoleCapture out;
    TBitmapFont* font = new TBitmapFont("qfont.tga");
    EXPECT_EQ(font->texture, nullptr);
    const unsigned int base = font->listBase;
    EXPECT_TRUE(glIsList(base));
    EXPECT_TRUE(glIsList(base + 255));
    font->print(0, 0, 0, "A");
    delete font;
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + 255));
    EXPECT_EQ(out.text(), "Error: Could not open image file qfont.tga\n"
                          "ERROR: TTexture::activate called on an uninitialized object!\n");
    clearTextureCache();
}

// A menu draws its lines every frame: a missing, cut or malformed glyph image gives
// its load message and the activation message once, however many texts are drawn.
TEST(FontLifetime, ReportsABrokenImageOnceOverManyFrames) {
    useTestWindow();
    struct Case {
        const char* name;
        std::string image;  // empty: no file at all
        const char* loadMessage;
    };
    std::string cut = fontImage(glyphColour);
    cut.resize(cut.size() - 1);
    const Case cases[] = {
        {"missing", "", "Error: Could not open image file qfont.tga\n"},
        {"cut short", cut, "Error: Unable to load unsupported or invalid TGA image qfont.tga\n"},
        {"not an image", "just some text, not a TGA", "Error: Unable to load unsupported or invalid TGA image qfont.tga\n"},
    };
    for (const Case& c : cases) {
        clearTextureCache();
        MountedFolder base;
        if (!c.image.empty()) base.dir().write("qfont.tga", c.image);
        ConsoleCapture out;
        {
            TBitmapFont font("qfont.tga");
            for (int frame = 0; frame < 120; ++frame) {
                font.print(0, 0, 0, "Load Maze");
                font.begin();
                font.print(0, 20, 0, "Quit");
                font.end();
            }
        }
        EXPECT_EQ(out.text(), std::string(c.loadMessage) +
                                  "ERROR: TTexture::activate called on an uninitialized object!\n")
            << c.name;
    }
    clearTextureCache();
}

}  // namespace
