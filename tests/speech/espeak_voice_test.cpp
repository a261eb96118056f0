// The real espeak-ng voice, feeding the recording sound library's stream: what it
// queues, when, and when it reports done.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "common/console.h"
#include "common/settings.h"
#include "support/recording_sound_library.h"
#include "common/tuning.h"
#include "speech/leading_silence.h"
#include "speech/speech_queue.h"
#include "speech/speech_text.h"
#include "speech/voice.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using testsupport::TempDir;
using Samples = std::vector<int16_t>;

namespace {

constexpr int espeakRate = 22050;
const char* const menuHelp = "Use up and down to list choices, and right to select";

template <typename Condition>
bool waitFor(Condition condition, double seconds = 20.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

double seconds(const Samples& samples) { return samples.size() / double(espeakRate); }

int peak(const Samples& samples) {
    int most = 0;
    for (int16_t s : samples) most = std::max(most, std::abs(int(s)));
    return most;
}

// espeak-ng varies a text's length by up to a few hundred samples from one reading to
// the next (more after an aborted text), and its samples after the first few dozen: a
// reading is the same speech when it starts with the same samples and is as long within
// half of one 1081-sample (49 ms) block, the smallest piece a leak would add.
::testing::AssertionResult sameSpeech(const Samples& a, const Samples& b) {
    const size_t head = 48;
    if (a.size() < head || b.size() < head) return ::testing::AssertionFailure() << "too short";
    if (!std::equal(a.begin(), a.begin() + head, b.begin()))
        return ::testing::AssertionFailure() << "they start differently";
    double difference = std::abs(double(a.size()) - double(b.size()));
    if (difference > 540)
        return ::testing::AssertionFailure() << a.size() << " against " << b.size() << " samples";
    return ::testing::AssertionSuccess();
}

class EspeakVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        providerList().clear();
        mountFolder(base.path().c_str());
        speaker = openEspeakVoice();
        ASSERT_NE(speaker, nullptr) << "espeak-ng data is installed";
        ASSERT_EQ(sounds.pcmStreams.size(), 1u);
        stream = sounds.pcmStreams.back();
        EXPECT_EQ(stream->sampleRate, espeakRate);
    }
    void TearDown() override {
        delete speaker;
        providerList().clear();
    }

    // Plays what arrives until the voice reports done; false if it never does.
    bool playToTheEnd(double limit = 30.0) {
        return waitFor(
            [&] {
                stream->playAll();
                return speaker->runningState() == SPRS_DONE;
            },
            limit);
    }
    // Everything the voice queues for one text, from a purged start.
    Samples spoken(const std::string& text, int flags = SPF_ASYNC) {
        speaker->speak("", SPF_PURGEBEFORESPEAK);
        speaker->speak(text.c_str(), flags);
        EXPECT_TRUE(playToTheEnd()) << text;
        return stream->queuedSince();
    }

    TempDir base;
    RecordingSoundLibrary sounds;
    Voice* speaker = nullptr;
    RecordingPcmStream* stream = nullptr;
};

TEST_F(EspeakVoiceTest, SpeakingFromTheCallUntilTheLastSampleHasPlayed) {
    EXPECT_EQ(speaker->runningState(), SPRS_DONE) << "nothing said yet";
    EXPECT_EQ(speaker->speak(menuHelp, SPF_ASYNC), 1u);
    EXPECT_EQ(speaker->runningState(), SPRS_IS_SPEAKING) << "inside the speak call";

    // Synthesis ends long before the audio: the samples stop growing.
    size_t last = 0;
    ASSERT_TRUE(waitFor([&] {
        size_t now = stream->queuedSince().size();
        bool steady = now > 0 && now == last;
        last = now;
        if (!steady) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return steady;
    }));
    EXPECT_GT(seconds(stream->queuedSince()), 2.0);
    EXPECT_GT(peak(stream->queuedSince()), 8000);
    EXPECT_EQ(speaker->runningState(), SPRS_IS_SPEAKING) << "synthesized, not yet heard";
    stream->play(stream->pending() - 1);
    EXPECT_EQ(speaker->runningState(), SPRS_IS_SPEAKING) << "one sample left";
    stream->play(1);
    EXPECT_EQ(speaker->runningState(), SPRS_DONE);
}

TEST_F(EspeakVoiceTest, TextsWithoutPurgeAreSpokenWholeOneAfterAnother) {
    Samples first = spoken("First message.");
    Samples second = spoken("And the second one.");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());

    speaker->speak("", SPF_PURGEBEFORESPEAK);
    speaker->speak("First message.", SPF_ASYNC);
    EXPECT_EQ(speaker->speak("And the second one.", SPF_ASYNC), 7u);
    ASSERT_TRUE(playToTheEnd());
    Samples both = first;
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_TRUE(sameSpeech(stream->queuedSince(), both));
}

TEST_F(EspeakVoiceTest, PurgeIsImmediateAndNoSampleOfThePurgedTextFollows) {
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "This sentence is long and will be cut short. ";
    Samples yes = spoken("Yes");
    ASSERT_FALSE(yes.empty());

    speaker->speak(longText.c_str(), SPF_ASYNC);
    ASSERT_TRUE(waitFor([&] { return stream->queuedSince().size() > 0; }));
    int flushes = stream->flushCount();
    // The queue retires a text event (purge) and starts the next one in the same call.
    speaker->speak("", SPF_PURGEBEFORESPEAK);
    EXPECT_EQ(stream->flushCount(), flushes + 1);
    EXPECT_EQ(speaker->runningState(), SPRS_DONE) << "at once after a purge";
    speaker->speak("Yes", SPF_ASYNC);
    ASSERT_TRUE(playToTheEnd());
    EXPECT_TRUE(sameSpeech(stream->queuedSince(), yes)) << "only the new text reaches the stream";

    // A purge with nothing after it leaves the stream empty for good.
    speaker->speak(longText.c_str(), SPF_ASYNC);
    ASSERT_TRUE(waitFor([&] { return stream->queuedSince().size() > 0; }));
    speaker->speak("", SPF_PURGEBEFORESPEAK);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(stream->queuedSince().empty());
    EXPECT_EQ(speaker->runningState(), SPRS_DONE);
}

// A rate or voice chosen in the Settings menu is heard from the next text on.
TEST_F(EspeakVoiceTest, RateAndVoiceSettingsApplyAtOnce) {
    resetSettings();
    const Samples normal = spoken(menuHelp);
    ASSERT_TRUE(setSetting(Setting::speechRate, "350"));
    speaker->applySettings();
    const Samples fast = spoken(menuHelp);
    ASSERT_TRUE(setSetting(Setting::voice, "de"));
    speaker->applySettings();
    const Samples german = spoken(menuHelp);
    resetSettings();
    speaker->applySettings();
    const Samples again = spoken(menuHelp);
    ASSERT_FALSE(normal.empty());
    EXPECT_LT(fast.size(), normal.size() * 0.7) << fast.size() << " against " << normal.size();
    EXPECT_GT(std::abs(double(german.size()) - double(fast.size())), 0.05 * fast.size())
        << "another voice reads differently";
    EXPECT_NEAR(double(again.size()), double(normal.size()), 0.05 * normal.size()) << "back to the defaults";
}

TEST_F(EspeakVoiceTest, ATextWithoutSoundIsDone) {
    speaker->speak("", SPF_ASYNC);
    EXPECT_EQ(speaker->runningState(), SPRS_DONE) << "an empty help text";
    speaker->speak("   ", SPF_ASYNC);
    EXPECT_TRUE(playToTheEnd(5.0));
    EXPECT_LT(peak(stream->queuedSince()), 100);
}

TEST_F(EspeakVoiceTest, MarkupIsReadAsSsmlAndPlainTextNeverIs) {
    const std::string markup =
        "<mark name=\"first\"/>Hello <mark name=\"second\"/>there";
    double asXml = seconds(spoken(markup, SPF_ASYNC | SPF_IS_XML));
    double asPlain = seconds(spoken(markup, SPF_ASYNC));
    double words = seconds(spoken("Hello there"));
    EXPECT_GT(asXml, 0.3);
    EXPECT_LT(asXml, 0.5 * asPlain) << "tags are not read aloud";
    EXPECT_NEAR(asXml, words, 0.1 * words);
}

TEST_F(EspeakVoiceTest, ALongDescriptionIsSpokenWhole) {
    std::string description;
    for (int i = 1; description.size() < 2000; ++i)
        description += "Room " + std::to_string(i) + " has a fountain to the north. ";
    double whole = seconds(spoken(description));
    double cut = seconds(spoken(description.substr(0, 255)));
    EXPECT_GT(cut, 5.0);
    EXPECT_GT(whole, 6.5 * cut) << "2000 characters against 255";
}

TEST_F(EspeakVoiceTest, AFileNameIsReadThroughTheMountedFolders) {
    base.write("speech text/intro.txt", "Welcome to the maze.");
    Samples direct = spoken("Welcome to the maze.");
    EXPECT_TRUE(sameSpeech(spoken("speech text\\intro.txt", SPF_ASYNC | SPF_IS_FILENAME), direct));

    ConsoleCapture out;
    speaker->speak("missing.txt", SPF_ASYNC | SPF_IS_FILENAME);
    EXPECT_EQ(out.text(), "Error: cannot read missing.txt\n");
    EXPECT_EQ(speaker->runningState(), SPRS_DONE);
}

TEST_F(EspeakVoiceTest, Windows1252BytesAreSpokenAsTheirCharacters) {
    Samples utf8 = spoken("Caf\xC3\xA9 na\xC3\xAFve");
    EXPECT_TRUE(sameSpeech(spoken("Caf\xE9 na\xEFve"), utf8));
    // The same bytes read as UTF-8 after a Latin-1 misreading sound different.
    EXPECT_FALSE(sameSpeech(spoken("Caf\xC3\x83\xC2\xA9 na\xC3\x83\xC2\xAFve"), utf8));
}

// The stream goes with the voice (its pointer is not touched after the release). The
// text still in synthesis must never reach the stream of a voice opened later.
TEST_F(EspeakVoiceTest, ReleasingDetachesTheStreamFromTheTextInSynthesis) {
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "This text is still being synthesized at the release. ";
    speaker->speak(longText.c_str(), SPF_ASYNC);
    ASSERT_TRUE(waitFor([&] { return stream->queuedSince().size() > 0; }));
    delete speaker;
    speaker = nullptr;
    stream = nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    speaker = openEspeakVoice();
    ASSERT_NE(speaker, nullptr);
    ASSERT_EQ(sounds.pcmStreams.size(), 2u);
    stream = sounds.pcmStreams.back();
    EXPECT_EQ(speaker->runningState(), SPRS_DONE);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(stream->queuedSince().empty());
    EXPECT_EQ(speaker->runningState(), SPRS_DONE);
}

// Index of the first sample at least `level` loud, or the length when there is none.
size_t firstAtLeast(const Samples& samples, int level) {
    size_t i = 0;
    while (i < samples.size() && std::abs(int(samples[i])) < level) ++i;
    return i;
}

// Texts that start with a vowel, stop consonants (whose closure is silent) and soft
// fricatives (whose start is faint): the voice's own readings, with and without the trim.
TEST_F(EspeakVoiceTest, AnUtteranceStartsAtItsFirstSoundAndLosesNoConsonant) {
    const char* const texts[] = {"End of List", "Quit Korvath", "Pause", "Fine", "House", "Thin"};
    const int onset = sampleLevelAt(speechOnsetLevelDb);
    const int faint = sampleLevelAt(-70);
    const size_t margin = espeakRate * speechOnsetMarginMs / 1000;

    delete speaker;
    speaker = openEspeakVoice(LeadingSilence::kept);
    ASSERT_NE(speaker, nullptr);
    stream = sounds.pcmStreams.back();
    std::vector<Samples> untrimmed;
    for (const char* text : texts) untrimmed.push_back(spoken(text));

    delete speaker;
    speaker = openEspeakVoice();
    ASSERT_NE(speaker, nullptr);
    stream = sounds.pcmStreams.back();

    bool someSilenceDropped = false;
    for (size_t t = 0; t < std::size(texts); ++t) {
        SCOPED_TRACE(texts[t]);
        const Samples& whole = untrimmed[t];
        const size_t sound = firstAtLeast(whole, onset);
        ASSERT_LT(sound, whole.size());
        const size_t cut = sound > margin ? sound - margin : 0;
        someSilenceDropped = someSilenceDropped || cut > 0;

        // What the trim drops of a reading is silence, and nothing of the consonant's
        // faint start; from the kept margin on, the reading passes sample for sample.
        EXPECT_LT(peak(Samples(whole.begin(), whole.begin() + cut)), onset);
        EXPECT_GE(firstAtLeast(whole, faint), cut) << "a faint start was cut";
        for (int block : {1081, 441, 1}) {
            LeadingSilenceTrim trim(onset, static_cast<int>(margin));
            Samples heard;
            for (size_t at = 0; at < whole.size(); at += block)
                trim.pass(whole.data() + at, static_cast<int>(std::min<size_t>(block, whole.size() - at)), heard);
            EXPECT_TRUE(heard == Samples(whole.begin() + cut, whole.end())) << "blocks of " << block;
        }

        // The voice itself: its first sound comes after exactly the kept margin (or the
        // reading's own shorter lead), and it is as long as the untrimmed reading less
        // the dropped silence.
        Samples trimmed = spoken(texts[t]);
        EXPECT_EQ(firstAtLeast(trimmed, onset), sound - cut);
        EXPECT_NEAR(double(trimmed.size()), double(whole.size() - cut), 540);
    }
    EXPECT_TRUE(someSilenceDropped) << "a stop consonant starts with a silent closure";

    // A text queued behind another is trimmed from its own start: two readings in a
    // row are as long as two single ones, without the second one's closure.
    const Samples single = spoken("Quit Korvath");
    speaker->speak("", SPF_PURGEBEFORESPEAK);
    speaker->speak("Quit Korvath", SPF_ASYNC);
    speaker->speak("Quit Korvath", SPF_ASYNC);
    ASSERT_TRUE(playToTheEnd());
    EXPECT_NEAR(double(stream->queuedSince().size()), 2.0 * single.size(), 300);

    // So is a text spoken right after a purge cut another one short in its synthesis.
    std::string longText;
    for (int i = 0; i < 20; ++i) longText += "This sentence is cut short. ";
    speaker->speak(longText.c_str(), SPF_ASYNC);
    ASSERT_TRUE(waitFor([&] { return stream->queuedSince().size() > 0; }));
    EXPECT_EQ(firstAtLeast(spoken("Quit Korvath"), onset), margin);
}

TEST(EspeakVoiceOpen, WithoutASoundDeviceThereIsNoVoice) {
    RecordingSoundLibrary sounds;
    sounds.noPcmStream = true;
    createVoice();
    EXPECT_EQ(speechQueue().installedVoice(), nullptr);
    EXPECT_EQ(sounds.callsNamed("openPcmStream"), std::vector<std::string>{"openPcmStream(22050)"});
}

struct Utf8Case {
    std::string bytes;
    std::string utf8;
};

TEST(SpeechText, Utf8IsKeptOtherBytesAreWindows1252AndUtf16FollowsItsMark) {
    const Utf8Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 \x93quoted\x94", "\xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x81\x8D", "\xC2\x81\xC2\x8D"},
        {"\xEF\xBB\xBFhello", "hello"},
        {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},
        {"\xC3", "\xC3\x83"},                        // a sequence cut off at the end
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},            // an overlong form
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate
        {"\xE9t\xE9 \xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9"},
        {std::string("a\0b", 3), "ab"},
        // UTF-16 after its byte-order mark: little and big endian, a surrogate pair.
        {std::string("\xFF\xFEH\0\xE9\0\x3D\xD8\x42\xDE", 10), "H\xC3\xA9\xF0\x9F\x99\x82"},
        {std::string("\xFE\xFF\0H\0\xE9", 6), "H\xC3\xA9"},
        {std::string("\xFF\xFE\x3D\xD8H\0", 6), "\xEF\xBF\xBDH"},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(toUtf8(c.bytes), c.utf8) << c.bytes;
}

}  // namespace
