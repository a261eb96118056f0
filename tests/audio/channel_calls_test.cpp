// The calls Channel, Channel3D, SoundEntity and the device functions make on the sound
// library, checked against the recording double.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstdio>
#include <memory>

#include "audio/channel.h"
#include "common/console.h"
#include "support/recording_sound_library.h"
#include "audio/sound_entity.h"
#include "audio/vfs_callbacks.h"
#include "support/mounted_folder.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using testing::ElementsAre;

namespace {

// Destroys quietly: the destructors' lines are checked in their own tests.
template <class T>
void quietly(std::unique_ptr<T>& object) {
    ConsoleCapture quiet;
    object.reset();
}

std::string hex(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)));
    return text;
}

TEST(ChannelCalls, ConstructionLoadsAndBindsAPausedPlayback) {
    RecordingSoundLibrary library;
    Channel channel("speech\\hi.wav", soundModeNormal);
    EXPECT_THAT(library.calls(), ElementsAre("loadSample(-1, speech\\hi.wav, 0x130, 0, 0)",
                                             "playSoundEx(-1, sample1, null, paused)"));
    EXPECT_EQ(channel.channel, 0);
    EXPECT_NE(channel.sample, nullptr);
}

TEST(ChannelCalls, Channel3DAddsThe3dFlagAndLoopsAtVolume64) {
    RecordingSoundLibrary library;
    Channel3D channel("sounds\\a.wav", soundModeLoopNormal);
    EXPECT_THAT(library.calls(),
                ElementsAre("loadSample(-1, sounds\\a.wav, 0x1002, 0, 0)",
                            "playSoundEx(-1, sample1, null, paused)", "setLoopMode(0, 2)",
                            "setVolume(0, 64)"));
}

TEST(ChannelCalls, TwoPlaysLeaveOnePlaybackStartedByTheSecond) {
    RecordingSoundLibrary library;
    Channel channel("a.wav", 0);
    library.clearCalls();
    EXPECT_EQ(channel.play(), 1);
    EXPECT_EQ(channel.play(), 2);
    EXPECT_THAT(library.calls(), ElementsAre("stopSound(0)", "playSound(-1, sample1)",
                                             "stopSound(1)", "playSound(-1, sample1)"));
    EXPECT_EQ(channel.channel, 2);
}

TEST(ChannelCalls, StopAfterTheEndStopsTheOldHandleOnceAndIsPlayingTurnsFalseWithoutACall) {
    RecordingSoundLibrary library;
    Channel channel("a.wav", 0);
    channel.play();
    library.setPlaying(channel.channel, false);  // the playback ended by itself
    EXPECT_FALSE(channel.isPlaying());
    library.clearCalls();
    channel.stop();
    channel.stop();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_THAT(library.calls(), ElementsAre("stopSound(1)"));
    EXPECT_EQ(channel.channel, -1);
}

// Without a playback: which operations pass -1 to the library and which call nothing.
TEST(ChannelCalls, WithoutAPlaybackOnlyPauseAndSetPositionReachTheLibrary) {
    RecordingSoundLibrary library;
    library.failLoad("missing.wav");
    Channel channel("missing.wav", 0);
    EXPECT_EQ(channel.sample, nullptr);
    EXPECT_EQ(channel.channel, -1);
    library.clearCalls();

    channel.stop();
    channel.setLoop(true);
    channel.setVolume(128);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_TRUE(library.calls().empty());

    channel.pause();
    channel.setPosition(1.5f, 0.25f, -2);
    EXPECT_THAT(library.calls(),
                ElementsAre("setPaused(-1, true)", "set3dAttributes(-1, (1.5, 0.25, -2), null)"));
}

TEST(ChannelCalls, PlaybackOperationsNameTheCurrentHandle) {
    RecordingSoundLibrary library;
    Channel channel("a.wav", 0);
    channel.play();
    library.clearCalls();
    channel.setLoop(false);
    channel.setLoop(true);
    channel.setVolume(256);
    channel.pause();
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_THAT(library.calls(), ElementsAre("setLoopMode(1, 1)", "setLoopMode(1, 2)",
                                             "setVolume(1, 256)", "setPaused(1, true)",
                                             "isPlaying(1)"));
}

TEST(ChannelCalls, FailedLoadPlaysNothing) {
    RecordingSoundLibrary library;
    library.failLoad("bad.wav");
    Channel channel("bad.wav", 0);
    EXPECT_EQ(channel.play(), -1);
    EXPECT_FALSE(channel.isPlaying());
}

TEST(ChannelCalls, DestructionPrintsOneLineStopsThePlaybackAndFreesTheSample) {
    struct Case {
        const char* file;
        bool fails;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a.wav", false, {"stopSound(0)", "freeSample(sample1)"}},
        {"bad.wav", true, {"freeSample(null)"}},
    };
    for (const Case& c : cases) {
        RecordingSoundLibrary library;
        if (c.fails) library.failLoad(c.file);
        auto* channel = new Channel(c.file, 0);
        const std::string id = hex(channel);
        library.clearCalls();
        ConsoleCapture out;
        delete channel;
        EXPECT_EQ(out.text(), "deleting Channel (" + id + ")\n") << c.file;
        EXPECT_EQ(library.calls(), c.calls) << c.file;
        EXPECT_EQ(library.liveSamples(), 0) << c.file;
    }
}

TEST(DeviceCalls, InitAudioSetsUpInOrderAndInstallsTheVfsCallbacks) {
    RecordingSoundLibrary library;
    initAudio();
    EXPECT_THAT(library.calls(),
                ElementsAre("setMinHardwareChannels(16)", "setOutput(2)", "setSpeakerMode(5)",
                            "init(44100, 32, 0x2002)", "setFileCallbacks()"));
    EXPECT_EQ(library.openCallback, &vfsOpenCallback);
    EXPECT_EQ(library.closeCallback, &vfsCloseCallback);
    EXPECT_EQ(library.readCallback, &vfsReadCallback);
    EXPECT_EQ(library.seekCallback, &vfsSeekCallback);
    EXPECT_EQ(library.tellCallback, &vfsTellCallback);
    library.clearCalls();
    closeAudio();
    EXPECT_THAT(library.calls(), ElementsAre("close()"));
}

TEST(DeviceCalls, SetListenerPassesTheFrameThenUpdates) {
    RecordingSoundLibrary library;
    const float position[3] = {2.5f, 0.25f, 3.5f};
    const float forward[3] = {0, 0, 1};
    const float up[3] = {0, 1, 0};
    setListener(position, nullptr, forward, up);
    EXPECT_THAT(library.calls(),
                ElementsAre("setListenerAttributes((2.5, 0.25, 3.5), null, 0, 0, 1, 0, 1, 0)",
                            "update()"));
}

class SpeechSoundLoader : public testing::Test {
protected:
    void SetUp() override { folder_.dir().write("speech/hello.wav", "not really a wave"); }
    testsupport::MountedFolder folder_;
};

TEST_F(SpeechSoundLoader, ExistingFileGivesAPlainChannel) {
    RecordingSoundLibrary library;
    std::unique_ptr<Channel> channel(loadSpeechSound("speech\\hello.wav"));
    ASSERT_NE(channel, nullptr);
    EXPECT_THAT(library.calls(), ElementsAre("loadSample(-1, speech\\hello.wav, 0x130, 0, 0)",
                                             "playSoundEx(-1, sample1, null, paused)"));
    quietly(channel);
}

TEST_F(SpeechSoundLoader, MissingFilePrintsALineAndGivesNull) {
    RecordingSoundLibrary library;
    ConsoleCapture out;
    EXPECT_EQ(loadSpeechSound("speech\\gone.wav"), nullptr);
    EXPECT_EQ(out.text(), "failed to load speech\\gone.wav\n");
    EXPECT_TRUE(library.calls().empty());
}

TEST(SoundEntityCalls, ConstructionPlaysLoopsPlacesAndSetsTheTruncatedVolume) {
    RecordingSoundLibrary library;
    auto entity = std::make_unique<SoundEntity>(1, 7, 2.5f, 0.5f, 3.25f, 1, "drip", 128.9f, 0, 0,
                                                "sounds\\drip.wav");
    EXPECT_THAT(library.calls(),
                ElementsAre("loadSample(-1, sounds\\drip.wav, 0x1002, 0, 0)",
                            "playSoundEx(-1, sample1, null, paused)", "setLoopMode(0, 2)",
                            "setVolume(0, 64)", "stopSound(0)", "playSound(-1, sample1)",
                            "setLoopMode(1, 2)", "set3dAttributes(1, (2.5, 0.5, 3.25), null)",
                            "setVolume(1, 128)"));
    EXPECT_EQ(entity->position[2], 3.25);
    EXPECT_TRUE(entity->flag);
    quietly(entity);
}

TEST(SoundEntityCalls, LoopModeZeroLoadsANonLoopingSampleButStillLoopsThePlayback) {
    RecordingSoundLibrary library;
    auto entity = std::make_unique<SoundEntity>(0, 0, 0, 0, 0, 0, "x", 10, 0, 0, "a.wav");
    EXPECT_EQ(library.callsNamed("loadSample")[0], "loadSample(-1, a.wav, 0x1000, 0, 0)");
    EXPECT_EQ(library.callsNamed("setLoopMode").back(), "setLoopMode(1, 2)");
    quietly(entity);
}

// A maze file can hold any number: it is clamped to 0-256 before truncation.
TEST(SoundEntityCalls, VolumeIsClampedBeforeTruncation) {
    struct Case {
        float volume;
        int level;
    };
    const Case cases[] = {{128.9f, 128}, {255.5f, 255}, {256, 256}, {1e12f, 256},
                          {-3, 0},       {-1e12f, 0},   {0.99f, 0}, {NAN, 0}};
    for (const Case& c : cases) {
        RecordingSoundLibrary library;
        auto entity = std::make_unique<SoundEntity>(0, 0, 0, 0, 0, 0, "x", c.volume, 0, 0, "a.wav");
        EXPECT_EQ(library.callsNamed("setVolume").back(),
                  "setVolume(1, " + std::to_string(c.level) + ")")
            << c.volume;
        quietly(entity);
    }
}

TEST(SoundEntityCalls, PlayerSoundPlaysAtVolumeZeroAtTheOrigin) {
    RecordingSoundLibrary library;
    auto entity = std::make_unique<SoundEntity>("player smack", "player\\drip1.wav");
    EXPECT_EQ(library.callsNamed("set3dAttributes").back(), "set3dAttributes(1, (0, 0, 0), null)");
    EXPECT_EQ(library.callsNamed("setVolume").back(), "setVolume(1, 0)");
    quietly(entity);
}

TEST(SoundEntityCalls, DestructionPrintsItsLineThenTheChannelsEvenForAFailedLoad) {
    for (bool fails : {false, true}) {
        RecordingSoundLibrary library;
        if (fails) library.failLoad("sounds\\x.wav");
        auto* entity = new SoundEntity(1, 0, 0, 0, 0, 0, "x", 100, 0, 0, "sounds\\x.wav");
        const std::string entityId = hex(entity);
        const std::string channelId = hex(entity->channel.get());
        library.clearCalls();
        ConsoleCapture out;
        delete entity;
        EXPECT_EQ(out.text(), "deleting SoundEntity sounds\\x.wav (" + entityId +
                                  ")\ndeleting Channel (" + channelId + ")\n");
        EXPECT_EQ(library.count("freeSample"), 1);
        EXPECT_EQ(library.count("stopSound"), fails ? 0 : 1);
    }
}

}  // namespace
