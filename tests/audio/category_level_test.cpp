// Category levels and holds, rendered through OpenAL's loopback device and measured.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/channel.h"
#include "audio/loopback.h"
#include "audio/sound_category.h"
#include "audio/sound_entity.h"
#include "audio/sound_library.h"
#include "common/console.h"
#include "common/settings.h"
#include "mix_measure.h"
#include "support/paths.h"
#include "vfs/vfs.h"


namespace {

constexpr int rate = LoopbackAudio::sampleRate;
constexpr int tenth = rate / 10;

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

// A 440 Hz tone for the speech stream, 0.5 s at 22050 Hz.
std::vector<int16_t> speechTone() {
    std::vector<int16_t> tone(11025);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / 22050.0));
    return tone;
}

class CategoryLevels : public testing::Test {
protected:
    void SetUp() override {
        resetSettings();
        providerList().clear();
        mountFolder(mixmeasure::fixtureFolder().c_str());
        audio_ = std::make_unique<LoopbackAudio>(false);
        ASSERT_TRUE(audio_->isOpen());
        applyVolumeSettings();
        const float position[3] = {5.5f, 0.25f, 5.5f};
        const float forward[3] = {0, 0, 1};
        const float up[3] = {0, 1, 0};
        setListener(position, nullptr, forward, up);
    }
    void TearDown() override {
        ConsoleCapture quiet;
        for (SoundCategory c : {SoundCategory::mazeSounds, SoundCategory::walkerSounds}) holdCategory(c, false);
        entities_.clear();
        stream_.reset();
        audio_.reset();
        resetSettings();
        applyVolumeSettings();
        providerList().clear();
    }
    // A looping noise one cell east of the listener.
    SoundEntity* maze(float volume) {
        entities_.push_back(std::make_unique<SoundEntity>(1, 0, 6.5f, 0.25f, 5.5f, 0, "maze", volume,
                                                          0, 0, "noise.wav"));
        return entities_.back().get();
    }
    SoundEntity* walker(int volume) {
        entities_.push_back(std::make_unique<SoundEntity>("walker", "noise.wav"));
        SoundEntity* sound = entities_.back().get();
        sound->channel->setPosition(6.5f, 0.25f, 5.5f);
        sound->channel->setVolume(volume);
        return sound;
    }
    // RMS of both ears over 0.3 s, after 0.05 s for a change to settle.
    double level() {
        audio_->render(tenth / 2);
        return mixmeasure::rms(audio_->render(3 * tenth));
    }
    // RMS of the speech stream fed with the tone, over 0.3 s.
    double speechLevel() {
        if (!stream_) stream_ = openPcmStream(22050);
        const std::vector<int16_t> tone = speechTone();
        stream_->queue(tone.data(), static_cast<int>(tone.size()));
        audio_->render(tenth / 2);
        double result = mixmeasure::rms(audio_->render(3 * tenth));
        stream_->flush();
        audio_->render(tenth / 10);
        return result;
    }
    void setVolume(Setting setting, int percent) {
        ASSERT_TRUE(setSetting(setting, std::to_string(percent)));
        applyVolumeSettings();
    }

    std::unique_ptr<LoopbackAudio> audio_;
    std::vector<std::unique_ptr<SoundEntity>> entities_;
    std::unique_ptr<PcmStream> stream_;
};

TEST(SteppedVolume, StepsOfThreeDecibelsBetweenMinusThirtyAndPlusSix) {
    struct Case {
        int percent, steps, expected;
    } cases[] = {
        {100, -1, 71}, {100, -2, 50}, {71, -1, 50}, {100, 1, 141}, {100, 2, 200}, {200, 1, 200},
        {100, -10, 3}, {3, -1, 3},    {0, -1, 0},   {0, 1, 3},     {70, 0, 71},   {60, -1, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(steppedVolume(c.percent, c.steps), c.expected) << c.percent << " by " << c.steps;
}

TEST_F(CategoryLevels, MazeSoundsLoweredTwiceAreSixDecibelsDownAndNothingElseMoves) {
    maze(128);
    const double mazeBefore = level();
    ASSERT_GT(mazeBefore, 0.005);
    setVolume(Setting::mazeSoundsVolume,
              steppedVolume(steppedVolume(settingNumber(Setting::mazeSoundsVolume), -1), -1));
    EXPECT_NEAR(decibels(level() / mazeBefore), -6.0, 0.5);
    entities_.clear();

    // The walker's sounds and speech keep their levels at the lowered maze level.
    const double speechAtLowMaze = speechLevel();
    walker(128);
    const double walkerAtLowMaze = level();
    setVolume(Setting::mazeSoundsVolume, 100);
    EXPECT_NEAR(decibels(level() / walkerAtLowMaze), 0.0, 0.5);
    entities_.clear();
    audio_->render(tenth);
    EXPECT_NEAR(decibels(speechLevel() / speechAtLowMaze), 0.0, 0.3);
}

TEST_F(CategoryLevels, SpeechHasALevelOfItsOwnOnTheStream) {
    const double full = speechLevel();
    ASSERT_GT(full, 0.01);
    setVolume(Setting::speechVolume, 50);
    EXPECT_NEAR(decibels(speechLevel() / full), -6.0, 0.3);
    setVolume(Setting::speechVolume, 0);
    EXPECT_LT(speechLevel(), 1e-4);
    // A stream opened while the level is low starts at that level.
    stream_.reset();
    setVolume(Setting::speechVolume, 50);
    EXPECT_NEAR(decibels(speechLevel() / full), -6.0, 0.3);
}

TEST_F(CategoryLevels, ALevelReachesSoundsAlreadyPlayingAndNewOnes) {
    maze(200);
    const double before = level();
    setVolume(Setting::mazeSoundsVolume, 0);
    EXPECT_LT(level(), 1e-4) << "a playing maze sound follows the level at once";
    entities_.clear();
    maze(200);
    EXPECT_LT(level(), 1e-4) << "a new maze sound starts at the level";
    setVolume(Setting::mazeSoundsVolume, 50);
    EXPECT_NEAR(decibels(level() / before), -6.0, 0.5);
}

TEST_F(CategoryLevels, HeldMazeAndWalkerSoundsFallSilentWhileSpeechGoesOn) {
    maze(200);
    walker(128);
    const double playing = level();
    ASSERT_GT(playing, 0.005);
    holdCategory(SoundCategory::mazeSounds, true);
    holdCategory(SoundCategory::walkerSounds, true);
    EXPECT_LT(level(), 1e-4);
    EXPECT_GT(speechLevel(), 0.01) << "speech is never held";
    // A playback started while held waits too.
    entities_.back()->channel->play();
    entities_.back()->channel->setVolume(128);
    EXPECT_LT(level(), 1e-4);
    holdCategory(SoundCategory::mazeSounds, false);
    holdCategory(SoundCategory::walkerSounds, false);
    // Both resume; the restarted noise no longer adds in phase with the other, so the
    // sum is about 3 dB below the start's.
    EXPECT_GT(decibels(level() / playing), -4.5);
}

TEST_F(CategoryLevels, ReleasingAHoldLeavesPlaybacksTheGamePausedAlone) {
    Channel waiting("noise.wav", soundModeLoopNormal, SoundCategory::walkerSounds);  // waits paused
    SoundEntity* paused = walker(200);
    paused->channel->pause();
    holdCategory(SoundCategory::walkerSounds, true);
    holdCategory(SoundCategory::walkerSounds, false);
    EXPECT_LT(level(), 1e-4);
}

// HRTF chosen in the Settings menu switches the open device: a sound far to the east
// reaches the left ear only with it.
TEST_F(CategoryLevels, HrtfSwitchesOnTheOpenDevice) {
    const float position[3] = {5.5f, 0.25f, 5.5f};
    const float forward[3] = {0, 0, 1};
    const float up[3] = {0, 1, 0};
    maze(255);
    entities_.back()->channel->setPosition(8.5f, 0.25f, 5.5f);
    auto leftShare = [&] {
        setListener(position, nullptr, forward, up);
        audio_->render(tenth / 2);
        const auto level = mixmeasure::levels(audio_->render(3 * tenth));
        return level.left / level.right;
    };
    ASSERT_FALSE(audio_->hrtfEnabled());
    const double panned = leftShare();
    soundLibrary().setSoundOutput(SoundOutput::binaural);
    EXPECT_TRUE(audio_->hrtfEnabled());
    const double binaural = leftShare();
    soundLibrary().setSoundOutput(SoundOutput::panned);
    EXPECT_FALSE(audio_->hrtfEnabled());
    EXPECT_LT(panned, 0.05);
    EXPECT_GT(binaural, 0.1);
    EXPECT_LT(leftShare(), 0.05);
}

}  // namespace
