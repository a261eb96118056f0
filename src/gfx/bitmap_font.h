#pragma once
// Text drawn from one texture of 256 glyphs in a 16 x 16 grid, one display list per
// character code. Positions are window pixels under the y-down 2D projection.
// Used on the window thread only, with its GL context current.

class TTexture;

// Coordinate codes accepted by TBitmapFont::print for x and y.
constexpr int textCentred = -1;
constexpr int textFarEdge = -2;  // right-aligned (x) or on the bottom line (y)
constexpr int textOrigin = -3;   // 0

// Longest text print draws; longer formatted text is cut.
constexpr int fontTextLimit = 1023;

struct TextPosition {
    int x;
    int y;
};

// The pixel position of a text `width` pixels wide for the codes above, against the
// window size in windowWidth and windowHeight; other values are kept as they are.
TextPosition resolveTextPosition(int x, int y, float width);

class TBitmapFont {
public:
    // The glyph image comes from the texture cache; a missing image leaves text
    // untextured (and reported once, the first time the text state is applied).
    explicit TBitmapFont(const char* imagePath);
    virtual ~TBitmapFont();
    TBitmapFont(const TBitmapFont&) = delete;
    TBitmapFont& operator=(const TBitmapFont&) = delete;

    // Around a batch of print calls: the text state stays applied in between.
    void begin();
    void end();
    float textWidth(const char* text) const;   // characters x glyphAdvance pixels
    float textHeight(const char* text) const;  // glyphHeight pixels for any text
    // printf-style text with its top-left corner at (x, y); characterSet 1 draws
    // codes 0-127 with glyphs 128-255 (and back); a byte that becomes 0 ends the text.
    void print(int x, int y, int characterSet, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

    unsigned int listBase = 0;
    TTexture* texture = nullptr;  // borrowed from the texture cache
    bool stateOn = false;
    bool inBegin = false;
    int glyphWidth = 0;
    int glyphHeight = 0;

private:
    void applyState();
    void clearState();

    bool reportedMissingImage_ = false;
};
