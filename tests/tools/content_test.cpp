// The shipped sounds and font image: reproduced byte for byte by their generators,
// and shaped as the game needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/cues.h"
#include "lib/font_atlas.h"
#include "lib/sound_assets.h"
#include "lib/synth.h"
#include "lib/wav_file.h"
#include "shipped_sounds.h"
#include "support/paths.h"

namespace fs = std::filesystem;

namespace {

double rms(const Signal& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count && i < s.size(); ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// Share of the signal's energy above `frequency`: what lets the ear tell front from back.
double highShare(const Signal& s, double frequency) {
    const Signal high = filtered(s, Biquad::highPass(frequency, 0.7));
    double all = 0, top = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        all += s[i] * s[i];
        top += high[i] * high[i];
    }
    return top / all;
}

// Zero crossings per second: higher for brighter sounds.
double crossingsPerSecond(const Signal& s) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return crossings * 44100.0 / static_cast<double>(s.size());
}

TEST(ShippedSounds, GeneratorReproducesEveryFileByteForByte) {
    for (const SoundAsset& asset : soundAssets()) {
        const std::string committed = testsupport::readFile(basePath(asset.path));
        ASSERT_FALSE(committed.empty()) << asset.path << " is missing from base/";
        EXPECT_TRUE(encodeWav(asset.render()) == committed) << asset.path << " differs from its recipe";
    }
}

// Every cue of the game's table: its file is shipped where the game loads it from, and
// veldo-sounds renders exactly that file, from a recipe of the cue's own, as a loop when
// the cue loops.
TEST(ShippedSounds, VeldoSoundsRendersEveryCueWhereTheGameLoadsIt) {
    testsupport::TempDir out;
    const std::string printed =
        testsupport::commandOutput(testsupport::buildDir() + "/veldo-sounds " + out.path());
    std::vector<Signal (*)()> recipes;
    for (const CueRow& cue : cueTable) {
        const std::string path = assetPath(cue.file);
        SCOPED_TRACE(path);
        EXPECT_EQ(path.find('\\'), std::string::npos);
        const std::string shipped = testsupport::readFile(basePath(path));
        ASSERT_FALSE(shipped.empty()) << "missing from base/";
        EXPECT_TRUE(testsupport::readFile(out.file(path)) == shipped);
        EXPECT_NE(printed.find(out.file(path) + "\n"), std::string::npos) << printed;
        const auto asset = std::find_if(soundAssets().begin(), soundAssets().end(),
                                        [&](const SoundAsset& a) { return a.path == path; });
        ASSERT_NE(asset, soundAssets().end());
        EXPECT_EQ(asset->loops, cue.loops);
        EXPECT_EQ(std::count(recipes.begin(), recipes.end(), asset->render), 0) << "a recipe of its own";
        recipes.push_back(asset->render);
    }
}

TEST(ShippedSounds, LoopsJoinThemselvesWithoutAClick) {
    int loops = 0;
    for (const SoundAsset& asset : soundAssets()) {
        if (!asset.loops) continue;
        ++loops;
        const Signal s = shippedSound(asset.path);
        ASSERT_GT(s.size(), 44100u / 2) << asset.path;
        // The step across the seam is no bigger than the steps the sound takes anyway.
        std::vector<double> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        const double seam = std::fabs(s.front() - s.back());
        EXPECT_LE(seam, steps[steps.size() * 999 / 1000]) << asset.path;
        // No sudden change of level at the seam: the last and first 20 ms sound alike.
        const size_t window = 882;
        const double end = rms(s, s.size() - window, window);
        const double start = rms(s, 0, window);
        EXPECT_LT(std::fabs(end - start), 0.5 * std::max(end, start) + 0.002) << asset.path;
    }
    EXPECT_GE(loops, 7) << "footsteps and at least six ambient loops";
}

TEST(ShippedSounds, AmbientLoopsAreBroadbandAndDistinct) {
    std::vector<std::pair<double, double>> features;
    int ambient = 0;
    for (const SoundAsset& asset : soundAssets()) {
        const std::string path = asset.path;
        if (!asset.loops || path == "sounds/step2.wav") continue;
        ++ambient;
        const Signal s = shippedSound(path);
        EXPECT_GT(highShare(s, 4000), 0.002) << path << " has too little above 4 kHz for front and back";
        EXPECT_GE(s.size(), 2u * 44100u) << path;
        features.emplace_back(crossingsPerSecond(s), rms(s, 0, s.size()));
    }
    EXPECT_GE(ambient, 6);
    for (size_t a = 0; a < features.size(); ++a)
        for (size_t b = a + 1; b < features.size(); ++b)
            EXPECT_FALSE(std::fabs(features[a].first - features[b].first) < 0.05 * features[a].first &&
                         std::fabs(features[a].second - features[b].second) < 0.05 * features[a].second)
                << "ambient loops " << a << " and " << b << " look alike";
}

TEST(ShippedSounds, FootstepsFallTwiceASecond) {
    const Signal s = shippedSound("sounds/step2.wav");
    EXPECT_NEAR(s.size() / 44100.0, 1.0, 0.01);
    const double firstHalf = rms(s, 0, s.size() / 2);
    const double secondHalf = rms(s, s.size() / 2, s.size() / 2);
    EXPECT_GT(firstHalf, 0.02);
    EXPECT_GT(secondHalf, 0.02);
    EXPECT_NEAR(firstHalf / secondHalf, 1.0, 0.4);
}

// Loudness as heard: the root mean square of the loudest 50 ms.
double loudest50ms(const Signal& s) {
    const size_t window = 2205;
    double most = 0;
    for (size_t from = 0; from < s.size(); from += 441) most = std::max(most, rms(s, from, window));
    return most;
}

TEST(ShippedSounds, CaneSmackIsDullerAndLouderThanTheTap) {
    const Signal tap = shippedSound("player/sweep_tap.wav");
    const Signal smack = shippedSound("player/sweep_smack.wav");
    EXPECT_GT(loudest50ms(smack), 2.0 * loudest50ms(tap));
    EXPECT_LT(highShare(smack, 2000), highShare(tap, 2000));
    EXPECT_LT(crossingsPerSecond(smack), crossingsPerSecond(tap));
}

TEST(ShippedSounds, WallSmackIsAShortImpactUnlikeTheFootsteps) {
    const Signal smack = shippedSound("player/drip1.wav");
    const Signal steps = shippedSound("sounds/step2.wav");
    EXPECT_LT(smack.size(), 44100u / 2);
    // Loudest at once, and nearly over within a tenth of a second.
    const size_t loudest = static_cast<size_t>(std::max_element(smack.begin(), smack.end(),
                                                                [](double a, double b) { return std::fabs(a) < std::fabs(b); }) -
                                               smack.begin());
    EXPECT_LT(loudest, 441u * 2);
    EXPECT_LT(rms(smack, 4410 * 1, 4410), 0.35 * rms(smack, 0, 4410));
    // The footsteps are a crunch of noise; the smack is tonal and lower.
    EXPECT_LT(crossingsPerSecond(smack), 0.5 * crossingsPerSecond(steps));
}

TEST(ShippedSounds, RewardsFolderHoldsOnlySoundFiles) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(basePath("rewards"))) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(ext == ".wav" || ext == ".mp3") << entry.path();
        ++count;
    }
    EXPECT_GE(count, 3);
}

TEST(ShippedSounds, AllSoundsTogetherStaySmall) {
    uintmax_t total = 0;
    for (const SoundAsset& asset : soundAssets()) total += fs::file_size(basePath(asset.path));
    EXPECT_LT(total, 4u * 1024u * 1024u);
}

// ---- The font image ----

class FontImage : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = testsupport::readFile(basePath("qfont.tga"));
        ASSERT_TRUE(decodeAtlasTga(bytes, atlas));
    }
    // Ink in the cell of `code`, counted over rows [top, bottom) of the cell.
    int ink(int code, int top = 0, int bottom = atlasCell) const {
        int sum = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < atlasCell; ++x) sum += atlas.at((code % 16) * atlasCell + x, (code / 16) * atlasCell + y);
        return sum;
    }
    std::string bytes;
    FontAtlas atlas;
};

TEST_F(FontImage, HeaderIsUncompressed32BitStoredBottomRowFirst) {
    ASSERT_EQ(bytes.size(), 18u + 256u * 256u * 4u);
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    EXPECT_EQ(byte(0), 0);   // no image ID
    EXPECT_EQ(byte(1), 0);   // no colour map
    EXPECT_EQ(byte(2), 2);   // uncompressed true-colour
    EXPECT_EQ(byte(12) | byte(13) << 8, 256);
    EXPECT_EQ(byte(14) | byte(15) << 8, 256);
    EXPECT_EQ(byte(16), 32);
    EXPECT_EQ(byte(17) & 0x20, 0) << "origin bit must say bottom row first";
    EXPECT_EQ(byte(17) & 0x0F, 8) << "eight alpha bits";
    // White glyphs: every pixel's colour bytes are 255, the shape is in alpha.
    for (size_t p = 18; p < bytes.size(); p += 4 * 997) EXPECT_EQ(byte(p) & byte(p + 1) & byte(p + 2), 255);
}

TEST_F(FontImage, GlyphsSitInTheirCellsCountedFromTheTop) {
    EXPECT_GT(ink('A'), 2000);
    EXPECT_EQ(ink(' '), 0);
    EXPECT_EQ(ink(0), 0);
    // Upright: the underscore's ink is in the lower half of its cell, the caret's in the upper.
    EXPECT_EQ(ink('_', 0, 8), 0);
    EXPECT_GT(ink('_', 8, 16), 0);
    EXPECT_GT(ink('^', 0, 8), 0);
    EXPECT_EQ(ink('^', 8, 16), 0);
    // Read straight from the file's bytes, bottom row first: the picture's top row of
    // cells, stored last, holds codes 0-15, all empty; its bottom row, stored first,
    // holds bold 'p' to '~'.
    const auto storedInk = [&](int cellRow, int cellColumn) {
        int sum = 0;
        for (int y = cellRow * atlasCell; y < (cellRow + 1) * atlasCell; ++y) {
            const size_t fileRow = static_cast<size_t>(atlasSize - 1 - y);
            for (int x = cellColumn * atlasCell; x < (cellColumn + 1) * atlasCell; ++x)
                sum += static_cast<unsigned char>(bytes[18 + (fileRow * atlasSize + x) * 4 + 3]);
        }
        return sum;
    };
    for (int column = 0; column < 16; ++column) EXPECT_EQ(storedInk(0, column), 0) << column;
    EXPECT_GT(storedInk(15, 0), 0) << "bold p";
    // The cell of '0' (48) sits in the fourth row from the top.
    EXPECT_GT(ink('0'), 0);
}

TEST_F(FontImage, SecondSetIsTheSameCharactersInBold) {
    for (int code : {'A', 'e', '7', 'W'}) {
        EXPECT_GT(ink(code + 128), ink(code)) << static_cast<char>(code);
        EXPECT_GT(ink(code + 128), 0);
    }
    EXPECT_EQ(ink(' ' + 128), 0);
}

TEST_F(FontImage, GlyphsLeaveRoomForTheTenPixelAdvance) {
    // A cell drawn 12 pixels wide shows 16 texels; the next glyph starts 10 pixels on,
    // so ink must stay within the first 13 texels to keep neighbours apart.
    for (int code = 0; code < 256; ++code)
        for (int y = 0; y < atlasCell; ++y)
            for (int x = 14; x < atlasCell; ++x)
                EXPECT_EQ(atlas.at((code % 16) * atlasCell + x, (code / 16) * atlasCell + y), 0) << code;
}

TEST_F(FontImage, GeneratorReproducesTheFileByteForByte) {
    FontAtlas fresh;
    std::string error;
    ASSERT_TRUE(renderFontAtlas("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", fresh, error))
        << error;
    EXPECT_TRUE(encodeAtlasTga(fresh) == bytes);
}

TEST(FontGenerator, MissingFontIsReported) {
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(renderFontAtlas("/nonexistent/font.ttf", "/nonexistent/bold.ttf", atlas, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
