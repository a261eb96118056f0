// The speech stream on the real backend, rendered through the loopback device.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "audio/loopback.h"
#include "audio/pcm_stream.h"
#include "support/recording_sound_library.h"
#include "mix_measure.h"
#include "support/paths.h"

using mixmeasure::levels;

namespace {

constexpr int rate = LoopbackAudio::sampleRate;
constexpr int voiceRate = 22050;

// count samples of a 1 kHz sine at half scale.
std::vector<int16_t> sine(int count) {
    std::vector<int16_t> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(16384 * std::sin(2 * M_PI * 1000 * i / voiceRate));
    return samples;
}

// Frames of the mix in which the stream sounded (above a small threshold).
int soundingFrames(const std::vector<float>& mix) {
    int frames = 0;
    for (size_t f = 0; f + 1 < mix.size(); f += 2)
        if (std::fabs(mix[f]) > 0.01f || std::fabs(mix[f + 1]) > 0.01f) ++frames;
    return frames;
}

class PcmStreamMix : public testing::Test {
protected:
    void SetUp() override {
        audio_ = std::make_unique<LoopbackAudio>(false);
        ASSERT_TRUE(audio_->isOpen());
        stream_ = openPcmStream(voiceRate);
        ASSERT_NE(stream_, nullptr);
    }
    void TearDown() override {
        stream_.reset();
        audio_.reset();
    }
    std::unique_ptr<LoopbackAudio> audio_;
    std::unique_ptr<PcmStream> stream_;
};

TEST_F(PcmStreamMix, QueuedSamplesPlayCentredAtFullLevelThenDrain) {
    EXPECT_TRUE(stream_->drained());
    const auto block = sine(voiceRate / 10);  // 0.1 s
    stream_->queue(block.data(), static_cast<int>(block.size()));
    EXPECT_FALSE(stream_->drained());
    const auto mix = audio_->render(rate / 20);
    const auto level = levels(mix);
    EXPECT_NEAR(level.left, level.right, 0.01 * level.left);
    // A half-scale sine, unattenuated: OpenAL's centre pan gives each ear about 0.6.
    EXPECT_GT(level.peak, 0.28);
    EXPECT_FALSE(stream_->drained());
    audio_->render(rate / 10);
    EXPECT_TRUE(stream_->drained());
    EXPECT_EQ(levels(audio_->render(rate / 20)).peak, 0.0);
}

TEST_F(PcmStreamMix, AfterAnUnderrunNewSamplesRestartPlaybackAndAreNotDrained) {
    const auto block = sine(voiceRate / 20);
    stream_->queue(block.data(), static_cast<int>(block.size()));
    audio_->render(rate / 10);  // runs dry
    stream_->queue(block.data(), static_cast<int>(block.size()));
    EXPECT_FALSE(stream_->drained());
    const auto mix = audio_->render(rate / 10);
    // Only the new block sounds, once: nothing from before the underrun comes back.
    EXPECT_NEAR(soundingFrames(mix), rate / 20, rate / 200);
    EXPECT_TRUE(stream_->drained());
}

TEST_F(PcmStreamMix, FlushSilencesAtOnceAndDrains) {
    const auto block = sine(voiceRate);
    stream_->queue(block.data(), static_cast<int>(block.size()));
    stream_->queue(block.data(), static_cast<int>(block.size()));
    EXPECT_GT(levels(audio_->render(rate / 20)).peak, 0.28);
    stream_->flush();
    EXPECT_TRUE(stream_->drained());
    EXPECT_EQ(levels(audio_->render(rate / 100)).peak, 0.0);
    // The stream goes on after a flush.
    stream_->queue(block.data(), static_cast<int>(block.size()));
    EXPECT_GT(levels(audio_->render(rate / 20)).peak, 0.28);
}

// A producer thread queues blocks while the mix runs (underruns included): every fed
// sample sounds exactly once.
TEST_F(PcmStreamMix, AProducerThreadFeedsWhileTheMixRuns) {
    const int blocks = 40;
    const auto block = sine(voiceRate / 100);  // 10 ms each
    std::atomic<bool> fed{false};
    std::thread producer([&] {
        for (int i = 0; i < blocks; ++i) {
            stream_->queue(block.data(), static_cast<int>(block.size()));
            std::this_thread::sleep_for(std::chrono::microseconds(i % 3 == 0 ? 3000 : 200));
        }
        fed = true;
    });
    int sounding = 0;
    for (int i = 0; i < 2000 && !(fed && stream_->drained()); ++i) {
        sounding += soundingFrames(audio_->render(rate / 1000));
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    producer.join();
    sounding += soundingFrames(audio_->render(rate / 10));
    EXPECT_TRUE(stream_->drained());
    // 0.4 s of sine; a few frames at the zero crossings of each block fall below the
    // threshold.
    EXPECT_NEAR(sounding, blocks * rate / 100, rate / 100);
}

TEST(PcmStreamDevice, WithoutADeviceThereIsNoStream) {
    // The real backend, never set up here, has no device.
    setSoundLibrary(nullptr);
    EXPECT_EQ(openPcmStream(voiceRate), nullptr);
}

TEST(PcmStreamDouble, KeepsWhatWasQueuedUntilTheTestPlaysIt) {
    RecordingSoundLibrary library;
    auto stream = openPcmStream(voiceRate);
    ASSERT_EQ(library.pcmStreams.size(), 1u);
    RecordingPcmStream& recorded = *library.pcmStreams[0];
    const int16_t samples[3] = {1, 2, 3};
    stream->queue(samples, 3);
    EXPECT_FALSE(stream->drained());
    recorded.play(2);
    EXPECT_EQ(recorded.pending(), 1);
    recorded.playAll();
    EXPECT_TRUE(stream->drained());
    stream->flush();
    EXPECT_EQ(recorded.flushCount(), 1);
    EXPECT_TRUE(recorded.queuedSince().empty());
}

}  // namespace
