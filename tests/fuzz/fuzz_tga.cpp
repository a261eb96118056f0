// A TGA image (the font image is one) read through the virtual file system and
// decoded as the texture loader decodes it, up to the pixels it would upload.
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "gfx/tga_image.h"
#include "vfs/vfs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceConsole();
    fuzzsupport::Workspace::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Workspace::instance().write("qfont.tga", data, size);
    std::unique_ptr<TVFSStream> stream(openFile("qfont.tga", vfsModeRead));
    FUZZ_CHECK(stream != nullptr);
    TgaData file;
    const TgaStatus status = readTga(stream.get(), file);
    if (size <= 18) FUZZ_CHECK(status == TgaStatus::tooShort);
    if (status != TgaStatus::decoded) return 0;
    FUZZ_CHECK(file.width >= 1 && file.height >= 1);
    FUZZ_CHECK(file.bitsPerPixel == 24 || file.bitsPerPixel == 32);
    FUZZ_CHECK(file.pixelOffset + file.pixelBytes() <= static_cast<int64_t>(size));
    std::vector<unsigned char> pixels(static_cast<size_t>(file.pixelBytes()));
    convertTgaPixels(file, pixels.data());
    // The first pixel comes out with red and blue swapped, green in place.
    const unsigned char* first = data + file.pixelOffset;
    FUZZ_CHECK(pixels[0] == first[2] && pixels[1] == first[1] && pixels[2] == first[0]);
    return 0;
}
