#include "gfx/tga_image.h"

#include <new>

#include "vfs/vfs.h"

namespace {

constexpr int tgaHeaderSize = 18;
constexpr int tgaTrueColour = 2;

int readU16(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }
int readS16(const unsigned char* bytes) { return static_cast<int16_t>(readU16(bytes)); }

// True when the header describes an uncompressed 24- or 32-bit image whose pixels
// all lie within the file. All sizes are 64-bit, so no header value can overflow the test.
bool acceptHeader(TgaData& file) {
    const unsigned char* header = file.bytes.get();
    if (file.size < tgaHeaderSize) return false;
    const int idLength = header[0];
    const int colourMapType = header[1];
    const int imageType = header[2];
    const int colourMapLength = readU16(header + 5);
    const int colourMapEntryBytes = (header[7] + 7) / 8;
    file.width = readS16(header + 12);
    file.height = readS16(header + 14);
    file.bitsPerPixel = header[16];
    if (colourMapType != 0 || imageType != tgaTrueColour) return false;
    if (file.width < 1 || file.height < 1) return false;
    if (file.bitsPerPixel != 24 && file.bitsPerPixel != 32) return false;
    file.pixelOffset = int64_t{tgaHeaderSize} + idLength + int64_t{colourMapLength} * colourMapEntryBytes;
    const int64_t pixelBytes = int64_t{file.bitsPerPixel / 8} * file.width * file.height;
    return file.pixelOffset + pixelBytes <= file.size;
}

}  // namespace

TgaStatus readTga(TVFSStream* stream, TgaData& file) {
    file = TgaData();
    const int size = streamSize(stream);
    if (size <= tgaHeaderSize) return TgaStatus::tooShort;
    file.bytes.reset(new (std::nothrow) unsigned char[size]);
    if (!file.bytes) return TgaStatus::noMemory;
    // A short read counts as a short file: the pixel test then rejects it.
    file.size = stream->read(file.bytes.get(), size);
    return acceptHeader(file) ? TgaStatus::decoded : TgaStatus::invalid;
}

void convertTgaPixels(const TgaData& file, unsigned char* out) {
    const int pixelSize = file.bitsPerPixel / 8;
    const int count = file.pixelBytes();
    const unsigned char* source = file.bytes.get() + file.pixelOffset;
    for (int i = 0; i < count; i += pixelSize) {
        out[i] = source[i + 2];
        out[i + 1] = source[i + 1];
        out[i + 2] = source[i];
        if (pixelSize == 4) out[i + 3] = source[i + 3];
    }
}
