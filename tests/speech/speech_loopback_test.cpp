// The espeak-ng voice heard through the real sound backend on OpenAL's loopback device,
// and the voice in child processes (quitting while speaking, the environment).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "audio/loopback.h"
#include "audio/pcm_stream.h"
#include "common/console.h"
#include "support/recording_sound_library.h"
#include "audio/sound_library.h"
#include "speech/speech_queue.h"
#include "speech/voice.h"
#include "support/paths.h"
#include "vfs/vfs.h"

extern char** environ;

using testsupport::TempDir;

namespace {

constexpr int rate = LoopbackAudio::sampleRate;
constexpr int period = 1024;           // frames in one mixing period (23 ms)
constexpr float audible = 0.01f;       // -40 dBFS
const char* const menuHelp = "Use up and down to list choices, and right to select";

float peakOf(const std::vector<float>& mix) {
    float most = 0;
    for (float s : mix) most = std::max(most, std::fabs(s));
    return most;
}

// The voice's stream on the device, counting what the voice feeds it (on its own thread).
class CountingStream : public PcmStream {
public:
    explicit CountingStream(std::unique_ptr<PcmStream> device) : device_(std::move(device)) {}
    void queue(const int16_t* samples, int count) override {
        device_->queue(samples, count);
        long most = largestBlock.load();
        while (count > most && !largestBlock.compare_exchange_weak(most, count)) {
        }
        fed += count;
    }
    void flush() override { device_->flush(); }
    bool drained() override { return device_->drained(); }

    std::atomic<long> fed{0};           // samples queued so far, across texts
    std::atomic<long> largestBlock{0};  // samples in the largest single queue call

private:
    std::unique_ptr<PcmStream> device_;
};

// The sound library in use, with the speech stream it opens counted.
class StreamWatch : public SoundLibrary {
public:
    explicit StreamWatch(SoundLibrary& device) : device_(device) {}

    void setMinHardwareChannels(int count) override { device_.setMinHardwareChannels(count); }
    void setOutput(int outputType) override { device_.setOutput(outputType); }
    void setSpeakerMode(int speakerMode) override { device_.setSpeakerMode(speakerMode); }
    bool init(int mixRate, int maxSoftwareChannels, int flags) override {
        return device_.init(mixRate, maxSoftwareChannels, flags);
    }
    void setFileCallbacks(SoundOpenCallback open, SoundCloseCallback close, SoundReadCallback read,
                          SoundSeekCallback seek, SoundTellCallback tell) override {
        device_.setFileCallbacks(open, close, read, seek, tell);
    }
    void close() override { device_.close(); }
    SoundSample* loadSample(int slot, const char* name, int mode, int offset, int length) override {
        return device_.loadSample(slot, name, mode, offset, length);
    }
    void freeSample(SoundSample* sample) override { device_.freeSample(sample); }
    int playSound(int channel, SoundSample* sample) override { return device_.playSound(channel, sample); }
    int playSoundEx(int channel, SoundSample* sample, void* dsp, bool startPaused) override {
        return device_.playSoundEx(channel, sample, dsp, startPaused);
    }
    bool stopSound(int channel) override { return device_.stopSound(channel); }
    bool setPaused(int channel, bool paused) override { return device_.setPaused(channel, paused); }
    bool isPlaying(int channel) override { return device_.isPlaying(channel); }
    bool setLoopMode(int channel, int loopMode) override { return device_.setLoopMode(channel, loopMode); }
    bool setVolume(int channel, int volume) override { return device_.setVolume(channel, volume); }
    bool set3dAttributes(int channel, const float* position, const float* velocity) override {
        return device_.set3dAttributes(channel, position, velocity);
    }
    bool setDirectFilter(int channel, float gain, float gainHF) override {
        return device_.setDirectFilter(channel, gain, gainHF);
    }
    void setListenerAttributes(const float* position, const float* velocity, float forwardX, float forwardY,
                               float forwardZ, float upX, float upY, float upZ) override {
        device_.setListenerAttributes(position, velocity, forwardX, forwardY, forwardZ, upX, upY, upZ);
    }
    void update() override { device_.update(); }
    void setStreamLevel(float gain) override { device_.setStreamLevel(gain); }
    std::unique_ptr<PcmStream> openPcmStream(int sampleRate) override {
        std::unique_ptr<PcmStream> device = device_.openPcmStream(sampleRate);
        if (!device) return nullptr;
        auto counting = std::make_unique<CountingStream>(std::move(device));
        stream = counting.get();
        streamRate = sampleRate;
        return counting;
    }

    CountingStream* stream = nullptr;  // owned by the voice
    int streamRate = 0;

private:
    SoundLibrary& device_;
};

// What a stretch of rendering heard: the first and last audible frame (-1: none).
struct Heard {
    long first = -1;
    long last = -1;
    long frames = 0;      // rendered in all
    long doneAt = -1;     // frames rendered when the voice first reported done
    bool doneEarly = false;  // done reported before the last audible frame was rendered
    double span() const { return first < 0 ? 0 : (last - first + 1) / double(rate); }
};

class SpeechLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        providerList().clear();
        mountFolder(base.path().c_str());
        ASSERT_TRUE(audio.isOpen());
        {
            ScopedSoundLibrary watching(watch);
            createVoice();
        }
        ASSERT_NE(speechQueue().installedVoice(), nullptr);
        ASSERT_NE(watch.stream, nullptr);
    }
    void TearDown() override {
        ConsoleCapture quiet;
        clearSpeechQueue();
        releaseVoice();
        providerList().clear();
    }

    // Samples the voice has fed its stream so far: pass it to listen() from before the
    // text is given to the voice.
    long fed() const { return watch.stream->fed.load(); }

    // Holds the mix behind the voice's synthesis, whatever the machine's load: waits
    // until the voice has fed the stream (since `since`) the audio of the next period
    // after the `played` frames rendered from its first sample, or has fed nothing new
    // for a while, or is done (its text has ended). Waits for the first sample up to 20 s.
    void waitForSamples(long since, long played) const {
        const long needed = (played + 2 * period) * watch.streamRate / rate;
        auto lastChange = std::chrono::steady_clock::now();
        long seen = fed() - since;
        while (seen < needed && speechQueue().installedVoice()->runningState() != SPRS_DONE) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            const long now = fed() - since;
            const auto patience = std::chrono::milliseconds(now > 0 ? 300 : 20000);
            if (now != seen) {
                seen = now;
                lastChange = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastChange > patience) {
                return;
            }
        }
    }

    // Renders `frames` frames, held behind the voice like listen(), `played` frames
    // having been rendered since its text began.
    std::vector<float> renderFed(long since, long played, int frames) {
        std::vector<float> all;
        for (int done = 0; done < frames; done += period) {
            waitForSamples(since, played + done);
            const std::vector<float> mix = audio.render(std::min(period, frames - done));
            all.insert(all.end(), mix.begin(), mix.end());
        }
        return all;
    }

    // Renders period by period from the voice's first sample fed after `since` until
    // the voice reports done (and `extra` frames more), at most `limit` seconds of
    // audio. The mix never runs ahead of what the voice has fed, so neither a slow
    // start nor a stall of the synthesis thread shows in the audio.
    Heard listen(long since, double limit, long extra = 0) {
        Heard heard;
        long afterDone = -1;
        while (heard.frames < limit * rate) {
            if (heard.doneAt < 0) waitForSamples(since, heard.frames);
            std::vector<float> mix = audio.render(period);
            for (int i = 0; i < period; ++i) {
                if (std::max(std::fabs(mix[2 * i]), std::fabs(mix[2 * i + 1])) > audible) {
                    if (heard.first < 0) heard.first = heard.frames + i;
                    heard.last = heard.frames + i;
                    if (heard.doneAt >= 0) heard.doneEarly = true;
                }
            }
            heard.frames += period;
            if (heard.doneAt < 0 && speechQueue().installedVoice()->runningState() == SPRS_DONE) {
                heard.doneAt = heard.frames;
                afterDone = 0;
            }
            if (afterDone >= 0 && (afterDone += period) > extra) break;
        }
        return heard;
    }
    Heard hear(const std::string& text, int flags, double limit) {
        speechQueue().installedVoice()->speak("", SPF_PURGEBEFORESPEAK);
        const long since = fed();
        speechQueue().installedVoice()->speak(text.c_str(), flags);
        return listen(since, limit);
    }

    TempDir base;
    LoopbackAudio audio{false};
    StreamWatch watch{soundLibrary()};  // the loopback device, installed by `audio`
};

TEST_F(SpeechLoopback, ASentenceIsHeardAndDoneOnlyAfterItsAudioEnded) {
    const long since = fed();
    {
        ConsoleCapture quiet;
        speak(menuHelp);
        updateSpeech();
    }
    EXPECT_EQ(speechQueue().installedVoice()->runningState(), SPRS_IS_SPEAKING);
    Heard heard = listen(since, 10.0, rate / 2);
    ASSERT_GE(heard.first, 0) << "no audible speech";
    EXPECT_GT(heard.span(), 2.0);
    // Counted from the voice's first sample: how soon after that it is heard, whatever
    // time the synthesis thread took to start (the speech latency benchmark shows that).
    EXPECT_LT(heard.first, rate / 10) << "speech starts at once";
    EXPECT_LE(watch.stream->largestBlock.load(), watch.streamRate / 10)
        << "fed block by block as it is synthesized, not after the whole text";
    ASSERT_GE(heard.doneAt, 0) << "never done";
    EXPECT_FALSE(heard.doneEarly) << "done while still sounding";
    EXPECT_GE(heard.doneAt, heard.last);
    EXPECT_LT(heard.doneAt - heard.last, rate / 2) << "done soon after the end";

    // The queue then retires the message.
    {
        ConsoleCapture out;
        updateSpeech();
        EXPECT_EQ(out.text().rfind("deleting sound event ", 0), 0u);
    }
    EXPECT_TRUE(speechQueue().events().empty());
}

TEST_F(SpeechLoopback, ASpeechIsCentredAndAtFullLevel) {
    const long since = fed();
    speechQueue().installedVoice()->speak("Ah", SPF_ASYNC);
    std::vector<float> mix = renderFed(since, 0, rate / 2);
    double left = 0, right = 0;
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
        left += mix[i] * mix[i];
        right += mix[i + 1] * mix[i + 1];
    }
    ASSERT_GT(left, 0);
    EXPECT_NEAR(left / right, 1.0, 0.01);
    EXPECT_GT(peakOf(mix), 0.3);
}

TEST_F(SpeechLoopback, SilenceStopsTheVoiceWithinOneMixingPeriod) {
    std::string longText;
    for (int i = 0; i < 20; ++i) longText += "This message goes on and on until it is silenced. ";
    const long since = fed();
    speechQueue().installedVoice()->speak(longText.c_str(), SPF_ASYNC);
    renderFed(since, 0, rate / 2);
    ASSERT_GT(peakOf(renderFed(since, rate / 2, rate / 2)), 0.1) << "speaking before the silence";

    silenceVoice();
    EXPECT_EQ(speechQueue().installedVoice()->runningState(), SPRS_DONE);
    audio.render(period);
    EXPECT_EQ(peakOf(audio.render(rate)), 0.0f) << "heard after one mixing period";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(peakOf(audio.render(rate / 2)), 0.0f) << "the purged text came back";
    EXPECT_EQ(speechQueue().installedVoice()->runningState(), SPRS_DONE);
}

TEST_F(SpeechLoopback, ReleasingTheVoiceWhileItSpeaksSilencesItAtOnce) {
    std::string longText;
    for (int i = 0; i < 20; ++i) longText += "This message is cut off by the release. ";
    const long since = fed();
    speechQueue().installedVoice()->speak(longText.c_str(), SPF_ASYNC);
    ASSERT_GT(peakOf(renderFed(since, 0, rate / 2)), 0.1) << "speaking before the release";
    releaseVoice();
    EXPECT_EQ(speechQueue().installedVoice(), nullptr);
    EXPECT_EQ(peakOf(audio.render(rate)), 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(peakOf(audio.render(rate / 2)), 0.0f);
}

TEST_F(SpeechLoopback, MarkupIsSpokenWithoutItsTags) {
    const std::string markup = "<mark name=\"first\"/>Hello <mark name=\"second\"/>there";
    double asXml = hear(markup, SPF_ASYNC | SPF_IS_XML, 10).span();
    double asPlain = hear(markup, SPF_ASYNC, 20).span();
    EXPECT_GT(asXml, 0.3);
    EXPECT_LT(asXml, 0.5 * asPlain);
}

TEST_F(SpeechLoopback, ATwoThousandCharacterDescriptionIsSpokenWhole) {
    std::string description;
    for (int i = 1; description.size() < 2000; ++i)
        description += "Room " + std::to_string(i) + " has a fountain to the north. ";
    double cut = hear(description.substr(0, 255), SPF_ASYNC, 60).span();
    const long since = fed();
    {
        ConsoleCapture quiet;
        speak(description.c_str());
        updateSpeech();
    }
    Heard whole = listen(since, 400);
    EXPECT_GT(cut, 5.0);
    EXPECT_GT(whole.span(), 6.5 * cut);
    EXPECT_GE(whole.doneAt, whole.last);
}

// --- Child processes: the same test binary, started again for one test ---

struct Child {
    int status = -1;
    std::string output;
};

// Runs this binary for `test` with extra environment variables; waits for its end.
Child runChild(const std::string& test, const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.push_back(*e);
    for (const std::string& e : extraEnvironment) environment.push_back(e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=" + test;
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), filter.data(), nullptr};

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execve("/proc/self/exe", argv, envp.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Child child;
    char block[4096];
    ssize_t count;
    while ((count = read(pipeFds[0], block, sizeof block)) > 0) child.output.append(block, count);
    close(pipeFds[0]);
    waitpid(pid, &child.status, 0);
    return child;
}

const char* childRole() { return std::getenv("VELDO_SPEECH_CHILD"); }

// Parent: quits children at several moments of speaking. Child: speaks a long text
// through the real backend and calls exit(0) after the given delay.
TEST(SpeechProcess, QuittingWhileSpeakingEndsWithStatusZero) {
    if (const char* role = childRole()) {
        int delayUs = std::atoi(role);
        LoopbackAudio audio(false);
        createVoice();
        if (!speechQueue().installedVoice()) _exit(3);
        std::string text;
        for (int i = 0; i < 200; ++i) text += "The game ends while this is being said. ";
        speak(text.c_str());
        updateSpeech();
        audio.render(period);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        std::exit(0);
    }
    for (int delayUs : {0, 200, 1000, 3000, 10000, 50000}) {
        Child child = runChild("SpeechProcess.QuittingWhileSpeakingEndsWithStatusZero",
                               {"VELDO_SPEECH_CHILD=" + std::to_string(delayUs)});
        ASSERT_TRUE(WIFEXITED(child.status)) << "delay " << delayUs << " us, status "
                                             << child.status;
        EXPECT_EQ(WEXITSTATUS(child.status), 0) << "delay " << delayUs << " us";
        EXPECT_NE(child.output.find("speaking The game ends"), std::string::npos);
    }
}

// Child: prints how many samples the voice makes for the menu help text.
TEST(SpeechProcess, RateAndVoiceComeFromTheEnvironment) {
    if (childRole()) {
        RecordingSoundLibrary sounds;
        Voice* speaker = openEspeakVoice();
        if (!speaker) {
            std::printf("no voice\n");
            std::exit(0);
        }
        speaker->speak(menuHelp, SPF_ASYNC);
        RecordingPcmStream* stream = sounds.pcmStreams.back();
        while (speaker->runningState() != SPRS_DONE) {
            stream->playAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::printf("samples %zu\n", stream->queuedSince().size());
        delete speaker;  // exit() would leave it to the leak check
        std::exit(0);
    }
    auto samples = [](const std::vector<std::string>& environment) {
        std::vector<std::string> all = environment;
        all.push_back("VELDO_SPEECH_CHILD=1");
        Child child = runChild("SpeechProcess.RateAndVoiceComeFromTheEnvironment", all);
        EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0);
        size_t at = child.output.find("samples ");
        return at == std::string::npos ? 0L : std::atol(child.output.c_str() + at + 8);
    };
    long slow = samples({"VELDO_RATE=100"});
    long fast = samples({"VELDO_RATE=300"});
    long normal = samples({"VELDO_RATE=", "VELDO_VOICE="});
    long unknownVoice = samples({"VELDO_VOICE=no-such-voice", "VELDO_RATE=what"});
    ASSERT_GT(fast, 0);
    EXPECT_GT(slow, 2 * fast);
    EXPECT_GT(normal, fast);
    EXPECT_LT(normal, slow);
    EXPECT_NEAR(unknownVoice, normal, 0.05 * normal) << "falls back to the default voice and rate";
    long german = samples({"VELDO_VOICE=de"});
    EXPECT_GT(german, 0);
    EXPECT_GT(std::abs(german - normal), 0.05 * normal) << "another voice reads differently";
}

// Child: without espeak-ng data there is no voice, and the queue runs on without it.
TEST(SpeechProcess, WithoutEspeakDataTheGameRunsOnWithoutAVoice) {
    if (childRole()) {
        RecordingSoundLibrary sounds;
        createVoice();
        std::printf("voice %s\n", speechQueue().installedVoice() ? "yes" : "no");
        speak("hello");
        updateSpeech();
        updateSpeech();
        std::printf("queue %zu\n", speechQueue().events().size());
        std::exit(0);
    }
    TempDir data;
    data.write("espeak-ng-data/empty", "");
    Child child = runChild("SpeechProcess.WithoutEspeakDataTheGameRunsOnWithoutAVoice",
                           {"VELDO_SPEECH_CHILD=1", "ESPEAK_DATA_PATH=" + data.path()});
    ASSERT_TRUE(WIFEXITED(child.status));
    EXPECT_EQ(WEXITSTATUS(child.status), 0);
    EXPECT_NE(child.output.find("voice no\n"), std::string::npos) << child.output;
    EXPECT_NE(child.output.find("queue 0\n"), std::string::npos) << child.output;
}

}  // namespace
