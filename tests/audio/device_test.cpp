// The real backend on a real OpenAL device, in a child process (OpenAL reads its driver
// settings once per process): without a device it prints one line and stays silent; on
// the wave-file device the game is heard in the file.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "audio/channel.h"
#include "audio/sound_entity.h"
#include "common/console.h"
#include "mix_measure.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using testsupport::TempDir;

namespace {

// Runs the DeviceChild test in a child process with OpenAL's settings file conf.
// Returns the child's exit status; the child writes what it printed to outputFile.
// extraEnvironment: more NAME=value words for the child.
int runChild(const TempDir& dir, const std::string& conf, const std::string& outputFile,
             const std::string& filter = "DeviceChild.DISABLED_GameSoundPath",
             const std::string& extraEnvironment = "") {
    const std::string confFile = dir.write("alsoft.conf", conf);
    const std::string command = extraEnvironment + " VELDO_AUDIO_CHILD_OUT='" + outputFile +
                                "' ALSOFT_DRIVERS=wave ALSOFT_CONF='" + confFile +
                                "' /proc/" + std::to_string(getpid()) +
                                "/exe --gtest_also_run_disabled_tests --gtest_filter=" + filter + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

// What the game does with its sound device from start-up to shutdown: run only in the
// child (disabled in a normal run).
TEST(DeviceChild, DISABLED_GameSoundPath) {
    const char* out = std::getenv("VELDO_AUDIO_CHILD_OUT");
    ASSERT_NE(out, nullptr) << "runs only as the child of the device tests";
    providerList().clear();
    mountFolder(mixmeasure::fixtureFolder().c_str());
    std::string printed;
    {
        ConsoleCapture capture;
        initAudio();
        printed = capture.text();
    }
    std::ofstream(out) << printed;

    const float position[3] = {1.5f, 0.25f, 1.5f};
    const float forward[3] = {0, 0, 1};
    const float up[3] = {0, 1, 0};
    setListener(position, nullptr, forward, up);
    ConsoleCapture quiet;
    std::unique_ptr<SoundEntity> drip(
        new SoundEntity(1, 0, 2.5f, 0.25f, 1.5f, 0, "drip", 0, 0, 0, "noise.wav"));
    std::unique_ptr<Channel> tone(loadSpeechSound("tone.wav"));
    ASSERT_NE(tone, nullptr);
    const bool device = tone->play() >= 0;
    tone->setVolume(256);
    auto stream = openPcmStream(22050);
    EXPECT_EQ(stream != nullptr, device);
    // The 0.25 s tone ends by itself on a device; without one nothing ever plays.
    for (int i = 0; i < 300 && tone->isPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(tone->isPlaying());
    drip->channel->pause();
    drip->channel->stop();
    tone.reset();
    drip.reset();
    stream.reset();
    closeAudio();
}

// A looping noise three cells east of the listener for 0.4 s, run in the child.
TEST(DeviceChild, DISABLED_NoiseEast) {
    const char* out = std::getenv("VELDO_AUDIO_CHILD_OUT");
    ASSERT_NE(out, nullptr) << "runs only as the child of the device tests";
    providerList().clear();
    mountFolder(mixmeasure::fixtureFolder().c_str());
    ConsoleCapture capture;
    initAudio();
    std::ofstream(out) << capture.text();
    const float position[3] = {1.5f, 0.25f, 1.5f};
    const float forward[3] = {0, 0, 1};
    const float up[3] = {0, 1, 0};
    setListener(position, nullptr, forward, up);
    std::unique_ptr<SoundEntity> noise(
        new SoundEntity(1, 0, 4.5f, 0.25f, 1.5f, 0, "east", 255, 0, 0, "noise.wav"));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    noise.reset();
    closeAudio();
}

// Reads a stereo WAV file written by the wave device.
std::vector<float> readMix(const std::string& path, int* sampleRate) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file || info.channels != 2) {
        if (file) sf_close(file);
        return {};
    }
    std::vector<float> mix(static_cast<size_t>(info.frames) * 2);
    mix.resize(static_cast<size_t>(sf_readf_float(file, mix.data(), info.frames)) * 2);
    sf_close(file);
    *sampleRate = info.samplerate;
    return mix;
}

// Headphone (HRTF) mixing is on by default: a sound far to the right still reaches the
// left ear. VELDO_HRTF=0 turns it off: plain panning leaves the left channel silent.
TEST(AudioDevice, HrtfIsOnByDefaultAndVeldoHrtfZeroTurnsItOff) {
    for (bool off : {false, true}) {
        SCOPED_TRACE(off ? "VELDO_HRTF=0" : "default");
        TempDir dir;
        const std::string wave = dir.file("out.wav");
        EXPECT_EQ(runChild(dir, "[wave]\nfile=" + wave + "\n", dir.file("printed.txt"),
                           "DeviceChild.DISABLED_NoiseEast", off ? "VELDO_HRTF=0" : ""),
                  0);
        EXPECT_EQ(testsupport::readFile(dir.file("printed.txt")), "");
        int sampleRate = 0;
        const auto mix = readMix(wave, &sampleRate);
        EXPECT_EQ(sampleRate, 44100);
        // 0.1 s from the end of the noise: a fresh playback sounds centred until it is
        // placed, and a busy machine may mix a period or two before that.
        const int last = mixmeasure::lastSounding(mix, 0.01f);
        ASSERT_GE(last, 4410 + 882);
        const auto level = mixmeasure::levels(mix, last - 882 - 4410, 4410);
        EXPECT_GT(level.right, 0.02);
        if (off) {
            EXPECT_LT(level.left, 0.001 * level.right);
        } else {
            EXPECT_GT(level.left, 0.05 * level.right);
            EXPECT_LT(level.left, 0.8 * level.right);
        }
    }
}

// The delay of the right ear behind the left, in frames, at which frames [from, from +
// count) of the two ears agree best (within a millisecond): a sound to the right reaches
// the left ear later with HRTF, at once with any panning between the ears.
int interauralDelay(const std::vector<float>& mix, int from, int count) {
    int best = 0;
    double most = -1;
    for (int delay = -44; delay <= 44; ++delay) {
        double sum = 0;
        for (int n = from; n < from + count; ++n) {
            const int other = n + delay;
            if (other >= 0 && 2 * other + 1 < static_cast<int>(mix.size())) sum += mix[2 * other] * mix[2 * n + 1];
        }
        if (std::fabs(sum) > most) {
            most = std::fabs(sum);
            best = delay;
        }
    }
    return best;
}

// OpenAL's own configuration may switch HRTF on or off whatever the game asks: the line
// saying it could not be enabled comes exactly when the game asked for it and the mix is
// not binaural. (OpenAL's loopback device does not read that configuration, so this runs
// on the wave-file device.)
TEST(AudioDevice, TheHrtfLineComesOnlyWhenTheMixIsNotBinaural) {
    struct Case {
        const char* configuration;  // the [general] section's hrtf key
        const char* environment;
        bool binaural;
        const char* printed;
    } cases[] = {
        {"hrtf = true", "", true, ""},
        {"hrtf = true", "VELDO_HRTF=0", true, ""},
        {"hrtf = false", "", false, "HRTF could not be enabled; using plain stereo panning.\n"},
        {"hrtf = false", "VELDO_HRTF=0", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.configuration) + " " + c.environment);
        TempDir dir;
        const std::string wave = dir.file("out.wav");
        EXPECT_EQ(runChild(dir, std::string("[general]\n") + c.configuration + "\n[wave]\nfile=" + wave + "\n",
                           dir.file("printed.txt"), "DeviceChild.DISABLED_NoiseEast", c.environment),
                  0);
        EXPECT_EQ(testsupport::readFile(dir.file("printed.txt")), c.printed);
        int sampleRate = 0;
        const auto mix = readMix(wave, &sampleRate);
        const int last = mixmeasure::lastSounding(mix, 0.01f);
        ASSERT_GE(last, 4410 + 882);
        const auto level = mixmeasure::levels(mix, last - 882 - 4410, 4410);
        ASSERT_GT(level.right, 0.02);
        // Binaural: the far ear hears it too, a little later (about 0.7 ms measured).
        const int delay = interauralDelay(mix, last - 882 - 4410, 4410);
        const bool binaural = level.left > 0.05 * level.right && delay >= 10;
        EXPECT_EQ(binaural, c.binaural) << "left " << level.left << ", right " << level.right << ", delay " << delay;
    }
}

TEST(AudioDevice, WithoutADeviceTheGamePrintsOneLineAndRunsSilently) {
    TempDir dir;
    // The wave driver without a file name cannot open: no device at all.
    const int status = runChild(dir, "[wave]\n", dir.file("printed.txt"));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testsupport::readFile(dir.file("printed.txt")),
              "No sound device could be opened; running silently.\n");
}

TEST(AudioDevice, OnTheWaveDeviceTheToneIsHeard) {
    TempDir dir;
    const std::string wave = dir.file("out.wav");
    const int status = runChild(dir, "[wave]\nfile=" + wave + "\n", dir.file("printed.txt"));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testsupport::readFile(dir.file("printed.txt")), "");

    int sampleRate = 0;
    const auto mix = readMix(wave, &sampleRate);
    EXPECT_EQ(sampleRate, 44100);
    // Measure 0.1 s of the tone, back from its end: the silent drip may sound for a
    // period or two when it starts, before its volume is set.
    const int frames = 4410;
    const int start = mixmeasure::lastSounding(mix, 0.05f) - 882 - frames;
    ASSERT_GE(start, 0);
    const std::vector<float> tone(mix.begin() + 2 * start, mix.begin() + 2 * (start + frames));
    EXPECT_NEAR(mixmeasure::crossingsPerSecond(tone, 0, 44100), 880, 20);
    const auto level = mixmeasure::levels(tone);
    EXPECT_GT(level.left, 0.1);
}

}  // namespace
