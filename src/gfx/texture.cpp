#include "gfx/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include "common/console.h"
#include "gfx/tga_image.h"
#include "vfs/text.h"
#include "vfs/vfs.h"

namespace {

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
    TgaData file;
    switch (readTga(stream, file)) {
        case TgaStatus::tooShort: return false;
        case TgaStatus::invalid:
            consolePrint("Error: Unable to load unsupported or invalid TGA image %s\n", path);
            return false;
        case TgaStatus::noMemory:
            consolePrint("Error: Unable to obtain a texture buffer for TGA image %s\n", path);
            return false;
        case TgaStatus::decoded: break;
    }
    if (!create(file.width, file.height, file.bitsPerPixel)) {
        consolePrint("Error: Unable to obtain a texture buffer for TGA image %s\n", path);
        return false;
    }
    convertTgaPixels(file, pixels);
    upload();
    return true;
}

void TTexture::upload() {
    if (!initialized) {
        consolePrint("ERROR: TTexture::upload called on an uninitialized object!\n");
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
        consolePrint("ERROR: TTexture::activate called on an uninitialized object!\n");
        return;
    }
    glBindTexture(GL_TEXTURE_2D, textureName);
}

void activateTexture(TTexture* texture) {
    if (!texture) {
        consolePrint("ERROR: TTexture::activate called on an uninitialized object!\n");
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
        consolePrint("Error: Could not open image file %s\n", path);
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
