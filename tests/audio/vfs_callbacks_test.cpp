// The sound library's file callbacks over the virtual file system, and the decoder that
// reads through them.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/channel.h"
#include "audio/loopback.h"
#include "audio/sound_decoder.h"
#include "audio/vfs_callbacks.h"
#include "common/console.h"
#include "mix_measure.h"
#include "support/mounted_folder.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using testsupport::TempDir;

namespace {

class VfsCallbacks : public testing::Test {
protected:
    void SetUp() override { folder_.dir().write("sounds/ten.bin", "0123456789"); }
    testsupport::MountedFolder folder_;
};

TEST_F(VfsCallbacks, OpenReadsAFileOfTheFileSystemOrGivesNull) {
    EXPECT_EQ(vfsOpenCallback("sounds\\missing.bin"), nullptr);
    void* handle = vfsOpenCallback("sounds\\ten.bin");
    ASSERT_NE(handle, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(vfsReadCallback(buffer, 4, handle), 4);
    EXPECT_EQ(std::string(buffer), "0123");
    EXPECT_EQ(vfsTellCallback(handle), 4);
    EXPECT_EQ(vfsReadCallback(buffer, 16, handle), 6);
    EXPECT_EQ(vfsReadCallback(buffer, 16, handle), 0);
    vfsCloseCallback(handle);
}

TEST_F(VfsCallbacks, SeekAnswersZeroForTheThreeModesAndMinusOneOtherwise) {
    struct Case {
        int position;
        int mode;
        int result;
        int positionAfter;  // from 5
    };
    const Case cases[] = {
        {2, 0, 0, 2}, {2, 1, 0, 7}, {-3, 2, 0, 7}, {0, 2, 0, 10}, {1, 7, -1, 5}, {1, -1, -1, 5},
    };
    for (const Case& c : cases) {
        void* handle = vfsOpenCallback("sounds/ten.bin");
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(vfsSeekCallback(handle, 5, 0), 0);
        EXPECT_EQ(vfsSeekCallback(handle, c.position, c.mode), c.result) << c.mode;
        EXPECT_EQ(vfsTellCallback(handle), c.positionAfter) << c.mode;
        vfsCloseCallback(handle);
    }
}

TEST_F(VfsCallbacks, TellOfANullHandleSaysSoAndAnswersZero) {
    ConsoleCapture out;
    EXPECT_EQ(vfsTellCallback(nullptr), 0);
    EXPECT_EQ(out.text(), "ERROR: TVFSStream::getPosition called on an uninitialized object!\n");
}

// Every file the decoder opens is closed again, whatever it held.
TEST(SoundDecoder, ClosesEveryFileItOpens) {
    static int opened = 0, closed = 0;
    SoundFileCallbacks counting{
        [](const char* name) -> void* {
            void* handle = vfsOpenCallback(name);
            if (handle) ++opened;
            return handle;
        },
        [](void* handle) {
            ++closed;
            vfsCloseCallback(handle);
        },
        vfsReadCallback, vfsSeekCallback, vfsTellCallback};
    TempDir dir;
    dir.write("garbage.wav", std::string(3000, '\x5a'));
    dir.write("empty.flac", "");
    providerList().clear();
    mountFolder(mixmeasure::fixtureFolder().c_str());
    mountFolder(dir.path().c_str());
    struct Case {
        const char* file;
        bool decodes;
    };
    const Case cases[] = {{"tone.wav", true},      {"tone.mp3", true},    {"tone.ogg", true},
                          {"tone.flac", true},     {"garbage.wav", false}, {"empty.flac", false},
                          {"missing.wav", false}};
    for (const Case& c : cases) {
        opened = closed = 0;
        DecodedSound sound;
        EXPECT_EQ(decodeSound(c.file, counting, sound), c.decodes) << c.file;
        EXPECT_EQ(sound.samples.empty(), !c.decodes) << c.file;
        EXPECT_EQ(opened, closed) << c.file;
        EXPECT_EQ(opened, c.file == std::string("missing.wav") ? 0 : 1) << c.file;
    }
    providerList().clear();
}

// libsndfile reads headers a few bytes at a time, and a broken header can make it read
// on past the end: this 30-byte AIFF's comment chunk claims 42,000 comments. Each file
// is read through the callbacks in a few large reads, whatever libsndfile asks for;
// before, the comment chunk alone cost 177,000 reads of the file, about a second of
// a maze's loading.
TEST(SoundDecoder, ReadsEachFileInAFewLargeReads) {
    static int reads = 0, seeks = 0;
    SoundFileCallbacks counting{vfsOpenCallback, vfsCloseCallback,
                                [](void* buffer, int size, void* handle) {
                                    ++reads;
                                    return vfsReadCallback(buffer, size, handle);
                                },
                                [](void* handle, int position, int mode) {
                                    ++seeks;
                                    return vfsSeekCallback(handle, position, mode);
                                },
                                vfsTellCallback};
    TempDir dir;
    const unsigned char endlessComments[] = {'F', 'O', 'R', 'M', 0,    0,    0,    0xf0, 'A', 'I',
                                             'F', 'F', 'C', 'O', 'M',  'T',  0x0a, 0,    0,    0xa4,
                                             0xe7, 0x0b, '!',  0x01, 0x0a, 0,    0,    0xa4, 0x0f, 0x02};
    dir.write("comments.aiff", std::string(reinterpret_cast<const char*>(endlessComments), sizeof endlessComments));
    providerList().clear();
    mountFolder(mixmeasure::fixtureFolder().c_str());
    mountFolder(dir.path().c_str());
    for (const char* file : {"tone.wav", "tone.mp3", "tone.ogg", "tone.flac", "comments.aiff"}) {
        reads = seeks = 0;
        DecodedSound sound;
        decodeSound(file, counting, sound);
        EXPECT_GE(reads, 1) << file;
        EXPECT_LE(reads, 12) << file;
        EXPECT_EQ(seeks, 0) << file;
    }
    providerList().clear();
}

// A sound longer than the cap keeps its first whole frames, the same samples a full
// decode gives, and says it was cut; one that fits is whole and not cut.
TEST(SoundDecoder, KeepsAtMostTheCapInWholeFrames) {
    providerList().clear();
    mountFolder(mixmeasure::fixtureFolder().c_str());
    const SoundFileCallbacks callbacks{vfsOpenCallback, vfsCloseCallback, vfsReadCallback, vfsSeekCallback,
                                       vfsTellCallback};
    struct Case {
        const char* file;  // tone.flac: 5512 mono frames; tone_left.wav: 5512 stereo frames
        int cap;
        bool decodes;
        size_t samples;
        bool cut;
    };
    const Case cases[] = {
        {"tone.flac", maxSoundSamples, true, 5512, false},
        {"tone.flac", 5512, true, 5512, false},  // exactly the cap
        {"tone.flac", 5511, true, 5511, true},
        {"tone.flac", 1, true, 1, true},
        {"tone.flac", 0, false, 0, false},
        {"tone_left.wav", 11024, true, 11024, false},
        {"tone_left.wav", 4097, true, 4096, true},  // whole frames only
        {"tone_left.wav", 1, false, 0, false},      // not one frame fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " cap " + std::to_string(c.cap));
        DecodedSound whole, sound;
        ASSERT_TRUE(decodeSound(c.file, callbacks, whole));
        EXPECT_EQ(decodeSound(c.file, callbacks, sound, c.cap), c.decodes);
        EXPECT_EQ(sound.samples.size(), c.samples);
        EXPECT_EQ(sound.cut, c.cut);
        EXPECT_TRUE(std::equal(sound.samples.begin(), sound.samples.end(), whole.samples.begin()));
    }
    providerList().clear();
}

// A FLAC of a second of 440 Hz then 12 minutes of silence, 48 kHz mono: 150 KB that
// decode to 34.6 million samples. (Half a megabyte of FLAC holds an hour of silence,
// 690 MB of samples, which the game decoded whole.)
std::string writeLongFlac(const TempDir& dir) {
    const std::string path = dir.path() + "/long.flac";
    SF_INFO format{};
    format.samplerate = 48000;
    format.channels = 1;
    format.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &format);
    if (!file) return path;
    std::vector<short> second(48000, 0);
    for (int i = 0; i < 48000; ++i) second[i] = static_cast<short>(8000 * std::sin(2 * M_PI * 440 * i / 48000));
    sf_writef_short(file, second.data(), 48000);
    std::fill(second.begin(), second.end(), 0);
    for (int s = 0; s < 12 * 60; ++s) sf_writef_short(file, second.data(), 48000);
    sf_close(file);
    return path;
}

TEST(SoundDecoder, ASmallFileThatDecodesLongStopsAtTheCap) {
    TempDir dir;
    ASSERT_LT(std::filesystem::file_size(writeLongFlac(dir)), 300u * 1024);
    providerList().clear();
    mountFolder(dir.path().c_str());
    const SoundFileCallbacks callbacks{vfsOpenCallback, vfsCloseCallback, vfsReadCallback, vfsSeekCallback,
                                       vfsTellCallback};
    DecodedSound sound;
    ASSERT_TRUE(decodeSound("long.flac", callbacks, sound));
    EXPECT_EQ(sound.samples.size(), static_cast<size_t>(maxSoundSamples));
    EXPECT_TRUE(sound.cut);
    EXPECT_EQ(keptSeconds(sound), maxSoundSamples / 48000);
    providerList().clear();
}

// The game plays such a sound from its beginning and says once that it was cut.
TEST(SoundDecoder, ACutSoundPlaysItsBeginningAndSaysSo) {
    TempDir dir;
    writeLongFlac(dir);
    providerList().clear();
    mountFolder(dir.path().c_str());
    ConsoleCapture out;
    {
        LoopbackAudio audio(false);
        ASSERT_TRUE(audio.isOpen());
        Channel sound("long.flac", soundModeNormal);
        sound.play();
        sound.setVolume(255);
        const auto level = mixmeasure::levels(audio.render(LoopbackAudio::sampleRate / 10));
        EXPECT_GT(level.left, 0.05);
        EXPECT_NEAR(level.left, level.right, 0.01);
    }
    const std::string text = out.text();
    EXPECT_NE(text.find("Sound file long.flac is too long: only its first 699 seconds are played.\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("too long"), text.rfind("too long")) << text;
    providerList().clear();
}

TEST(SoundDecoder, MixToMonoAveragesTheChannels) {
    DecodedSound sound;
    sound.channels = 2;
    sound.sampleRate = 8000;
    sound.samples = {1.0f, 0.0f, -0.5f, 0.5f, 0.25f, 0.75f};
    mixToMono(sound);
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.samples, (std::vector<float>{0.5f, 0.0f, 0.5f}));
}

}  // namespace
