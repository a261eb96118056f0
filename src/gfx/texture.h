#pragma once
// Images from uncompressed true-colour TGA files, held in memory and as a GL texture
// with mipmaps, and the cache that hands out one texture per requested path.
// Used on the window thread only, with its GL context current.
#include "gfx/resource.h"

class TVFSStream;

class TTexture : public TResource {
public:
    TTexture() = default;
    ~TTexture() override;
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

    // Frees the pixels and the GL texture name; nothing on an uninitialized texture.
    void release() override;
    // Allocates the pixel buffer and a GL texture name; false (byteCount 0) when the
    // buffer cannot be had.
    bool create(int width, int height, int bitsPerPixel);
    // Reads a TGA image (24 or 32 bits, type 2) and uploads it; false on any failure,
    // leaving the texture uninitialized. `path` only names the file in messages.
    bool loadTGA(TVFSStream* stream, const char* path);
    // Sends the pixels to GL and builds the mipmaps.
    void upload();
    // Binds the texture to GL_TEXTURE_2D; prints an error line when uninitialized.
    void activate();

    unsigned char* pixels = nullptr;  // rows in file order, RGB or RGBA
    int width = 0;
    int height = 0;
    int byteCount = 0;
    int bitsPerPixel = 0;
    unsigned int textureName = 0;
};

// activate() for a texture pointer that may be null: a null texture is reported
// with the same line as an uninitialized one.
void activateTexture(TTexture* texture);

// Longest path a cache node keeps; longer paths are loaded on every request.
constexpr int textureCachePathLimit = 159;

struct TextureCacheNode {
    TTexture* texture;  // null when the load failed before decoding
    TextureCacheNode* next;
    char path[textureCachePathLimit + 1];
};

// The cached texture for `path` (case-insensitive match), loading it when there is
// none. May return null or a texture that is not initialized.
TTexture* getTexture(const char* path);
// Loads `path` and appends a cache node for it (unless the path is too long to keep).
TTexture* loadTexture(const char* path);

// First node of the cache, null while it is empty.
TextureCacheNode* textureCacheHead();
// Deletes every node and texture. The cache normally lives until the program ends;
// tests call this between cases.
void clearTextureCache();
