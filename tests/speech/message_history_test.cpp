// The repeat key's history: order, its end, the 3 s stepping, what is recorded.
#include <gtest/gtest.h>

#include <string>

#include "common/console.h"
#include "support/recording_sound_library.h"
#include "speech/message_history.h"
#include "support/scripted_voice.h"
#include "speech/speech_event.h"
#include "speech/speech_queue.h"
#include "support/paths.h"
#include "vfs/vfs.h"


namespace {

TEST(MessageHistory, StepsBackThroughTheLastTwentyThenSaysOldest) {
    MessageHistory history;
    EXPECT_EQ(history.stepBack(0), "No messages yet");
    for (int i = 1; i <= 22; ++i) history.record("message " + std::to_string(i));
    double now = 100;
    for (int i = 22; i >= 3; --i, now += 2.9) EXPECT_EQ(history.stepBack(now), "message " + std::to_string(i));
    EXPECT_EQ(history.stepBack(now), "Oldest message");
    EXPECT_EQ(history.stepBack(now + 1), "Oldest message");
    // A pause longer than 3 s starts again from the newest.
    EXPECT_EQ(history.stepBack(now + 4.5), "message 22");
    EXPECT_EQ(history.stepBack(now + 5), "message 21");
    // A new message does too, however soon.
    history.record("fresh");
    EXPECT_EQ(history.stepBack(now + 5.5), "fresh");
    EXPECT_EQ(history.stepBack(now + 6), "message 22");
}

TEST(MessageHistory, ThreeSecondsExactlyStillSteps) {
    MessageHistory history;
    history.record("older");
    history.record("newer");
    EXPECT_EQ(history.stepBack(10), "newer");
    EXPECT_EQ(history.stepBack(13), "older");
    EXPECT_EQ(history.stepBack(16.01), "newer");
}

class RepeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        providerList().clear();
        mountFolder(base.path().c_str());
        voice = &scripted;
        messageHistory().clear();
    }
    void TearDown() override {
        ConsoleCapture quiet;
        clearSpeechQueue();
        voice = nullptr;
        messageHistory().clear();
        providerList().clear();
    }
    testsupport::TempDir base;
    ScriptedVoice scripted;
    RecordingSoundLibrary sounds;
};

TEST_F(RepeatTest, SpokenMessagesAreRecordedRewardsAndRepeatsAreNot) {
    base.write("rewards/bell.wav", "not really a sound");
    ConsoleCapture quiet;
    speak("First");
    speak("You found the exit");
    speak("rewards\\bell.wav");
    ASSERT_EQ(messageHistory().messages().size(), 2u);
    EXPECT_EQ(messageHistory().messages().front(), "You found the exit");

    repeatMessage(0);
    repeatMessage(1);
    EXPECT_EQ(messageHistory().messages().size(), 2u) << "a repeat is not recorded again";
    // Each repeat clears the queue: only the last one waits.
    ASSERT_EQ(speechQueue().size(), 1u);
    EXPECT_EQ(speechQueue().front()->text, "First");
    updateSpeech();
    ASSERT_FALSE(scripted.calls.empty());
    EXPECT_EQ(scripted.calls.back().text, "First");
}

}  // namespace
