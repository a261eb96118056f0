// The three outputs, rendered through OpenAL's loopback device and measured: mono is one
// signal, sample for sample the same in both channels, that still falls with distance;
// speakers pan; headphones are binaural; and a change reaches the open device at once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/channel.h"
#include "audio/loopback.h"
#include "audio/sound_entity.h"
#include "audio/sound_library.h"
#include "audio/sound_output.h"
#include "common/console.h"
#include "common/settings.h"
#include "mix_measure.h"
#include "vfs/vfs.h"

namespace {

constexpr int rate = LoopbackAudio::sampleRate;
constexpr int tenth = rate / 10;

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

// Frames whose two channels differ, and the largest difference.
struct ChannelDifference {
    int frames = 0;
    double largest = 0;
};

ChannelDifference channelDifference(const std::vector<float>& mix) {
    ChannelDifference d;
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
        if (mix[i] == mix[i + 1]) continue;
        ++d.frames;
        d.largest = std::max(d.largest, static_cast<double>(std::fabs(mix[i] - mix[i + 1])));
    }
    return d;
}

class SoundOutputs : public testing::Test {
protected:
    void SetUp() override {
        resetSettings();
        providerList().clear();
        mountFolder(mixmeasure::fixtureFolder().c_str());
    }
    void TearDown() override {
        ConsoleCapture quiet;
        entities_.clear();
        plain_.reset();
        stream_.reset();
        audio_.reset();
        resetSettings();
        providerList().clear();
    }
    void open(SoundOutput output) {
        entities_.clear();
        plain_.reset();
        stream_.reset();
        audio_.reset();
        audio_ = std::make_unique<LoopbackAudio>(output);
        ASSERT_TRUE(audio_->isOpen());
        listenAt(5.5f, 5.5f);
    }
    void listenAt(float x, float z) {
        const float position[3] = {x, 0.25f, z};
        const float forward[3] = {0, 0, 1};
        const float up[3] = {0, 1, 0};
        setListener(position, nullptr, forward, up);
    }
    // A looping maze sound at (x, z).
    SoundEntity* place(const char* file, float x, float z, float volume = 255) {
        entities_.push_back(std::make_unique<SoundEntity>(1, 0, x, 0.25f, z, 0, "maze", volume, 0, 0, file));
        return entities_.back().get();
    }
    // Everything the game plays at once: a maze noise three cells east, another behind
    // to the west, a cue placed to the north-east, a plain stereo sample whose left
    // channel alone holds a tone (a recorded message), and the voice's stream.
    void playEverything() {
        place("noise.wav", 8.5f, 5.5f);
        place("noise.wav", 3.5f, 7.5f, 128);
        entities_.push_back(std::make_unique<SoundEntity>("cue", "tone.wav"));
        entities_.back()->channel->setLoop(true);
        entities_.back()->channel->setPosition(6.5f, 0.25f, 4.5f);
        entities_.back()->channel->setVolume(200);
        plain_ = loadSpeechSound("tone_left.wav");
        ASSERT_NE(plain_, nullptr);
        plain_->play();
        plain_->setLoop(true);
        plain_->setVolume(255);
        stream_ = openPcmStream(22050);
        ASSERT_NE(stream_, nullptr);
        std::vector<int16_t> tone(11025);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 330 * i / 22050.0));
        stream_->queue(tone.data(), static_cast<int>(tone.size()));
    }

    std::unique_ptr<LoopbackAudio> audio_;
    std::vector<std::unique_ptr<SoundEntity>> entities_;
    std::unique_ptr<Channel> plain_;
    std::unique_ptr<PcmStream> stream_;
};

TEST_F(SoundOutputs, MonoIsOneSignalSampleForSampleInBothChannels) {
    open(SoundOutput::mono);
    EXPECT_FALSE(audio_->hrtfEnabled()) << "made before any HRTF";
    playEverything();
    // The listener walks a little while it plays: the sounds' distances change.
    std::vector<float> mix;
    for (int step = 0; step < 10; ++step) {
        listenAt(5.5f + 0.1f * step, 5.5f - 0.05f * step);
        const std::vector<float> part = audio_->render(tenth / 2);
        mix.insert(mix.end(), part.begin(), part.end());
    }
    const mixmeasure::Levels level = mixmeasure::levels(mix);
    ASSERT_GT(level.left, 0.05) << "there is something to hear";
    const ChannelDifference d = channelDifference(mix);
    EXPECT_EQ(d.frames, 0) << "largest difference " << d.largest;

    // The same sounds with speakers: the channels differ, so the measure can tell.
    open(SoundOutput::panned);
    playEverything();
    EXPECT_GT(channelDifference(audio_->render(tenth)).frames, tenth / 2);
}

// Mono keeps all of a place but its side: its distance. One cell away and four cells
// away a sound is 12 dB apart, as with speakers, whichever way it lies.
TEST_F(SoundOutputs, MonoSoundsFallWithDistanceAsPannedOnesDo) {
    struct Case {
        float dx, dz;
    } ways[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6f, 0.8f}};
    for (SoundOutput output : {SoundOutput::mono, SoundOutput::panned}) {
        open(output);
        for (const Case& way : ways) {
            SCOPED_TRACE(std::string(output == SoundOutput::mono ? "mono " : "speakers ") + std::to_string(way.dx) +
                         ", " + std::to_string(way.dz));
            auto levelAt = [&](float cells) {
                entities_.clear();
                place("noise.wav", 5.5f + way.dx * cells, 5.5f + way.dz * cells);
                audio_->render(tenth / 2);
                return mixmeasure::rms(audio_->render(3 * tenth));
            };
            const double near = levelAt(1), far = levelAt(4);
            EXPECT_NEAR(decibels(far / near), -12.0, 0.7);
        }
    }
}

// The output chosen while sounds play reaches them at once: a noise to the east is on
// the right with speakers, binaural with headphones, and one signal in mono.
TEST_F(SoundOutputs, ChangingTheOutputReachesTheOpenDeviceAndThePlayingSounds) {
    open(SoundOutput::panned);
    place("noise.wav", 8.5f, 5.5f);
    auto heard = [&] {
        audio_->render(tenth / 2);
        return audio_->render(3 * tenth);
    };
    const std::vector<float> panned = heard();
    const mixmeasure::Levels p = mixmeasure::levels(panned);
    EXPECT_LT(p.left, 0.05 * p.right) << "speakers: east is on the right";
    EXPECT_FALSE(audio_->hrtfEnabled());

    soundLibrary().setSoundOutput(SoundOutput::mono);
    EXPECT_FALSE(audio_->hrtfEnabled());
    const std::vector<float> mono = heard();
    EXPECT_EQ(channelDifference(mono).frames, 0);
    EXPECT_GT(mixmeasure::levels(mono).left, 0.3 * p.right);

    soundLibrary().setSoundOutput(SoundOutput::binaural);
    EXPECT_TRUE(audio_->hrtfEnabled());
    const mixmeasure::Levels b = mixmeasure::levels(heard());
    EXPECT_GT(b.left, 0.1 * b.right) << "binaural: the far ear hears it too";
    EXPECT_LT(b.left, 0.9 * b.right);

    // A sound placed while mono, then the output back to speakers: heard from its place.
    soundLibrary().setSoundOutput(SoundOutput::mono);
    entities_.clear();
    place("noise.wav", 2.5f, 5.5f);
    audio_->render(tenth);
    soundLibrary().setSoundOutput(SoundOutput::panned);
    const mixmeasure::Levels west = mixmeasure::levels(heard());
    EXPECT_LT(west.right, 0.05 * west.left) << "speakers again: west is on the left";
}

TEST(SoundOutputSetting, OutputAndHrtfGiveTheMix) {
    struct Case {
        const char* output;
        const char* hrtf;
        SoundOutput expected;
    } cases[] = {
        {"headphones", "on", SoundOutput::binaural}, {"headphones", "off", SoundOutput::panned},
        {"speakers", "on", SoundOutput::panned},     {"speakers", "off", SoundOutput::panned},
        {"mono", "on", SoundOutput::mono},           {"mono", "off", SoundOutput::mono},
    };
    for (const Case& c : cases) {
        resetSettings();
        ASSERT_TRUE(setSetting(Setting::output, c.output));
        ASSERT_TRUE(setSetting(Setting::hrtf, c.hrtf));
        EXPECT_EQ(soundOutputSetting(), c.expected) << c.output << " with hrtf " << c.hrtf;
    }
    resetSettings();
    EXPECT_EQ(soundOutputSetting(), SoundOutput::binaural) << "headphones by default";
}

}  // namespace
