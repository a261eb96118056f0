#include "gfx/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include "vfs/text.h"
#include "vfs/vfs.h"

namespace {

constexpr int tgaHeaderSize = 18;
constexpr int tgaTrueColour = 2;

// Where the pixels of an accepted TGA file lie.
struct TgaLayout {
    int width;
    int height;
    int bitsPerPixel;
    int64_t pixelOffset;
};

int readU16(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }
int readS16(const unsigned char* bytes) { return static_cast<int16_t>(readU16(bytes)); }

// True when the header describes an uncompressed 24- or 32-bit image whose pixels
// all lie within the `size` bytes of the file. All sizes are 64-bit, so no header
// value can overflow the test.
bool acceptTgaHeader(const unsigned char* file, int size, TgaLayout& layout) {
    if (size < tgaHeaderSize) return false;
    const int idLength = file[0];
    const int colourMapType = file[1];
    const int imageType = file[2];
    const int colourMapLength = readU16(file + 5);
    const int colourMapEntryBytes = (file[7] + 7) / 8;
    layout.width = readS16(file + 12);
    layout.height = readS16(file + 14);
    layout.bitsPerPixel = file[16];
    if (colourMapType != 0 || imageType != tgaTrueColour) return false;
    if (layout.width < 1 || layout.height < 1) return false;
    if (layout.bitsPerPixel != 24 && layout.bitsPerPixel != 32) return false;
    layout.pixelOffset = int64_t{tgaHeaderSize} + idLength +
                         int64_t{colourMapLength} * colourMapEntryBytes;
    const int64_t pixelBytes =
        int64_t{layout.bitsPerPixel / 8} * layout.width * layout.height;
    return layout.pixelOffset + pixelBytes <= size;
}

TextureCacheNode* cacheHead = nullptr;

void appendCacheNode(TextureCacheNode* node) {
    TextureCacheNode** link = &cacheHead;
    while (*link) link = &(*link)->next;
    *link = node;
}

}  // namespace

TTexture::~TTexture() { release(); }

void TTexture::release() {
    if (!initialized) return;
    if (byteCount > 0) delete[] pixels;
    pixels = nullptr;
    byteCount = 0;
    glDeleteTextures(1, &textureName);
    textureName = 0;
    initialized = false;
}

bool TTexture::create(int newWidth, int newHeight, int newBitsPerPixel) {
    release();
    width = newWidth;
    height = newHeight;
    bitsPerPixel = newBitsPerPixel;
    const int64_t bytes = int64_t{bitsPerPixel / 8} * width * height;
    pixels = (bytes > 0 && bytes <= INT_MAX) ? new (std::nothrow) unsigned char[bytes] : nullptr;
    if (!pixels) {
        byteCount = 0;
        return false;
    }
    byteCount = static_cast<int>(bytes);
    glGenTextures(1, &textureName);
    initialized = true;
    return true;
}

bool TTexture::loadTGA(TVFSStream* stream, const char* path) {
    release();
    const int size = stream->getSize();
    if (size <= tgaHeaderSize) return false;

    std::unique_ptr<unsigned char[]> file(new (std::nothrow) unsigned char[size]);
    if (!file) {
        std::printf("Error: Unable to obtain a texture buffer for TGA image %s\n", path);
        return false;
    }
    // A short read counts as a short file: the pixel test below then rejects it.
    const int got = stream->read(file.get(), size);

    TgaLayout layout;
    if (!acceptTgaHeader(file.get(), got, layout)) {
        std::printf("Error: Unable to load unsupported or invalid TGA image %s\n", path);
        return false;
    }
    if (!create(layout.width, layout.height, layout.bitsPerPixel)) {
        std::printf("Error: Unable to obtain a texture buffer for TGA image %s\n", path);
        return false;
    }

    // BGR(A) to RGB(A), rows kept in file order.
    const int pixelSize = bitsPerPixel / 8;
    const unsigned char* source = file.get() + layout.pixelOffset;
    for (int i = 0; i < byteCount; i += pixelSize) {
        pixels[i] = source[i + 2];
        pixels[i + 1] = source[i + 1];
        pixels[i + 2] = source[i];
        if (pixelSize == 4) pixels[i + 3] = source[i + 3];
    }
    upload();
    return true;
}

void TTexture::upload() {
    if (!initialized) {
        std::printf("ERROR: TTexture::upload called on an uninitialized object!\n");
        return;
    }
    // The caller's binding comes back afterwards: loading is not activating.
    GLint savedBinding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &savedBinding);
    glBindTexture(GL_TEXTURE_2D, textureName);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // Rows are packed tightly (a 24-bit row need not be a multiple of 4 bytes).
    GLint savedAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = bitsPerPixel == 32 ? GL_RGBA : GL_RGB;
    gluBuild2DMipmaps(GL_TEXTURE_2D, bitsPerPixel / 8, width, height, format,
                      GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(savedBinding));
    initialized = true;
}

void TTexture::activate() {
    if (!initialized) {
        std::printf("ERROR: TTexture::activate called on an uninitialized object!\n");
        return;
    }
    glBindTexture(GL_TEXTURE_2D, textureName);
}

void activateTexture(TTexture* texture) {
    if (!texture) {
        std::printf("ERROR: TTexture::activate called on an uninitialized object!\n");
        return;
    }
    texture->activate();
}

TTexture* getTexture(const char* path) {
    if (!path) return nullptr;
    for (TextureCacheNode* node = cacheHead; node; node = node->next) {
        if (compareText(node->path, path, false, 0) == 0) {
            if (node->texture) return node->texture;
            break;
        }
    }
    return loadTexture(path);
}

TTexture* loadTexture(const char* path) {
    if (!path) return nullptr;
    // A path too long for a node is loaded for this request only, never cut short:
    // a shortened path could match a different file's node.
    TextureCacheNode* node = nullptr;
    if (textLength(path) <= textureCachePathLimit) {
        node = new TextureCacheNode{nullptr, nullptr, {}};
        copyText(path, node->path, textureCachePathLimit + 1);
        appendCacheNode(node);
    }

    std::unique_ptr<TVFSStream> stream(openFile(path, vfsModeRead));
    if (!stream) {
        std::printf("Error: Could not open image file %s\n", path);
        return nullptr;
    }
    if (!endsWith(path, ".tga")) return nullptr;

    TTexture* texture = new TTexture;
    texture->loadTGA(stream.get(), path);
    if (node) node->texture = texture;
    return texture;
}

TextureCacheNode* textureCacheHead() { return cacheHead; }

void clearTextureCache() {
    while (cacheHead) {
        TextureCacheNode* next = cacheHead->next;
        delete cacheHead->texture;
        delete cacheHead;
        cacheHead = next;
    }
}
