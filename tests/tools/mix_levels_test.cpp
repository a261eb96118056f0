// The shipped sounds mixed as the game plays them (real OpenAL Soft on the loopback
// device, real espeak-ng voice): the voice stays on top of everything a walker hears
// around it, and the whole mix stays under full scale.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/channel.h"
#include "audio/loopback.h"
#include "audio/sound_entity.h"
#include "common/console.h"
#include "speech/speech_queue.h"
#include "speech/voice.h"
#include "support/paths.h"
#include "vfs/vfs.h"


namespace {

constexpr int rate = LoopbackAudio::sampleRate;
constexpr int period = 1024;
const char* const sentence =
    "You start in the entrance hall. The way out leads east through the library, where a clock ticks.";

// Mean power of both channels, in dB relative to full scale.
double levelDb(const std::vector<float>& mix) {
    double sum = 0;
    for (float s : mix) sum += static_cast<double>(s) * s;
    return 10.0 * std::log10(sum / static_cast<double>(mix.size()) + 1e-20);
}

float peakOf(const std::vector<float>& mix) {
    float most = 0;
    for (float s : mix) most = std::max(most, std::fabs(s));
    return most;
}

class MixLevels : public ::testing::Test {
protected:
    void SetUp() override {
        providerList().clear();
        mountFolder((testsupport::sourceDir() + "/base").c_str());
        ASSERT_TRUE(audio.isOpen());
        const float at[3] = {0, 0.25f, 0}, forward[3] = {0, 0, 1}, up[3] = {0, 1, 0};
        setListener(at, nullptr, forward, up);
        createVoice();
        ASSERT_NE(speechQueue().installedVoice(), nullptr);
    }
    void TearDown() override {
        ConsoleCapture quiet;
        releaseVoice();
        sounds.clear();
        providerList().clear();
    }

    // Renders `seconds` of the mix, held to at most `timesRealTime` so that the voice's
    // synthesis thread keeps its stream fed.
    std::vector<float> render(double seconds, long timesRealTime = 100) {
        std::vector<float> all;
        const auto start = std::chrono::steady_clock::now();
        for (long done = 0; done < seconds * rate; done += period) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(done * (1000000LL / timesRealTime) / rate));
            const std::vector<float> mix = audio.render(period);
            all.insert(all.end(), mix.begin(), mix.end());
        }
        return all;
    }

    // The voice alone, from its first to its last audible frame.
    double voiceDb() {
        currentVoice().speak(sentence, SPF_ASYNC);
        // Slower than the other renders: a synthesis thread held up on a busy machine
        // would otherwise leave gaps in the sentence and lower its measured level.
        std::vector<float> mix = render(12.0, 10);
        size_t first = mix.size(), last = 0;
        for (size_t i = 0; i < mix.size(); ++i)
            if (std::fabs(mix[i]) > 0.003f) first = std::min(first, i), last = i;
        EXPECT_LT(first, last) << "the voice was not heard";
        return levelDb(std::vector<float>(mix.begin() + static_cast<long>(first), mix.begin() + static_cast<long>(last) + 1));
    }

    // A sound as a maze places it: looping, `volume`, `distance` cells ahead.
    SoundEntity* place(const char* path, float volume, float distance, int loopMode = 1) {
        ConsoleCapture quiet;
        sounds.push_back(std::make_unique<SoundEntity>(loopMode, 0, 0.0f, 0.25f, -distance, 1, "test", volume, 0.0f,
                                                       0.0f, path));
        return sounds.back().get();
    }
    // A walker's sound as the player drives it: made silent, then set like the game does.
    Channel* walkerSound(const char* path, int volume, float distance, bool loop) {
        SoundEntity* sound = place(path, 0, 0, 0);
        Channel* channel = sound->channel.get();
        channel->play();
        channel->setLoop(loop);
        channel->setPosition(0, 0.25f, -distance);
        channel->setVolume(volume);
        return channel;
    }

    LoopbackAudio audio{true};  // the game mixes with HRTF by default
    std::vector<std::unique_ptr<SoundEntity>> sounds;
};

TEST_F(MixLevels, TheVoiceStaysAboveTheSoundsAroundTheWalker) {
    const double voice = voiceDb();
    ASSERT_GT(voice, -40.0);
    render(0.5);

    // Every ambient loop at full volume, one cell away (where the level stops rising),
    // over two whole seconds.
    for (const char* path : {"sounds\\water.wav", "sounds\\wind.wav", "sounds\\clock.wav", "sounds\\birds.wav",
                             "sounds\\hum.wav", "sounds\\bell.wav"}) {
        place(path, 255, 1.0f);
        render(0.1);
        EXPECT_LT(levelDb(render(4.0)), voice - 5.5) << path;
        sounds.clear();
    }

    // Footsteps at the top of their ramp, at the walker: heard all the time while walking.
    walkerSound("sounds\\step2.wav", 256, 0.0f, true);
    EXPECT_LT(levelDb(render(2.0)), voice - 9.0) << "footsteps";
    sounds.clear();

    // The cane's smack on a wall one cell away, as often as the sweep plays it (0.3 s).
    walkerSound("player\\sweep_smack.wav", 128, 1.0f, false);
    EXPECT_LT(levelDb(render(0.3)), voice - 7.0) << "cane smack";
    sounds.clear();
    walkerSound("player\\sweep_tap.wav", 64, 1.0f, false);
    const double tap = levelDb(render(0.3));
    EXPECT_LT(tap, voice - 12.0) << "cane tap";
    EXPECT_GT(tap, voice - 30.0) << "cane tap still audible";
    sounds.clear();

    // The wall smack: about as loud as the voice, not above it.
    walkerSound("player\\drip1.wav", 192, 0.0f, false);
    EXPECT_LT(levelDb(render(0.3)), voice + 1.0) << "wall smack";
    sounds.clear();

    // Rewards are played as recorded messages at the voice's own volume.
    for (const char* path : {"rewards\\arpeggio.wav", "rewards\\chimes.wav", "rewards\\tada.wav"}) {
        ConsoleCapture quiet;
        std::unique_ptr<Channel> reward(loadSpeechSound(path));
        ASSERT_NE(reward, nullptr) << path;
        reward->play();
        reward->setVolume(256);
        EXPECT_LT(levelDb(render(1.0)), voice + 2.0) << path;
    }
}

TEST_F(MixLevels, EverythingAtOnceStaysUnderFullScale) {
    currentVoice().speak(sentence, SPF_ASYNC);
    place("sounds\\bell.wav", 255, 1.0f);
    place("sounds\\water.wav", 255, 1.0f);
    place("sounds\\hum.wav", 255, 1.0f);
    walkerSound("sounds\\step2.wav", 256, 0.0f, true);
    Channel* smack = walkerSound("player\\drip1.wav", 192, 0.0f, false);
    Channel* cane = walkerSound("player\\sweep_smack.wav", 128, 1.0f, false);
    ConsoleCapture quiet;
    std::unique_ptr<Channel> reward(loadSpeechSound("rewards\\tada.wav"));
    ASSERT_NE(reward, nullptr);
    reward->play();
    reward->setVolume(256);
    float peak = 0;
    for (int k = 0; k < 10; ++k) {
        smack->play();
        smack->setVolume(192);
        cane->play();
        cane->setPosition(0, 0.25f, -1.0f);
        cane->setVolume(128);
        peak = std::max(peak, peakOf(render(0.3)));
    }
    EXPECT_LT(peak, 0.9f);
}

}  // namespace
