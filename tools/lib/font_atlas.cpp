#include "font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "little_endian.h"

namespace {

// Size and placement of a glyph in its cell. The game squeezes a 16-texel cell to
// 12 pixels across and advances 10 pixels per character, so glyphs are drawn 4/3
// wider than the font's shape and kept inside the first 40/3 texels of the cell.
constexpr int pixelSize = 14;
constexpr int baselineRow = 12;        // texel row of the baseline, from the cell top
constexpr long widenX = 0x15555;       // 4/3 in 16.16 fixed point
constexpr double advanceTexels = 40.0 / 3.0;

class FreeTypeFace {
public:
    FreeTypeFace(FT_Library library, const std::string& path) {
        ok_ = FT_New_Face(library, path.c_str(), 0, &face_) == 0;
    }
    ~FreeTypeFace() {
        if (ok_) FT_Done_Face(face_);
    }
    bool ok() const { return ok_; }
    FT_Face get() const { return face_; }

private:
    FT_Face face_ = nullptr;
    bool ok_ = false;
};

bool renderSet(FT_Face face, int codeOffset, FontAtlas& atlas, std::string& error) {
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) {
        error = "cannot set the glyph size";
        return false;
    }
    FT_Matrix widen = {widenX, 0, 0, 0x10000};
    FT_Set_Transform(face, &widen, nullptr);
    for (int code = 32; code < 127; ++code) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) {
            error = "cannot render character " + std::to_string(code);
            return false;
        }
        const FT_GlyphSlot slot = face->glyph;
        const double advance = slot->advance.x / 64.0;
        const int penX = static_cast<int>(std::lround((advanceTexels - advance) / 2.0));
        const int cell = code + codeOffset;
        const int cellX = (cell % 16) * atlasCell;
        const int cellY = (cell / 16) * atlasCell;
        const FT_Bitmap& bitmap = slot->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = penX + slot->bitmap_left + static_cast<int>(column);
                const int y = baselineRow - slot->bitmap_top + static_cast<int>(row);
                if (x < 0 || x >= atlasCell || y < 0 || y >= atlasCell) continue;
                const uint8_t value = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
                atlas.alpha[static_cast<size_t>(cellY + y) * atlasSize + cellX + x] = value;
            }
        }
    }
    return true;
}

}  // namespace

bool renderFontAtlas(const std::string& regularFont, const std::string& boldFont, FontAtlas& atlas,
                     std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    bool ok = true;
    {
        FreeTypeFace regular(library, regularFont);
        FreeTypeFace bold(library, boldFont);
        if (!regular.ok()) {
            error = "cannot open " + regularFont;
            ok = false;
        } else if (!bold.ok()) {
            error = "cannot open " + boldFont;
            ok = false;
        } else {
            ok = renderSet(regular.get(), 0, atlas, error) && renderSet(bold.get(), 128, atlas, error);
        }
    }
    FT_Done_FreeType(library);
    return ok;
}

std::string encodeAtlasTga(const FontAtlas& atlas) {
    std::string out;
    out.reserve(18 + atlasSize * atlasSize * 4);
    out.push_back(0);  // no image ID
    out.push_back(0);  // no colour map
    out.push_back(2);  // uncompressed true-colour
    for (int i = 0; i < 5; ++i) out.push_back(0);  // colour map fields
    putU16(out, 0);    // x origin
    putU16(out, 0);    // y origin
    putU16(out, atlasSize);
    putU16(out, atlasSize);
    out.push_back(32);
    out.push_back(8);  // eight alpha bits, origin bottom left
    for (int y = atlasSize - 1; y >= 0; --y) {
        for (int x = 0; x < atlasSize; ++x) {
            out.append(3, static_cast<char>(0xFF));  // B, G, R: white
            out.push_back(static_cast<char>(atlas.at(x, y)));
        }
    }
    return out;
}

bool decodeAtlasTga(const std::string& bytes, FontAtlas& atlas) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    if (bytes.size() != 18 + static_cast<size_t>(atlasSize) * atlasSize * 4) return false;
    if (byte(0) != 0 || byte(1) != 0 || byte(2) != 2 || byte(16) != 32) return false;
    if (getU16(bytes, 12) != atlasSize || getU16(bytes, 14) != atlasSize) return false;
    for (int fileRow = 0; fileRow < atlasSize; ++fileRow) {
        const int y = atlasSize - 1 - fileRow;
        for (int x = 0; x < atlasSize; ++x)
            atlas.alpha[static_cast<size_t>(y) * atlasSize + x] =
                byte(18 + (static_cast<size_t>(fileRow) * atlasSize + x) * 4 + 3);
    }
    return true;
}
