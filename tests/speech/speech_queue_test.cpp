// Speech events and the queue, with the scripted voice and the recording sound library.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <ostream>
#include <string>
#include <vector>

#include "common/console.h"
#include "support/recording_sound_library.h"
#include "support/scripted_voice.h"
#include "speech/speech_event.h"
#include "speech/speech_queue.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using testsupport::TempDir;
using Calls = std::vector<std::string>;

namespace {

std::string hex(const void* p) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%x",
                  static_cast<unsigned int>(reinterpret_cast<uintptr_t>(p)));
    return buffer;
}

class SpeechQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        providerList().clear();
        mountFolder(base.path().c_str());
        speechQueue().useVoice(&scripted);
    }
    void TearDown() override {
        ConsoleCapture quiet;
        clearSpeechQueue();
        speechQueue().useVoice(nullptr);
        providerList().clear();
    }
    // Queues a message, keeping its console lines out of the test's output.
    SpeechEvent* queue(const char* message) {
        ConsoleCapture quiet;
        return speak(message);
    }
    std::string frame() {
        ConsoleCapture out;
        updateSpeech();
        return out.text();
    }

    TempDir base;
    RecordingSoundLibrary sounds;
    ScriptedVoice scripted;
};

// --- Resolution ---

struct ResolutionCase {
    std::vector<std::string> files;  // below the base folder, '/' separated
    std::string message;
    std::string loaded;  // the recorded file loaded, "" for a text event
    int flags;           // of a text event
    std::string text;    // of a text event
};

void PrintTo(const ResolutionCase& c, std::ostream* out) {
    *out << '"' << c.message << "\" with";
    for (const std::string& file : c.files) *out << ' ' << file;
}

class ResolutionTest : public SpeechQueueTest,
                       public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTest, PicksTheFirstRecordingOrMakesATextEvent) {
    const ResolutionCase& c = GetParam();
    for (const std::string& file : c.files) base.write(file, "x");
    SpeechEvent* event;
    std::string output;
    {
        ConsoleCapture out;
        event = speak(c.message.c_str());
        output = out.text();
    }
    EXPECT_EQ(output, "speech event: " + c.message + "\n");
    Calls loads = sounds.callsNamed("loadSample");
    if (c.loaded.empty()) {
        EXPECT_EQ(event->sound, nullptr);
        EXPECT_TRUE(loads.empty());
        EXPECT_EQ(event->flags, c.flags);
        EXPECT_EQ(event->text, c.text);
    } else {
        ASSERT_NE(event->sound, nullptr);
        EXPECT_EQ(loads, Calls{"loadSample(-1, " + c.loaded + ", 0x130, 0, 0)"});
        EXPECT_EQ(event->text, c.message);
    }
    EXPECT_FALSE(event->started);
    EXPECT_EQ(event->streamNumber, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ResolutionTest,
    ::testing::Values(
        ResolutionCase{{"speech/hello.wav", "hello.mp3"}, "hello", "speech\\hello.wav", 0, ""},
        ResolutionCase{{"hello.mp3"}, "hello", "hello.mp3", 0, ""},
        ResolutionCase{{"speech/hello.mp3", "hello.wav"}, "hello", "speech\\hello.mp3", 0, ""},
        ResolutionCase{{"hello.wav", "hello.mp3"}, "hello", "hello.wav", 0, ""},
        ResolutionCase{{"hello.wav"}, "hello.wav", "hello.wav", 0, ""},
        ResolutionCase{{"hello.wav.mp3"}, "hello.wav", "hello.wav.mp3", 0, ""},
        // The extension found anywhere in the message is not appended again.
        ResolutionCase{{"speech/Room 4.wav description"}, "Room 4.wav description",
                       "speech\\Room 4.wav description", 0, ""},
        ResolutionCase{{"Room 4.wav description.mp3"}, "Room 4.wav description",
                       "Room 4.wav description.mp3", 0, ""},
        // The search for the extension is case-sensitive.
        ResolutionCase{{"hello.WAV"}, "hello.WAV", "", 1, "hello.WAV"},
        ResolutionCase{{"hello.WAV.wav"}, "hello.WAV", "hello.WAV.wav", 0, ""},
        // A recording wins over a text file.
        ResolutionCase{{"hello.txt", "hello.mp3"}, "hello", "hello.mp3", 0, ""},
        ResolutionCase{{}, "hello", "", 1, "hello"},
        ResolutionCase{{"hello.txt"}, "hello", "", 5, "hello.txt"},
        ResolutionCase{{"speech/hello.txt"}, "hello", "", 1, "hello"},
        ResolutionCase{{}, "<emph>hello</emph>", "", 9, "<emph>hello</emph>"},
        ResolutionCase{{"a<b.txt"}, "a<b", "", 13, "a<b.txt"},
        ResolutionCase{{"other.wav"}, "", "", 1, ""}));

// --- Start, completion and destruction ---

struct SpokenCase {
    std::string message;
    std::vector<std::string> files;
    std::string spoken;  // the text handed to the voice
    int flags;
};

TEST_F(SpeechQueueTest, TextEventHandsItsWholeTextAndFlagsToTheVoiceOnce) {
    std::string description;
    while (description.size() < 2000) description += "a long maze description ";
    base.write("maze.txt", "x");
    const SpokenCase cases[] = {
        {description, {}, description, SPF_ASYNC},
        {"<emph>x</emph>", {}, "<emph>x</emph>", SPF_ASYNC | SPF_IS_XML},
        {"maze", {}, "maze.txt", SPF_ASYNC | SPF_IS_FILENAME},
    };
    for (const SpokenCase& c : cases) {
        scripted.calls.clear();
        std::string output;
        {
            ConsoleCapture out;
            SpeechEvent event(c.message.c_str(), scripted);
            event.start();
            event.start();
            EXPECT_EQ(event.streamNumber, 1u);
            output = out.text();
        }
        EXPECT_NE(output.find("speaking " + c.spoken + ": \n"), std::string::npos);
        ASSERT_EQ(scripted.calls.size(), 2u) << "one speak, then the purge of the destructor";
        EXPECT_EQ(scripted.calls[0].text, c.spoken);
        EXPECT_EQ(scripted.calls[0].flags, c.flags);
        EXPECT_EQ(scripted.calls[1].text, "");
        EXPECT_EQ(scripted.calls[1].flags, SPF_PURGEBEFORESPEAK);
    }
}

TEST_F(SpeechQueueTest, RecordedEventPlaysOnceAtVolume256AndIsDoneWhenItEnds) {
    base.write("speech/hello.wav", "x");
    SpeechEvent* event = queue("hello");
    sounds.clearCalls();
    int paused = sounds.lastChannel();
    sounds.setPlaying(paused, false);
    EXPECT_FALSE(event->isDone()) << "never started";

    event->start();
    event->start();
    int playing = sounds.lastChannel();
    EXPECT_EQ(sounds.calls(), (Calls{"stopSound(" + std::to_string(paused) + ")",
                                     "playSound(-1, sample1)",
                                     "setVolume(" + std::to_string(playing) + ", 256)"}));
    EXPECT_FALSE(event->isDone());
    sounds.setPlaying(playing, false);
    EXPECT_TRUE(event->isDone());
    EXPECT_TRUE(scripted.calls.empty()) << "a recording never touches the voice";
}

TEST_F(SpeechQueueTest, TextEventAsksTheVoiceOnEveryTestAndIsDoneOnlyAfterStart) {
    SpeechEvent* event = queue("hello");
    EXPECT_FALSE(event->isDone());
    EXPECT_EQ(scripted.statusQueries, 1);
    event->start();
    EXPECT_EQ(scripted.state, SPRS_IS_SPEAKING);
    EXPECT_FALSE(event->isDone());
    scripted.state = 0;
    EXPECT_FALSE(event->isDone()) << "only SPRS_DONE is done";
    scripted.finish();
    EXPECT_TRUE(event->isDone());
    EXPECT_EQ(scripted.statusQueries, 4);
}

TEST_F(SpeechQueueTest, DestroyingAnUnstartedTextEventPurgesTheVoice) {
    SpeechEvent* first = queue("one");
    SpeechEvent* second = queue("two");
    ConsoleCapture out;
    clearSpeechQueue();
    EXPECT_EQ(out.text(), "deleting speech (" + hex(first) + ")\ndeleting speech (" +
                              hex(second) + ")\n");
    ASSERT_EQ(scripted.calls.size(), 2u);
    for (const ScriptedVoice::Call& call : scripted.calls) {
        EXPECT_EQ(call.text, "");
        EXPECT_EQ(call.flags, SPF_PURGEBEFORESPEAK);
    }
    EXPECT_TRUE(speechQueue().events().empty());
}

// --- The queue over frames ---

TEST_F(SpeechQueueTest, ThreeMessagesEachStartInTheCallThatRetiresThePrevious) {
    base.write("speech/two.wav", "x");
    SpeechEvent* one = queue("one");
    SpeechEvent* two = queue("two");
    queue("three");

    EXPECT_EQ(frame(), "speaking one: \n");
    EXPECT_EQ(frame(), "") << "still speaking";
    ASSERT_EQ(scripted.calls.size(), 1u);

    scripted.finish();
    sounds.clearCalls();
    EXPECT_EQ(frame(), "deleting sound event one: \ndeleting speech (" + hex(one) + ")\n");
    int playing = sounds.lastChannel();
    EXPECT_EQ(sounds.callsNamed("playSound"), Calls{"playSound(-1, sample1)"});
    EXPECT_EQ(sounds.callsNamed("setVolume"),
              Calls{"setVolume(" + std::to_string(playing) + ", 256)"});
    ASSERT_EQ(scripted.calls.size(), 2u);
    EXPECT_EQ(scripted.calls[1].flags, SPF_PURGEBEFORESPEAK) << "retiring purges";
    EXPECT_TRUE(two->started);

    EXPECT_EQ(frame(), "") << "the recording plays on";
    sounds.setPlaying(playing, false);
    Channel* channel = two->sound.get();
    sounds.clearCalls();
    EXPECT_EQ(frame(), "deleting sound event two: \ndeleting speech (" + hex(two) +
                           ")\ndeleting Channel (" + hex(channel) + ")\nspeaking three: \n");
    EXPECT_EQ(sounds.calls(), (Calls{"isPlaying(" + std::to_string(playing) + ")",
                                     "stopSound(" + std::to_string(playing) + ")",
                                     "freeSample(sample1)"}));
    ASSERT_EQ(scripted.calls.size(), 3u);
    EXPECT_EQ(scripted.calls[2].text, "three");

    scripted.finish();
    // Read before the frame retires it (the two sides of a comparison may be worked
    // out in either order).
    const std::string three = hex(speechQueue().events().front().get());
    EXPECT_EQ(frame(), "deleting sound event three: \ndeleting speech (" + three + ")\n");
    EXPECT_TRUE(speechQueue().events().empty());
    EXPECT_EQ(frame(), "");
}

TEST_F(SpeechQueueTest, WithoutAVoiceTwoTextsPassThroughInThreeFrames) {
    speechQueue().useVoice(nullptr);
    SpeechEvent* first = queue("first");
    SpeechEvent* second = queue("second");
    EXPECT_EQ(frame(), "speaking first: \n");
    EXPECT_EQ(frame(), "deleting sound event first: \ndeleting speech (" + hex(first) +
                           ")\nspeaking second: \n");
    EXPECT_EQ(frame(), "deleting sound event second: \ndeleting speech (" + hex(second) + ")\n");
    EXPECT_TRUE(speechQueue().events().empty());
    EXPECT_TRUE(scripted.calls.empty());
}

TEST_F(SpeechQueueTest, ClearingStopsARecordedMessageAtOnce) {
    base.write("hello.wav", "x");
    SpeechEvent* event = queue("hello");
    frame();
    int playing = sounds.lastChannel();
    ASSERT_TRUE(sounds.isPlaying(playing));
    Channel* channel = event->sound.get();
    sounds.clearCalls();
    {
        ConsoleCapture out;
        clearSpeechQueue();
        EXPECT_EQ(out.text(), "deleting speech (" + hex(event) + ")\ndeleting Channel (" +
                                  hex(channel) + ")\n");
    }
    EXPECT_EQ(sounds.calls(), (Calls{"stopSound(" + std::to_string(playing) + ")",
                                     "freeSample(sample1)"}));
    EXPECT_TRUE(speechQueue().events().empty());
    EXPECT_TRUE(scripted.calls.empty());

    queue("next");
    EXPECT_EQ(frame(), "speaking next: \n");
}

TEST_F(SpeechQueueTest, SilenceEndsTheTextBeingReadAndTheNextMessageStarts) {
    queue("first");
    queue("second");
    frame();
    frame();
    EXPECT_EQ(speechQueue().events().size(), 2u);
    silenceVoice();
    ASSERT_EQ(scripted.calls.size(), 2u);
    EXPECT_EQ(scripted.calls[1].text, "");
    EXPECT_EQ(scripted.calls[1].flags, SPF_PURGEBEFORESPEAK);
    EXPECT_EQ(speechQueue().events().size(), 2u) << "the queue is not touched";
    std::string output = frame();
    EXPECT_NE(output.find("deleting sound event first: \n"), std::string::npos);
    EXPECT_NE(output.find("speaking second: \n"), std::string::npos);
    EXPECT_EQ(scripted.calls.back().text, "second");
}

TEST_F(SpeechQueueTest, SilenceLeavesARecordedMessagePlaying) {
    base.write("hello.wav", "x");
    queue("hello");
    queue("after");
    frame();
    silenceVoice();
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(speechQueue().events().size(), 2u);
    EXPECT_TRUE(sounds.isPlaying(sounds.lastChannel()));
}

TEST_F(SpeechQueueTest, SilenceWithAnEmptyQueueOrNoVoiceChangesNothing) {
    silenceVoice();
    EXPECT_TRUE(speechQueue().events().empty());
    speechQueue().useVoice(nullptr);
    queue("waiting");
    silenceVoice();
    EXPECT_EQ(speechQueue().events().size(), 1u);
    EXPECT_FALSE(speechQueue().events().front()->started);
    EXPECT_EQ(scripted.calls.size(), 1u) << "only the scripted voice's earlier purge";
}

// The queue tells its listener of every message spoken, and of none said again; it
// knows nothing of what the listener keeps.
TEST_F(SpeechQueueTest, TheListenerHearsSpokenMessagesNotRepeatedOnes) {
    std::vector<std::string> told;
    speechQueue().onSpoken = [&](const std::string& message) { told.push_back(message); };
    queue("First");
    {
        ConsoleCapture quiet;
        speakUnrecorded("First again");
    }
    queue("rewards\\bell.wav");
    speechQueue().onSpoken = nullptr;
    queue("Unheard");
    EXPECT_EQ(told, (std::vector<std::string>{"First", "rewards\\bell.wav"}));
    EXPECT_EQ(speechQueue().events().size(), 4u);
}

// A text event is read by the voice the queue had when it was queued, also when a
// voice is installed after it, and purged there when it goes.
TEST_F(SpeechQueueTest, AnEventKeepsTheVoiceItWasQueuedFor) {
    queue("For the scripted voice");
    ScriptedVoice later;
    Voice* before = speechQueue().useVoice(&later);
    queue("For the later voice");
    frame();
    ASSERT_EQ(scripted.calls.size(), 1u);
    EXPECT_EQ(scripted.calls[0].text, "For the scripted voice");
    scripted.finish();
    frame();
    ASSERT_EQ(later.calls.size(), 1u);
    EXPECT_EQ(later.calls[0].text, "For the later voice");
    {
        ConsoleCapture quiet;
        clearSpeechQueue();
    }
    EXPECT_EQ(later.calls.back().flags, SPF_PURGEBEFORESPEAK) << "purged where it was read";
    speechQueue().useVoice(before);
}

}  // namespace

// Messages still waiting when the program exits (Esc ends it through exit()) are
// deleted on the way out, so nothing the queue owns is left behind.
TEST(SpeechQueueExit, EventsStillQueuedAreDeletedAtExit) {
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the death test reads standard error
            setvbuf(stdout, nullptr, _IONBF, 0);
            speechQueue().useVoice(nullptr);
            speak("first of two");
            speak("second of two");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "speech event: second of two\ndeleting speech \\([0-9a-f]+\\)\ndeleting speech \\([0-9a-f]+\\)\n");
}
