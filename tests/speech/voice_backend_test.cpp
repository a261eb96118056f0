// The voice backends picked by name, and the silent voice that takes the place of one
// that cannot start.
#include <gtest/gtest.h>

#include <memory>

#include "common/console.h"
#include "speech/speech_queue.h"
#include "speech/voice.h"
#include "support/mounted_folder.h"
#include "support/paths.h"
#include "support/recording_sound_library.h"


namespace {

// What a voice does with a text and a purge, as the queue sees it.
void expectSilent(Voice& voice) {
    EXPECT_EQ(voice.runningState(), SPRS_DONE);
    EXPECT_EQ(voice.speak("hello there", SPF_ASYNC), 0u) << "nothing queued";
    EXPECT_EQ(voice.runningState(), SPRS_DONE) << "a text that makes no sound";
    voice.speak("", SPF_PURGEBEFORESPEAK);
    EXPECT_EQ(voice.runningState(), SPRS_DONE);
}

}  // namespace

TEST(VoiceBackend, NoneIsSilentAndAlwaysDone) {
    ConsoleCapture out;
    std::unique_ptr<Voice> none = makeVoice("none");
    ASSERT_NE(none, nullptr);
    expectSilent(*none);
    EXPECT_EQ(out.text(), "");
}

TEST(VoiceBackend, AnUnknownNameSaysSoOnceAndGivesNoVoice) {
    ConsoleCapture out;
    EXPECT_EQ(makeVoice("sapi"), nullptr);
    EXPECT_EQ(out.text(), "Unknown voice backend sapi; no voice.\n");
}

TEST(VoiceBackend, EspeakOnADeviceSpeaksIntoItsStream) {
    testsupport::MountedFolder folder;
    RecordingSoundLibrary sounds;
    std::unique_ptr<Voice> espeak = makeVoice("espeak");
    ASSERT_NE(espeak, nullptr);
    ASSERT_EQ(sounds.pcmStreams.size(), 1u) << "espeak-ng data is installed";
    EXPECT_EQ(espeak->speak("hello", SPF_ASYNC), 1u);
    espeak->speak("", SPF_PURGEBEFORESPEAK);
}

TEST(VoiceBackend, EspeakCannotStartWithoutASoundDevice) {
    testsupport::MountedFolder folder;
    ScopedSoundLibrary silent(*soundBackend("null"));
    EXPECT_EQ(makeVoice("espeak"), nullptr);
}

// Without a voice the queue speaks to the silent backend: no check at each call.
TEST(VoiceBackend, WithoutAVoiceTheQueueSpeaksToTheSilentOne) {
    testsupport::MountedFolder folder;
    RecordingSoundLibrary sounds;
    speechQueue().useVoice(nullptr);
    expectSilent(currentVoice());
    createVoice();  // the speech backend setting's default: espeak
    ASSERT_NE(speechQueue().installedVoice(), nullptr);
    EXPECT_EQ(&currentVoice(), speechQueue().installedVoice());
    EXPECT_EQ(sounds.pcmStreams.size(), 1u);
    EXPECT_EQ(currentVoice().speak("hello", SPF_ASYNC), 1u);
    releaseVoice();
    EXPECT_EQ(speechQueue().installedVoice(), nullptr);
    expectSilent(currentVoice());
}
