// The real sound backend rendered through OpenAL's loopback device and measured.
#include <AL/al.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/channel.h"
#include "audio/loopback.h"
#include "audio/sound_decoder.h"
#include "audio/sound_entity.h"
#include "audio/vfs_callbacks.h"
#include "common/console.h"
#include "mix_measure.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using mixmeasure::levels;

namespace {

constexpr int rate = LoopbackAudio::sampleRate;
constexpr int tenth = rate / 10;  // frames in 0.1 s

// Fixtures mounted as the base folder; the console lines of the destructors swallowed.
class LoopbackMix : public testing::Test {
protected:
    void SetUp() override {
        providerList().clear();
        mountFolder(mixmeasure::fixtureFolder().c_str());
    }
    void TearDown() override {
        ConsoleCapture quiet;
        entities_.clear();
        channels_.clear();
        audio_.reset();
        providerList().clear();
    }
    void open(bool hrtf) {
        audio_ = std::make_unique<LoopbackAudio>(hrtf);
        ASSERT_TRUE(audio_->isOpen());
        ASSERT_EQ(audio_->hrtfEnabled(), hrtf);
    }
    // The listener as the frame places it: forward (0, 0, 1), up (0, 1, 0).
    void listenAt(float x, float z) {
        const float position[3] = {x, 0.25f, z};
        const float forward[3] = {0, 0, 1};
        const float up[3] = {0, 1, 0};
        setListener(position, nullptr, forward, up);
    }
    SoundEntity* entity(float x, float z, float volume, const char* file = "noise.wav") {
        entities_.push_back(
            std::make_unique<SoundEntity>(1, 0, x, 0.25f, z, 0, "test", volume, 0, 0, file));
        return entities_.back().get();
    }
    Channel* channel(const char* file, int mode) {
        channels_.push_back(std::make_unique<Channel>(file, mode));
        return channels_.back().get();
    }
    std::vector<float> render(int frames) { return audio_->render(frames); }

    std::unique_ptr<LoopbackAudio> audio_;
    std::vector<std::unique_ptr<SoundEntity>> entities_;
    std::vector<std::unique_ptr<Channel>> channels_;
};

// East is heard on the right and west on the left, with and without HRTF.
TEST_F(LoopbackMix, EastIsOnTheRightAndWestOnTheLeft) {
    for (bool hrtf : {false, true}) {
        for (float dx : {3.0f, -3.0f}) {
            SCOPED_TRACE(std::string(hrtf ? "HRTF " : "panning ") + (dx > 0 ? "east" : "west"));
            open(hrtf);
            listenAt(5.5f, 5.5f);
            entity(5.5f + dx, 5.5f, 255);
            render(tenth);
            const auto level = levels(render(3 * tenth));
            const double louder = dx > 0 ? level.right : level.left;
            const double softer = dx > 0 ? level.left : level.right;
            EXPECT_GT(louder, 0.02);
            EXPECT_GT(louder, 2 * softer);
            TearDown();
            SetUp();
        }
    }
}

// The sound stays where it was placed; the listener walking past it hears it move from
// the right to the left.
TEST_F(LoopbackMix, MovingTheListenerMovesTheSoundAround) {
    open(true);
    entity(5.5f, 5.5f, 255);
    listenAt(2.5f, 5.5f);
    render(tenth);
    const auto before = levels(render(tenth));
    listenAt(8.5f, 5.5f);
    render(tenth / 10);
    const auto after = levels(render(tenth));
    EXPECT_GT(before.right, 2 * before.left);
    EXPECT_GT(after.left, 2 * after.right);
}

// Renders a noise burst from the start of the sample: from an entity at (x, z) with the
// listener at (5.5, 5.5), or, for reference, from a raw OpenAL source placed relative to
// the listener (OpenAL's own frame: -z ahead).
class HrtfDirection : public LoopbackMix {
protected:
    std::vector<float> fromEntity(float x, float z) {
        open(true);
        listenAt(5.5f, 5.5f);
        entity(x, z, 255);
        auto mix = render(2 * tenth);
        TearDown();
        SetUp();
        return mix;
    }
    std::vector<float> fromRelativeSource(float x, float y, float z) {
        open(true);
        DecodedSound noise;
        const SoundFileCallbacks files{vfsOpenCallback, vfsCloseCallback, vfsReadCallback,
                                       vfsSeekCallback, vfsTellCallback};
        EXPECT_TRUE(decodeSound("noise.wav", files, noise));
        ALuint buffer = 0, source = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, noise.samples.data(),
                     static_cast<ALsizei>(noise.samples.size() * sizeof(float)), noise.sampleRate);
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, AL_TRUE);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, x, y, z);
        alSourcePlay(source);
        auto mix = render(2 * tenth);
        alSourceStop(source);
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
        TearDown();
        SetUp();
        return mix;
    }
};

TEST_F(HrtfDirection, NorthIsStraightAheadAndDiffersFromSouth) {
    const auto north = fromEntity(5.5f, 2.5f);
    const auto ahead = fromRelativeSource(0, 0, -3);
    const auto south = fromEntity(5.5f, 8.5f);
    const double level = mixmeasure::rms(ahead);
    ASSERT_GT(level, 0.01);
    EXPECT_LT(mixmeasure::difference(north, ahead), 0.01 * level);
    EXPECT_GT(mixmeasure::difference(north, south), 0.3 * level);
}

TEST_F(LoopbackMix, DistanceAttenuatesInverselyFromOneCell) {
    struct Case {
        float distance;
        double gain;  // relative to one cell away
    };
    const Case cases[] = {{0.5f, 1.0}, {2, 0.5}, {4, 0.25}};
    auto levelAt = [&](float distance) {
        open(false);
        listenAt(5.5f, 5.5f);
        entity(5.5f, 5.5f - distance, 255);  // ahead: both ears alike
        render(tenth);
        const auto level = levels(render(2 * tenth));
        TearDown();
        SetUp();
        return level.left + level.right;
    };
    const double reference = levelAt(1);
    for (const Case& c : cases)
        EXPECT_NEAR(levelAt(c.distance) / reference, c.gain, 0.03 * c.gain) << c.distance;
}

// The wall smack: a fresh playback nobody placed sounds at the listener, centred and
// at the level of a sound one cell away (no attenuation), wherever the listener is.
TEST_F(LoopbackMix, AnUnplacedPlaybackIsCentredAndUnattenuated) {
    open(false);
    listenAt(9.5f, 2.5f);
    SoundEntity* smack = entity(0, 0, 0);
    smack->channel->play();
    smack->channel->setVolume(255);
    render(tenth);
    const auto unplaced = levels(render(2 * tenth));
    smack->channel->setPosition(9.5f, 0.25f, 1.5f);  // one cell ahead
    render(tenth);
    const auto oneCell = levels(render(2 * tenth));
    EXPECT_NEAR(unplaced.left, unplaced.right, 0.02 * unplaced.left);
    EXPECT_NEAR(unplaced.left + unplaced.right, oneCell.left + oneCell.right,
                0.05 * (oneCell.left + oneCell.right));
}

// A stereo file loaded as a 3D sound is mixed down to mono (a stereo buffer would stay
// on its left channel); a plain (2D) sound ignores positions and stays centred.
TEST_F(LoopbackMix, ThreeDimensionalSamplesAreMonoAndPlainOnesIgnorePositions) {
    open(false);
    listenAt(0, 0);
    SoundEntity* placed = entity(0, 0, 255, "tone_left.wav");
    placed->channel->play();  // unplaced: centred
    auto level = levels(render(tenth));
    EXPECT_GT(level.right, 0.05);
    EXPECT_NEAR(level.left, level.right, 0.02 * level.left);
    placed->channel->stop();

    Channel* plain = channel("noise.wav", soundModeNormal);
    plain->play();
    plain->setPosition(8, 0, 0);
    render(tenth);
    level = levels(render(tenth));
    EXPECT_GT(level.left, 0.05);
    EXPECT_NEAR(level.left, level.right, 0.02 * level.left);
}

TEST_F(LoopbackMix, VolumeMapsLinearlyAndZeroIsSilent) {
    struct Case {
        int volume;
        double gain;
    };
    const Case cases[] = {{255, 1.0}, {256, 1.0}, {1000, 1.0}, {128, 128 / 255.0},
                          {64, 64 / 255.0}, {0, 0.0}, {-5, 0.0}};
    open(false);
    Channel* noise = channel("noise.wav", soundModeNormal | soundModeLoopNormal);
    noise->play();
    render(tenth);
    const double full = levels(render(tenth)).left;
    ASSERT_GT(full, 0.05);
    for (const Case& c : cases) {
        noise->play();
        noise->setVolume(c.volume);
        render(tenth / 10);  // a gain change ramps in over the first few milliseconds
        const auto level = levels(render(tenth));
        EXPECT_NEAR(level.left / full, c.gain, 0.01) << c.volume;
        if (c.gain == 0) {
            EXPECT_EQ(level.peak, 0.0) << c.volume;
        }
    }
}

TEST_F(LoopbackMix, VolumeZeroEntityIsSilentFromTheStart) {
    open(true);
    listenAt(5.5f, 5.5f);
    entity(6.5f, 5.5f, 0);
    EXPECT_EQ(levels(render(3 * tenth)).peak, 0.0);
}

TEST_F(LoopbackMix, StopSilences) {
    open(false);
    SoundEntity* loop = entity(0, 0, 255);
    loop->channel->play();
    loop->channel->setVolume(255);
    EXPECT_GT(levels(render(tenth)).peak, 0.05);
    loop->channel->stop();
    EXPECT_FALSE(loop->channel->isPlaying());
    EXPECT_EQ(levels(render(tenth)).peak, 0.0);
}

TEST_F(LoopbackMix, ANonLoopingSampleEndsAndStopsPlaying) {
    open(false);
    Channel* tone = channel("tone.wav", soundModeNormal);
    EXPECT_TRUE(tone->isPlaying());  // waiting paused still counts as a playback
    EXPECT_EQ(levels(render(tenth)).peak, 0.0);
    tone->play();
    EXPECT_TRUE(tone->isPlaying());
    EXPECT_GT(levels(render(2 * tenth)).peak, 0.2);  // 0.25 s long
    EXPECT_TRUE(tone->isPlaying());
    render(tenth);
    EXPECT_FALSE(tone->isPlaying());
    EXPECT_EQ(levels(render(tenth)).peak, 0.0);
    EXPECT_NE(tone->channel, -1);  // ended, not stopped: the handle stays
}

TEST_F(LoopbackMix, PausedPlaybackIsSilentButStillPlaying) {
    open(false);
    Channel* noise = channel("noise.wav", soundModeNormal | soundModeLoopNormal);
    noise->play();
    EXPECT_GT(levels(render(tenth)).peak, 0.05);
    noise->pause();
    render(tenth / 10);
    EXPECT_EQ(levels(render(tenth)).peak, 0.0);
    EXPECT_TRUE(noise->isPlaying());
}

// An ended playback's slot is reused by another playback sooner or later; the old
// handle then must not reach the new playback.
TEST_F(LoopbackMix, AStaleHandleDoesNotTouchTheNewPlaybackInItsSlot) {
    open(false);
    Channel* tone = channel("tone.wav", soundModeNormal);
    tone->play();
    render(4 * tenth);
    ASSERT_FALSE(tone->isPlaying());
    const int stale = tone->channel;

    Channel* other = channel("noise.wav", soundModeNormal | soundModeLoopNormal);
    bool sameSlot = false;
    for (int i = 0; i < 1000 && !sameSlot; ++i) {
        other->play();
        sameSlot = (other->channel & 0xFF) == (stale & 0xFF);
    }
    ASSERT_TRUE(sameSlot);
    ASSERT_NE(other->channel, stale);

    EXPECT_FALSE(tone->isPlaying());
    tone->setVolume(0);
    tone->setLoop(false);
    tone->pause();
    tone->setPosition(100, 0, 100);
    tone->stop();
    EXPECT_EQ(tone->channel, -1);
    EXPECT_TRUE(other->isPlaying());
    render(tenth);
    const auto level = levels(render(tenth));
    EXPECT_GT(level.peak, 0.05);
    EXPECT_NEAR(level.left, level.right, 0.02 * level.left);
}

// Every format decodes through the virtual file system and plays the same 440 Hz tone.
TEST_F(LoopbackMix, EachFormatDecodesThroughTheFileSystemAndPlays) {
    const char* files[] = {"tone.wav", "tone.mp3", "tone.ogg", "tone.flac", "tone_float.wav"};
    const SoundFileCallbacks callbacks{vfsOpenCallback, vfsCloseCallback, vfsReadCallback,
                                       vfsSeekCallback, vfsTellCallback};
    open(false);
    double wavLevel = 0;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        DecodedSound sound;
        ASSERT_TRUE(decodeSound(file, callbacks, sound));
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.sampleRate, 22050);
        // MP3 adds encoder delay and padding to the 5512 frames.
        EXPECT_GE(sound.frames(), 5512);
        EXPECT_LE(sound.frames(), 5512 + 2400);

        Channel* tone = channel(file, soundModeNormal);
        tone->play();
        tone->setVolume(255);
        const auto mix = render(2 * tenth);
        const auto level = levels(mix, tenth / 2, tenth);
        // The same tone at the same level in every format, centred.
        if (wavLevel == 0) wavLevel = level.left;
        EXPECT_GT(level.left, 0.1);
        EXPECT_NEAR(level.left, wavLevel, 0.1 * wavLevel);  // MP3 at 64 kbit/s loses a little
        EXPECT_NEAR(level.left, level.right, 0.01 * wavLevel);
        const std::vector<float> middle(mix.begin() + tenth / 2 * 2, mix.begin() + 3 * tenth / 2 * 2);
        EXPECT_NEAR(mixmeasure::crossingsPerSecond(middle, 0, rate), 880, 15);
        tone->stop();
    }
}

TEST_F(LoopbackMix, MissingOrGarbageFileGivesASilentEntity) {
    testsupport::TempDir dir;
    std::string garbage;
    for (int i = 0; i < 4000; ++i) garbage += static_cast<char>((i * 7919) % 251);
    dir.write("garbage.wav", garbage);
    dir.write("empty.mp3", "");
    dir.write("text.ogg", "OggS but not really");
    mountFolder(dir.path().c_str());
    open(false);
    listenAt(0, 0);
    for (const char* file : {"missing.wav", "garbage.wav", "empty.mp3", "text.ogg"}) {
        SCOPED_TRACE(file);
        SoundEntity* silent = entity(0.5f, 0, 255, file);
        EXPECT_EQ(silent->channel->sample, nullptr);
        EXPECT_EQ(silent->channel->play(), -1);
        EXPECT_FALSE(silent->channel->isPlaying());
        EXPECT_EQ(levels(render(tenth)).peak, 0.0);
    }
}

}  // namespace
