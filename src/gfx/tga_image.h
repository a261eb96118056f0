#pragma once
// Decoding of uncompressed true-colour TGA files (type 2, 24 or 32 bits), apart from
// GL: the texture loader uploads what this produces.
#include <cstdint>
#include <memory>

class TVFSStream;

enum class TgaStatus {
    decoded,
    tooShort,  // 18 bytes or fewer: not even a header and one byte
    invalid,   // unsupported type or depth, or pixels beyond the end of the file
    noMemory,  // the file could not be held in memory
};

// The bytes of a TGA file and where its pixels lie, once the header was accepted.
struct TgaData {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::unique_ptr<unsigned char[]> bytes;
    int size = 0;
    int64_t pixelOffset = 0;
    // Valid once readTga accepted the header (the pixels then fit within `size`).
    int pixelBytes() const { return static_cast<int>(int64_t{bitsPerPixel / 8} * width * height); }
};

// Reads the whole stream (from its current position) and checks the header: the
// pixels must all lie within the bytes read.
TgaStatus readTga(TVFSStream* stream, TgaData& file);

// Writes the file's pixels in file row order as RGB or RGBA (the file holds BGR or
// BGRA) into `out`, which holds file.pixelBytes() bytes.
void convertTgaPixels(const TgaData& file, unsigned char* out);
