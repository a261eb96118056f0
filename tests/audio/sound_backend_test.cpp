// The sound backends picked by name, and the silent one the game falls back to when no
// device opens (a real device without one: device_test.cpp).
#include <gtest/gtest.h>

#include <memory>

#include "audio/channel.h"
#include "audio/sound_entity.h"
#include "common/console.h"
#include "support/mounted_folder.h"
#include "support/paths.h"


TEST(SoundBackend, OnlyTheTwoNamesGiveABackend) {
    EXPECT_NE(soundBackend("openal"), nullptr);
    EXPECT_NE(soundBackend("null"), nullptr);
    EXPECT_NE(soundBackend("openal"), soundBackend("null"));
    EXPECT_EQ(soundBackend("openal"), soundBackend("openal")) << "one object per process";
    for (const char* name : {"", "OpenAL", "fmod", "none"}) {
        EXPECT_EQ(soundBackend(name), nullptr) << name;
        EXPECT_FALSE(chooseSoundBackend(name)) << name;
    }
    EXPECT_EQ(&soundLibrary(), soundBackend("openal")) << "a refused name changes nothing";
}

TEST(SoundBackend, ChosenBackendServesTheGameUntilATestInstallsItsOwn) {
    ASSERT_TRUE(chooseSoundBackend("null"));
    EXPECT_EQ(&soundLibrary(), soundBackend("null"));
    {
        ScopedSoundLibrary installed(*soundBackend("openal"));
        EXPECT_EQ(&soundLibrary(), soundBackend("openal"));
    }
    EXPECT_EQ(&soundLibrary(), soundBackend("null"));
    ASSERT_TRUE(chooseSoundBackend("openal"));
    EXPECT_EQ(&soundLibrary(), soundBackend("openal"));
}

// The game's whole sound path on the silent backend: an existing file loads nothing,
// nothing ever plays, nothing is printed but the deletion lines, and no speech stream.
TEST(SoundBackend, NullBackendPlaysNothingAndEveryCallIsHarmless) {
    testsupport::MountedFolder folder;
    folder.dir().write("tone.wav", "RIFF");
    ScopedSoundLibrary silent(*soundBackend("null"));
    ConsoleCapture out;
    initAudio();
    auto entity = std::make_unique<SoundEntity>(1, 0, 2.5f, 0.25f, 1.5f, 0, "drip", 255.0f, 0.0f,
                                                0.0f, "tone.wav");
    EXPECT_EQ(entity->channel->channel, -1);
    EXPECT_FALSE(entity->channel->isPlaying());
    std::unique_ptr<Channel> tone(loadSpeechSound("tone.wav"));
    ASSERT_NE(tone, nullptr) << "the file exists; only the device is missing";
    EXPECT_EQ(tone->play(), -1);
    tone->setVolume(256);
    tone->setLoop(true);
    EXPECT_FALSE(tone->isPlaying());
    const float at[3] = {1, 0, 1}, forward[3] = {0, 0, 1}, up[3] = {0, 1, 0};
    setListener(at, nullptr, forward, up);
    EXPECT_EQ(openPcmStream(22050), nullptr);
    tone.reset();
    entity.reset();
    closeAudio();
    const std::string printed = out.text();
    EXPECT_EQ(printed.find("deleting Channel"), 0u) << printed;
    EXPECT_EQ(printed.find("failed"), std::string::npos) << printed;
}
