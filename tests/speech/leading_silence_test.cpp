// The trim of an utterance's leading silence, on made-up signals fed in blocks of every
// size, and a recorded message, which is played as its author made it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/loopback.h"
#include "common/console.h"
#include "common/tuning.h"
#include "speech/leading_silence.h"
#include "speech/speech_queue.h"
#include "support/paths.h"
#include "support/wav.h"
#include "vfs/vfs.h"

using testsupport::TempDir;
using Samples = std::vector<int16_t>;

namespace {

constexpr int level = 104;  // -50 dBFS
constexpr int margin = 110;

Samples trimmedInBlocks(LeadingSilenceTrim& trim, const Samples& in, int block) {
    Samples heard;
    for (size_t at = 0; at < in.size(); at += block) {
        int count = static_cast<int>(std::min<size_t>(block, in.size() - at));
        trim.pass(in.data() + at, count, heard);
    }
    return heard;
}

// `silent` samples of a quiet hum (below the onset level), then a loud burst.
Samples humThenBurst(int silent, int humLevel, int burst = 400) {
    Samples s;
    for (int i = 0; i < silent; ++i) s.push_back(static_cast<int16_t>(i % 2 ? humLevel : -humLevel));
    for (int i = 0; i < burst; ++i) s.push_back(static_cast<int16_t>(i % 3 == 0 ? 9000 : -3000 + i));
    return s;
}

struct TrimCase {
    const char* what;
    Samples in;
    size_t keptFrom;  // index of the first sample heard; in.size() when nothing is
};

TEST(LeadingSilenceTrim, DropsAllButTheMarginBeforeTheFirstSoundInBlocksOfAnySize) {
    Samples loudFirst = humThenBurst(0, 0);
    Samples negativeOnset(500, 0);
    negativeOnset[300] = -level;
    Samples justBelow(500, 0);
    justBelow[300] = level - 1;
    justBelow[301] = -(level - 1);
    Samples faintStart = humThenBurst(1000, 0);
    for (int i = 0; i < 60; ++i) faintStart[940 + i] = static_cast<int16_t>(i);  // rises to -55 dBFS

    const TrimCase cases[] = {
        {"sound from the first sample", loudFirst, 0},
        {"silence shorter than the margin is all kept", humThenBurst(margin - 40, 30), 0},
        {"silence exactly the margin", humThenBurst(margin, 30), 0},
        {"one sample more than the margin", humThenBurst(margin + 1, 30), 1},
        {"a long silence of zeros", humThenBurst(1080, 0), 1080 - margin},
        {"a long quiet hum", humThenBurst(3000, level - 1), 3000 - margin},
        {"a negative sample at the level is sound", negativeOnset, 300 - margin},
        {"samples just below the level are silence", justBelow, justBelow.size()},
        {"the faint start of a consonant before the onset is kept", faintStart, 1000 - margin},
        {"nothing at all", Samples{}, 0},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.what);
        Samples expected(c.in.begin() + c.keptFrom, c.in.end());
        for (int block : {1, 7, margin - 1, margin, 441, 1081, 100000}) {
            SCOPED_TRACE(block);
            LeadingSilenceTrim trim(level, margin);
            EXPECT_EQ(trimmedInBlocks(trim, c.in, block), expected);
            EXPECT_EQ(trim.sounding(), c.keptFrom < c.in.size());
        }
    }
}

TEST(LeadingSilenceTrim, EachUtteranceAfterARestartIsTrimmedFromItsOwnStart) {
    Samples first = humThenBurst(2000, 0);
    Samples second = humThenBurst(500, 20);
    LeadingSilenceTrim trim(level, margin);
    Samples heard = trimmedInBlocks(trim, first, 441);
    EXPECT_EQ(heard, Samples(first.begin() + 2000 - margin, first.end()));

    // Without a restart the next utterance's silence is part of the one sounding.
    EXPECT_EQ(trimmedInBlocks(trim, second, 441), second);

    trim.restart();
    EXPECT_FALSE(trim.sounding());
    EXPECT_EQ(trimmedInBlocks(trim, second, 441), Samples(second.begin() + 500 - margin, second.end()));
}

TEST(LeadingSilenceTrim, TheOnsetLevelIsFiftyDecibelsUnderFullScale) {
    EXPECT_EQ(sampleLevelAt(speechOnsetLevelDb), level);
    EXPECT_EQ(sampleLevelAt(0), 32768);
    EXPECT_EQ(sampleLevelAt(-6.0206), 16384);
    EXPECT_EQ(22050 * speechOnsetMarginMs / 1000, margin);
}

// 16-bit mono 22050 Hz: `silentMs` of digital silence, then 0.3 s of a 440 Hz tone.
std::string lateTone(int silentMs) {
    const int toneRate = 22050;
    std::vector<int16_t> samples(toneRate * silentMs / 1000, 0);
    for (int i = 0; i < toneRate * 3 / 10; ++i)
        samples.push_back(static_cast<int16_t>(16000 * std::sin(2 * M_PI * 440 * i / toneRate)));
    return testsupport::monoWav16(toneRate, samples);
}

TEST(RecordedMessage, KeepsTheSilenceItsAuthorPutBeforeTheFirstSound) {
    TempDir base;
    base.write("speech/Quit Korvath.wav", lateTone(120));
    providerList().clear();
    mountFolder(base.path().c_str());
    LoopbackAudio audio(false);
    ASSERT_TRUE(audio.isOpen());
    {
        ConsoleCapture quiet;
        speak("Quit Korvath");
        updateSpeech();
    }
    const int rate = LoopbackAudio::sampleRate;
    std::vector<float> mix = audio.render(rate / 2);
    long first = -1;
    for (size_t i = 0; i < mix.size(); ++i) {
        if (std::fabs(mix[i]) > 0.003f) {  // -50 dBFS
            first = static_cast<long>(i / 2);
            break;
        }
    }
    {
        ConsoleCapture quiet;
        clearSpeechQueue();
    }
    providerList().clear();
    ASSERT_GE(first, 0) << "the recording was not heard";
    // The tone starts 120 ms into the file; the device adds at most a mixing period.
    EXPECT_GE(first, rate * 120 / 1000);
    EXPECT_LT(first, rate * 150 / 1000);
}

}  // namespace
