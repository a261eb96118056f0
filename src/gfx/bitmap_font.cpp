#include "gfx/bitmap_font.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/display_state.h"
#include "common/tuning.h"
#include "gfx/texture.h"

namespace {

constexpr int glyphCount = 256;
constexpr float gridStep = 1.0f / 16.0f;

int resolveCoordinate(int value, int windowSize, float extent, int farEdge) {
    switch (value) {
        case textCentred: return static_cast<int>((windowSize - extent) * 0.5f);
        case textFarEdge: return farEdge;
        case textOrigin: return 0;
        default: return value;
    }
}

}  // namespace

TextPosition resolveTextPosition(int x, int y, float width) {
    const float height = static_cast<float>(glyphHeight);
    return {resolveCoordinate(x, windowWidth, width, static_cast<int>(windowWidth - width)),
            resolveCoordinate(y, windowHeight, height, windowHeight - static_cast<int>(height))};
}

TBitmapFont::TBitmapFont(const char* imagePath)
    : glyphWidth(static_cast<int>(::glyphWidth)), glyphHeight(static_cast<int>(::glyphHeight)) {
    listBase = glGenLists(glyphCount);
    texture = getTexture(imagePath);
    // Cell (i mod 16, i div 16), rows counted down from the texture's top edge; each
    // list leaves the matrix one advance to the right for the next glyph.
    for (int i = 0; i < glyphCount; ++i) {
        const float s = static_cast<float>(i % 16) * gridStep;
        const float t = 1.0f - static_cast<float>(i / 16) * gridStep;
        glNewList(listBase + i, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(s, t);
        glVertex2i(0, 0);
        glTexCoord2f(s + gridStep, t);
        glVertex2i(1, 0);
        glTexCoord2f(s + gridStep, t - gridStep);
        glVertex2i(1, 1);
        glTexCoord2f(s, t - gridStep);
        glVertex2i(0, 1);
        glEnd();
        glTranslated(glyphAdvance / ::glyphWidth, 0.0, 0.0);
        glEndList();
    }
}

TBitmapFont::~TBitmapFont() { glDeleteLists(listBase, glyphCount); }

void TBitmapFont::begin() {
    inBegin = true;
    applyState();
}

void TBitmapFont::end() {
    inBegin = false;
    clearState();
}

float TBitmapFont::textWidth(const char* text) const {
    return static_cast<float>(std::strlen(text) * glyphAdvance);
}

float TBitmapFont::textHeight(const char*) const { return static_cast<float>(::glyphHeight); }

void TBitmapFont::print(int x, int y, int characterSet, const char* format, ...) {
    if (!format) return;
    char text[fontTextLimit + 1];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (written < 0) text[0] = '\0';

    const TextPosition at = resolveTextPosition(x, y, textWidth(text));
    // The caller's matrix mode and list base come back with the pop below.
    glPushAttrib(GL_TRANSFORM_BIT | GL_LIST_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
    glScalef(static_cast<float>(glyphWidth), static_cast<float>(glyphHeight), 1.0f);

    int length = 0;
    while (text[length] != '\0') {
        if (characterSet != 0) {
            text[length] = static_cast<char>(text[length] ^ 0x80);
            if (text[length] == '\0') break;
        }
        ++length;
    }

    if (!inBegin) applyState();
    glListBase(listBase);
    glCallLists(length, GL_UNSIGNED_BYTE, text);
    if (!inBegin) clearState();
    glPopMatrix();
    glPopAttrib();
}

void TBitmapFont::applyState() {
    if (stateOn) return;
    stateOn = true;
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // A missing or broken glyph image is reported at the first text drawn, not at
    // every text of every frame.
    if (texture != nullptr && texture->initialized) {
        texture->activate();
    } else if (!reportedMissingImage_) {
        reportedMissingImage_ = true;
        activateTexture(texture);
    }
}

void TBitmapFont::clearState() {
    if (!stateOn) return;
    stateOn = false;
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
