#include "maze_picture.h"

#include <cmath>
#include <cstdio>
#include <png.h>

#include "maze/maze.h"

namespace {

constexpr uint32_t noRegionColour = 0xE6E6FF;  // the view's floor without a region: (0.9, 0.9, 1.0)
constexpr uint32_t gridColour = 0x8C8C8C;
constexpr uint32_t soundColour = 0x102060;

// Region colour numbers hold red in the lowest byte; pictures want it in the highest.
uint32_t regionRgb(uint32_t colour) {
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

void Picture::fill(int x, int y, int w, int h, uint32_t colour) {
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j) {
        for (int i = std::max(0, x); i < std::min(width, x + w); ++i) {
            uint8_t* p = &rgb[(static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)) * 3];
            p[0] = static_cast<uint8_t>(colour >> 16);
            p[1] = static_cast<uint8_t>(colour >> 8);
            p[2] = static_cast<uint8_t>(colour);
        }
    }
}

uint32_t Picture::at(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

Picture drawMaze(const Maze& maze, int cellPixels) {
    Picture picture;
    const int s = std::max(4, cellPixels);
    picture.width = maze.getWidth() * s + 1;
    picture.height = maze.getHeight() * s + 1;
    picture.rgb.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3, 0);
    picture.fill(0, 0, picture.width, picture.height, gridColour);
    for (int j = 0; j < maze.getHeight(); ++j) {
        for (int i = 0; i < maze.getWidth(); ++i) {
            const CellTraits& kind = maze.cellAt(i, j)->traits();
            const MazeRegion* region = maze.regionAt(i, j);
            uint32_t colour = region ? regionRgb(region->colour) : noRegionColour;
            if (kind.pictureGlyph == CellGlyph::block) colour = kind.pictureColour;
            picture.fill(i * s + 1, j * s + 1, s - 1, s - 1, colour);
            const int inset = s / 5;
            if (kind.pictureGlyph == CellGlyph::marker)
                picture.fill(i * s + 1 + inset, j * s + 1 + inset, s - 1 - 2 * inset, s - 1 - 2 * inset,
                             kind.pictureColour);
        }
    }
    // Each sound as a ring around its point.
    for (const MazeSound& sound : maze.sounds) {
        const double cx = sound.position[0] * s;
        const double cz = sound.position[2] * s;
        const double outer = s * 0.3;
        const double inner = outer - std::max(1.5, s * 0.1);
        for (int y = static_cast<int>(cz - outer) - 1; y <= static_cast<int>(cz + outer) + 1; ++y) {
            for (int x = static_cast<int>(cx - outer) - 1; x <= static_cast<int>(cx + outer) + 1; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cz);
                if (d <= outer && d >= inner) picture.fill(x, y, 1, 1, soundColour);
            }
        }
    }
    return picture;
}

bool writePng(const std::string& path, const Picture& picture) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) != 0) ok = false;
    else if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < picture.height; ++y)
            png_write_row(png, &picture.rgb[static_cast<size_t>(y) * static_cast<size_t>(picture.width) * 3]);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return ok;
}
