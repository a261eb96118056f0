#pragma once
// The font image: 256 glyphs of 16 x 16 texels in a 16 x 16 grid, white with the
// glyph's coverage in alpha. Code c sits in column c % 16 and row c / 16 counted
// from the top of the picture; codes 128-255 repeat 0-127 in bold.
#include <cstdint>
#include <string>
#include <vector>

constexpr int atlasSize = 256;
constexpr int atlasCell = 16;

struct FontAtlas {
    // Alpha per texel, top row of the picture first (as an image viewer shows it).
    std::vector<uint8_t> alpha = std::vector<uint8_t>(atlasSize * atlasSize, 0);
    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * atlasSize + x]; }
};

// Renders codes 32-126 from `regularFont` and, at +128, from `boldFont` (TrueType
// files). Returns false with a message in `error` when a font cannot be used.
bool renderFontAtlas(const std::string& regularFont, const std::string& boldFont, FontAtlas& atlas,
                     std::string& error);

// An uncompressed 32-bit TGA (image type 2), bottom row stored first, descriptor 8
// (eight alpha bits, bottom-left origin): the layout the game's texture loader and
// font expect.
std::string encodeAtlasTga(const FontAtlas& atlas);

// Reads a TGA written by encodeAtlasTga back into an atlas; false for anything else.
bool decodeAtlasTga(const std::string& bytes, FontAtlas& atlas);
