#pragma once
// Builds TGA files byte by byte for the texture, font and menu tests.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct TgaFile {
    int idLength = 0;
    int colourMapType = 0;
    int imageType = 2;
    int colourMapLength = 0;
    int colourMapEntryBits = 0;
    int width = 1;   // written as 16 bits, so 0x8000 reads back as negative
    int height = 1;
    int bits = 24;
    bool writeColourMap = true;  // false: the header announces entries the file lacks
    std::vector<unsigned char> pixels;  // as stored: B, G, R (, A), rows in file order

    std::string bytes() const {
        std::string out(18, '\0');
        out[0] = static_cast<char>(idLength);
        out[1] = static_cast<char>(colourMapType);
        out[2] = static_cast<char>(imageType);
        put16(out, 5, colourMapLength);
        out[7] = static_cast<char>(colourMapEntryBits);
        put16(out, 12, width);
        put16(out, 14, height);
        out[16] = static_cast<char>(bits);
        out[17] = 0x20;  // top-left origin bit: must not reorder rows
        out.append(idLength, 'I');
        if (writeColourMap)
            out.append(colourMapLength * ((colourMapEntryBits + 7) / 8), '\xCD');
        out.append(pixels.begin(), pixels.end());
        return out;
    }

private:
    static void put16(std::string& out, int at, int value) {
        out[at] = static_cast<char>(value & 0xFF);
        out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
};

struct Rgba {
    unsigned char r, g, b, a;
};

// A 256 x 256 32-bit font image: glyph g fills the 16 x 16 cell in column g % 16 and
// row g / 16 counted from the top of the picture (rows are stored bottom first).
inline std::string fontImage(const std::function<Rgba(int glyph)>& colourOf) {
    TgaFile tga;
    tga.width = 256;
    tga.height = 256;
    tga.bits = 32;
    for (int fileRow = 0; fileRow < 256; ++fileRow) {
        const int glyphRow = (255 - fileRow) / 16;
        for (int x = 0; x < 256; ++x) {
            const Rgba c = colourOf(glyphRow * 16 + x / 16);
            tga.pixels.insert(tga.pixels.end(), {c.b, c.g, c.r, c.a});
        }
    }
    return tga.bytes();
}

}  // namespace testsupport
