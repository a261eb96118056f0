// TGA decoding, upload and the texture cache, on real files read through the VFS.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/console.h"
#include "gfx/texture.h"
#include "menu/gl_test_window.h"
#include "support/mounted_folder.h"
#include "menu/tga_builder.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using namespace testsupport;

namespace {

const char* const invalidLine = "Error: Unable to load unsupported or invalid TGA image ";
const char* const activateLine = "ERROR: TTexture::activate called on an uninitialized object!\n";

// A temporary folder mounted as the only VFS provider, and an empty texture cache.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        useTestWindow();
        clearTextureCache();
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        clearTextureCache();
    }

    int nodesFor(const std::string& path) {
        int count = 0;
        for (TextureCacheNode* node = textureCacheHead(); node; node = node->next)
            if (path == node->path) ++count;
        return count;
    }

    MountedFolder base_;
    const TempDir& dir_ = base_.dir();
};

// Pixel bytes as stored in a TGA (B, G, R[, A]) with distinct values per byte.
std::vector<unsigned char> storedPixels(int width, int height, int bits) {
    std::vector<unsigned char> bytes(width * height * (bits / 8));
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(7 + i * 3);
    return bytes;
}

// What the texture must hold for `stored`: first and third byte of each pixel swapped.
std::vector<unsigned char> swapped(const std::vector<unsigned char>& stored, int bits) {
    std::vector<unsigned char> out(stored);
    for (size_t i = 0; i < out.size(); i += bits / 8) std::swap(out[i], out[i + 2]);
    return out;
}

std::vector<unsigned char> readLevel0(TTexture* texture) {
    std::vector<unsigned char> out(texture->width * texture->height * (texture->bitsPerPixel / 8));
    texture->activate();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, texture->bitsPerPixel == 32 ? GL_RGBA : GL_RGB,
                  GL_UNSIGNED_BYTE, out.data());
    return out;
}

int levelParameter(int level, GLenum name) {
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

struct GoodTga {
    const char* name;
    int width, height, bits, idLength, colourMapLength, colourMapEntryBits;
};

// Accepted images: pixels come out R, G, B(, A) in file row order whatever lies
// between the header and the pixels. Width 2 at 24 bits makes rows of 6 bytes.
const GoodTga goodTgas[] = {
    {"rgb16x16_id5", 16, 16, 24, 5, 0, 0},
    {"rgb2x4_narrow_rows", 2, 4, 24, 0, 0, 0},
    {"rgba4x2", 4, 2, 32, 0, 0, 0},
    {"rgba_id_and_colour_map", 8, 4, 32, 3, 4, 24},
    {"rgb_colour_map_15_bit_entries", 4, 4, 24, 0, 3, 15},
    {"rgb_1x1", 1, 1, 24, 255, 0, 0},
};

TEST_F(TextureTest, AcceptedImagesSwapBlueAndRedAndKeepRowsAndAlpha) {
    for (const GoodTga& c : goodTgas) {
        SCOPED_TRACE(c.name);
        TgaFile tga;
        tga.width = c.width;
        tga.height = c.height;
        tga.bits = c.bits;
        tga.idLength = c.idLength;
        tga.colourMapLength = c.colourMapLength;
        tga.colourMapEntryBits = c.colourMapEntryBits;
        tga.pixels = storedPixels(c.width, c.height, c.bits);
        const std::string name = std::string(c.name) + ".tga";
        dir_.write(name, tga.bytes());

        ConsoleCapture out;
        TTexture* texture = getTexture(name.c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->initialized);
        EXPECT_EQ(texture->width, c.width);
        EXPECT_EQ(texture->height, c.height);
        EXPECT_EQ(texture->bitsPerPixel, c.bits);
        EXPECT_EQ(texture->byteCount, c.width * c.height * c.bits / 8);
        const std::vector<unsigned char> expected = swapped(tga.pixels, c.bits);
        EXPECT_EQ(std::vector<unsigned char>(texture->pixels, texture->pixels + texture->byteCount),
                  expected);
        EXPECT_EQ(readLevel0(texture), expected);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_ALPHA_SIZE) > 0, c.bits == 32);
        EXPECT_EQ(out.text(), "");
    }
}

TEST_F(TextureTest, UploadSetsFiltersWrapAndBuildsMipmaps) {
    TgaFile tga;
    tga.width = 8;
    tga.height = 4;
    tga.bits = 32;
    tga.pixels = storedPixels(8, 4, 32);
    dir_.write("mip.tga", tga.bytes());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);  // the caller's, unlike both the default and 1
    TTexture* texture = getTexture("mip.tga");
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    ASSERT_NE(texture, nullptr);
    texture->activate();
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_REPEAT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_REPEAT);
    EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 4);
    EXPECT_EQ(levelParameter(3, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(levelParameter(3, GL_TEXTURE_HEIGHT), 1);
    // The upload leaves the caller's unpack alignment as it found it.
    EXPECT_EQ(alignment, 8);
}

struct BadTga {
    const char* name;
    TgaFile tga;
    int cutBytes;  // removed from the end of the file
};

TgaFile validRgb() {
    TgaFile tga;
    tga.width = 4;
    tga.height = 4;
    tga.pixels = storedPixels(4, 4, 24);
    return tga;
}

std::vector<BadTga> badTgas() {
    std::vector<BadTga> cases;
    TgaFile t = validRgb();
    t.imageType = 10;
    cases.push_back({"run_length_encoded", t, 0});
    t = validRgb();
    t.imageType = 1;
    t.colourMapType = 1;
    t.colourMapLength = 2;
    t.colourMapEntryBits = 24;
    cases.push_back({"colour_mapped", t, 0});
    t = validRgb();
    t.colourMapType = 1;
    cases.push_back({"colour_map_flag_on_true_colour", t, 0});
    t = validRgb();
    t.bits = 16;
    t.pixels.resize(4 * 4 * 2);
    cases.push_back({"sixteen_bit", t, 0});
    t = validRgb();
    cases.push_back({"one_byte_short", t, 1});
    t = validRgb();
    t.idLength = 10;
    cases.push_back({"id_pushes_pixels_past_end", t, 10});
    t = validRgb();
    t.width = 0;
    cases.push_back({"zero_width", t, 0});
    t = validRgb();
    t.height = 0x8000;  // -32768 as a signed field
    cases.push_back({"negative_height", t, 0});
    t = validRgb();
    t.width = 0x7FFF;
    t.height = 0x7FFF;
    t.bits = 32;
    cases.push_back({"huge_size_small_file", t, 0});
    t = validRgb();
    t.colourMapLength = 0xFFFF;
    t.colourMapEntryBits = 255;
    t.writeColourMap = false;
    cases.push_back({"huge_colour_map", t, 0});
    return cases;
}

TEST_F(TextureTest, LoadingLeavesTheCallersTextureBound) {
    GLuint callers = 0;
    glGenTextures(1, &callers);
    glBindTexture(GL_TEXTURE_2D, callers);
    dir_.write("loaded.tga", validRgb().bytes());
    TTexture* texture = getTexture("loaded.tga");
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->initialized);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), callers);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &callers);
}

TEST_F(TextureTest, RejectedImagesPrintOneLineAndStayUninitialized) {
    for (const BadTga& c : badTgas()) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.tga.bytes();
        bytes.resize(bytes.size() - c.cutBytes);
        const std::string name = std::string(c.name) + ".tga";
        dir_.write(name, bytes);

        ConsoleCapture out;
        TTexture* texture = getTexture(name.c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->initialized);
        EXPECT_EQ(texture->byteCount, 0);
        EXPECT_EQ(out.text(), invalidLine + name + "\n");
    }
}

TEST_F(TextureTest, EighteenByteFileIsQuietlyUnusableAndActivateSaysSo) {
    TgaFile tga = validRgb();
    tga.pixels.clear();
    const std::string bytes = tga.bytes();
    ASSERT_EQ(bytes.size(), 18u);
    dir_.write("header_only.tga", bytes);

    ConsoleCapture out;
    TTexture* texture = getTexture("header_only.tga");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->initialized);
    texture->activate();
    texture->upload();
    activateTexture(nullptr);
    EXPECT_EQ(out.text(), std::string(activateLine) +
                              "ERROR: TTexture::upload called on an uninitialized object!\n" +
                              activateLine);
}

TEST_F(TextureTest, DecodeFailureIsCachedAndNotRetried) {
    TgaFile tga = validRgb();
    tga.bits = 16;
    dir_.write("bad.tga", tga.bytes());
    ConsoleCapture out;
    TTexture* first = getTexture("bad.tga");
    TTexture* second = getTexture("BAD.TGA");
    EXPECT_EQ(first, second);
    EXPECT_EQ(nodesFor("bad.tga"), 1);
    EXPECT_EQ(out.text(), std::string(invalidLine) + "bad.tga\n");
}

TEST_F(TextureTest, CacheMatchesPathsIgnoringCaseAndReadsTheFileOnce) {
    dir_.write("qfont.tga", validRgb().bytes());
    TTexture* first = getTexture("qfont.tga");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->initialized);
    // With the file gone, a second load would fail: the cache must answer.
    std::filesystem::remove(dir_.file("qfont.tga"));
    ConsoleCapture out;
    EXPECT_EQ(getTexture("QFONT.TGA"), first);
    EXPECT_EQ(out.text(), "");
    int nodes = 0;
    for (TextureCacheNode* node = textureCacheHead(); node; node = node->next) ++nodes;
    EXPECT_EQ(nodes, 1);
}

TEST_F(TextureTest, MissingFileIsRetriedOnEveryRequest) {
    ConsoleCapture out;
    EXPECT_EQ(getTexture("missing.tga"), nullptr);
    EXPECT_EQ(getTexture("missing.tga"), nullptr);
    EXPECT_EQ(out.text(), "Error: Could not open image file missing.tga\n"
                          "Error: Could not open image file missing.tga\n");
    EXPECT_EQ(nodesFor("missing.tga"), 2);
    // A file that appears later is then loaded.
    dir_.write("missing.tga", validRgb().bytes());
    TTexture* texture = getTexture("missing.tga");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->initialized);
    EXPECT_EQ(nodesFor("missing.tga"), 3);
}

TEST_F(TextureTest, PathWithoutTgaSuffixGivesNullQuietly) {
    dir_.write("picture.bmp", validRgb().bytes());
    ConsoleCapture out;
    EXPECT_EQ(getTexture("picture.bmp"), nullptr);
    EXPECT_EQ(getTexture("picture.bmp"), nullptr);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(nodesFor("picture.bmp"), 2);
}

TEST_F(TextureTest, PathLongerThanANodeIsLoadedWholeButNotCached) {
    // 159 characters fit a node; 160 do not.
    std::string folder(150, 'd');
    const std::string fits = folder + "/fits.tga";           // 159
    const std::string tooLong = folder + "/toolong.tga";     // 162
    ASSERT_EQ(fits.size(), 159u);
    dir_.write(fits, validRgb().bytes());
    dir_.write(tooLong, validRgb().bytes());
    // A file whose name is the long path cut to 159 characters must not be taken.
    TgaFile other = validRgb();
    other.width = 2;
    other.height = 2;
    other.pixels = storedPixels(2, 2, 24);
    dir_.write(tooLong.substr(0, 159), other.bytes());

    TTexture* cached = getTexture(fits.c_str());
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(getTexture(fits.c_str()), cached);
    EXPECT_EQ(nodesFor(fits), 1);

    ConsoleCapture out;
    TTexture* first = getTexture(tooLong.c_str());
    TTexture* second = getTexture(tooLong.c_str());
    EXPECT_EQ(out.text(), "");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->initialized);
    EXPECT_EQ(first->width, 4);
    int nodes = 0;
    for (TextureCacheNode* node = textureCacheHead(); node; node = node->next) ++nodes;
    EXPECT_EQ(nodes, 1);
    delete first;
    delete second;
}

TEST_F(TextureTest, ReleaseFreesThePixelsAndAllowsAnotherLoad) {
    dir_.write("a.tga", validRgb().bytes());
    TTexture* texture = getTexture("a.tga");
    ASSERT_TRUE(texture->initialized);
    const unsigned int name = texture->textureName;
    texture->release();
    EXPECT_FALSE(texture->initialized);
    EXPECT_EQ(texture->pixels, nullptr);
    EXPECT_EQ(texture->byteCount, 0);
    EXPECT_FALSE(glIsTexture(name));
    texture->release();  // a second release does nothing
    EXPECT_FALSE(texture->initialized);
}

}  // namespace
