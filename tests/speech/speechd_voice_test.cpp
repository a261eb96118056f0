// The Speech Dispatcher voice against a real speech-dispatcher on a private socket,
// against no daemon, a refusing socket and a daemon that never answers, and a daemon
// killed in the middle of a message; and the choice of voice backend.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "common/console.h"
#include "common/language.h"
#include "support/recording_sound_library.h"
#include "common/settings.h"
#include "speech/private_speech_dispatcher.h"
#include "support/scripted_voice.h"
#include "speech/speech_event.h"
#include "speech/speech_queue.h"
#include "speech/voice.h"
#include "support/mounted_folder.h"
#include "support/paths.h"
#include "support/wait_for.h"

using testsupport::TempDir;
using testsupport::waitFor;

namespace {

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Several minutes of speech: a test that sees the voice done within its timeout knows
// this text was cancelled, not read to its end.
std::string longText() {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "The corridor bends to the left and then runs on past the old mill and the garden. ";
    return text;
}

// The fallback the voice opens, recorded here.
ScriptedVoice* fallback = nullptr;
int fallbacksOpened = 0;
Voice* openScriptedFallback() {
    ++fallbacksOpened;
    fallback = new ScriptedVoice;  // owned by the voice that asked for it
    return fallback;
}

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

// One daemon for the cases that leave it running; it takes seconds to start.
class SpeechdVoiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { daemon = new PrivateSpeechDispatcher; }
    static void TearDownTestSuite() {
        delete daemon;
        daemon = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(daemon->ready()) << daemon->log();
        address = std::make_unique<ScopedSpeechdAddress>(daemon->socketPath());
        fallback = nullptr;
        fallbacksOpened = 0;
        speaker.reset(openSpeechdVoice(openScriptedFallback));
    }
    void TearDown() override {
        speaker.reset();
        EXPECT_EQ(fallbacksOpened, 0) << "the daemon was there all along";
    }

    bool spokenToTheEnd() {
        return waitFor([&] { return speaker->runningState() == SPRS_DONE; });
    }

    static PrivateSpeechDispatcher* daemon;
    std::unique_ptr<ScopedSpeechdAddress> address;
    std::unique_ptr<Voice> speaker;
};
PrivateSpeechDispatcher* SpeechdVoiceTest::daemon = nullptr;

TEST_F(SpeechdVoiceTest, SpeakingFromTheCallUntilTheEndNotification) {
    EXPECT_EQ(speaker->runningState(), SPRS_DONE) << "nothing said yet";
    EXPECT_EQ(speaker->speak("Load Maze", SPF_ASYNC), 1u);
    EXPECT_EQ(speaker->runningState(), SPRS_IS_SPEAKING) << "inside the speak call";
    EXPECT_TRUE(spokenToTheEnd());
    // Two texts in a row: queued behind each other, both to their ends.
    EXPECT_EQ(speaker->speak("First steps", SPF_ASYNC), 2u);
    EXPECT_EQ(speaker->speak("The turn", SPF_ASYNC), 3u);
    EXPECT_EQ(speaker->runningState(), SPRS_IS_SPEAKING);
    EXPECT_TRUE(spokenToTheEnd());
}

// A rate or speech volume chosen in the game's menu reaches the daemon at once, before
// the next text, not only at the next start.
TEST(SpeechdSettingsTest, RateAndVolumeChosenWhilePlayingApplyToTheNextText) {
    resetSettings();
    PrivateSpeechDispatcher commandsLogged(5);
    ASSERT_TRUE(commandsLogged.ready()) << commandsLogged.log();
    ScopedSpeechdAddress address(commandsLogged.socketPath());
    fallbacksOpened = 0;
    std::unique_ptr<Voice> speaker(openSpeechdVoice(openScriptedFallback));
    speaker->speak("Load Maze", SPF_ASYNC);
    ASSERT_TRUE(waitFor([&] { return speaker->runningState() == SPRS_DONE; }));
    EXPECT_EQ(count(commandsLogged.log(), "SET SELF RATE"), 0u)
        << "the player's own rate stays while the game's is the default";

    struct Case {
        const char* rate;
        const char* volume;
        const char* daemonRate;
        const char* daemonVolume;
    };
    for (const Case& c : {Case{"450", "100", "SET SELF RATE 100", "SET SELF VOLUME 100"},
                          Case{"120", "25", "SET SELF RATE -58", "SET SELF VOLUME -50"},
                          Case{"175", "50", "SET SELF RATE 0", "SET SELF VOLUME 0"}}) {
        ASSERT_TRUE(setSetting(Setting::speechRate, c.rate));
        ASSERT_TRUE(setSetting(Setting::speechVolume, c.volume));
        speaker->applySettings();
        const std::string marker = std::string("After ") + c.rate;
        speaker->speak(marker.c_str(), SPF_ASYNC);
        ASSERT_TRUE(waitFor([&] { return speaker->runningState() == SPRS_DONE; }));
        ASSERT_TRUE(waitFor([&] { return commandsLogged.log().find(marker) != std::string::npos; }))
            << commandsLogged.log();
        const std::string log = commandsLogged.log();
        const size_t rateAt = log.rfind(c.daemonRate), volumeAt = log.rfind(c.daemonVolume);
        const size_t textAt = log.rfind(marker);
        ASSERT_NE(rateAt, std::string::npos) << c.daemonRate;
        ASSERT_NE(volumeAt, std::string::npos) << c.daemonVolume;
        ASSERT_NE(textAt, std::string::npos) << marker;
        EXPECT_LT(rateAt, textAt) << "the rate was set before the next text";
        EXPECT_LT(volumeAt, textAt) << "the volume was set before the next text";
    }
    speaker.reset();
    EXPECT_EQ(fallbacksOpened, 0);
    resetSettings();
}

// The daemon is told the game's language when the voice connects, and again before the
// next text when the player chooses another.
TEST(SpeechdSettingsTest, TheDaemonSpeaksTheGamesLanguage) {
    resetSettings();
    startLanguage(testsupport::buildDir() + "/locale");
    ASSERT_TRUE(setSetting(Setting::language, "pt_BR"));
    applyLanguage();
    PrivateSpeechDispatcher commandsLogged(5);
    ASSERT_TRUE(commandsLogged.ready()) << commandsLogged.log();
    ScopedSpeechdAddress address(commandsLogged.socketPath());
    fallbacksOpened = 0;
    std::unique_ptr<Voice> speaker(openSpeechdVoice(openScriptedFallback));
    speaker->speak("Abrir labirinto", SPF_ASYNC);
    ASSERT_TRUE(waitFor([&] { return commandsLogged.log().find("Abrir labirinto") != std::string::npos; }))
        << commandsLogged.log();
    std::string log = commandsLogged.log();
    ASSERT_NE(log.find("SET SELF LANGUAGE pt-BR"), std::string::npos) << log;
    EXPECT_LT(log.find("SET SELF LANGUAGE pt-BR"), log.find("Abrir labirinto"));

    ASSERT_TRUE(setSetting(Setting::language, "de"));
    applyLanguage();
    speaker->applySettings();
    speaker->speak("Labyrinth laden", SPF_ASYNC);
    ASSERT_TRUE(waitFor([&] { return commandsLogged.log().find("Labyrinth laden") != std::string::npos; }))
        << commandsLogged.log();
    log = commandsLogged.log();
    ASSERT_NE(log.find("SET SELF LANGUAGE de"), std::string::npos) << log;
    EXPECT_LT(log.find("SET SELF LANGUAGE de"), log.find("Labyrinth laden"));
    speaker.reset();
    EXPECT_EQ(fallbacksOpened, 0);
    setSetting(Setting::language, "en");
    applyLanguage();
    resetSettings();
}

TEST_F(SpeechdVoiceTest, PurgeCancelsWhatTheDaemonIsSaying) {
    speaker->speak(longText().c_str(), SPF_ASYNC);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // well into the text
    EXPECT_EQ(speaker->runningState(), SPRS_IS_SPEAKING);
    speaker->speak("", SPF_PURGEBEFORESPEAK);
    EXPECT_EQ(speaker->runningState(), SPRS_DONE) << "at once after a purge";
    // Had the daemon not cancelled the long text, this one would wait minutes behind it.
    speaker->speak("Quit Korvath", SPF_ASYNC);
    EXPECT_EQ(speaker->runningState(), SPRS_IS_SPEAKING);
    EXPECT_TRUE(spokenToTheEnd());
    // A purge with a text: only the new text is waited for.
    speaker->speak(longText().c_str(), SPF_ASYNC);
    speaker->speak("Yes", SPF_ASYNC | SPF_PURGEBEFORESPEAK);
    EXPECT_EQ(speaker->runningState(), SPRS_IS_SPEAKING);
    EXPECT_TRUE(spokenToTheEnd());
}

TEST_F(SpeechdVoiceTest, MarkupAndTextFiles) {
    testsupport::MountedFolder base;
    base.dir().write("notes.txt", "Walk east to the door.");
    struct Case {
        const char* text;
        int flags;
    };
    const Case cases[] = {
        {"<speak>Walk <emphasis>east</emphasis> to the door.</speak>", SPF_ASYNC | SPF_IS_XML},
        {"Then <break time=\"200ms\"/> north.", SPF_ASYNC | SPF_IS_XML},
        {"notes.txt", SPF_ASYNC | SPF_IS_FILENAME},
        {"Back to plain text.", SPF_ASYNC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        speaker->speak(c.text, c.flags);
        EXPECT_EQ(speaker->runningState(), SPRS_IS_SPEAKING);
        EXPECT_TRUE(spokenToTheEnd());
    }
    ConsoleCapture console;
    speaker->speak("missing.txt", SPF_ASYNC | SPF_IS_FILENAME);
    EXPECT_EQ(speaker->runningState(), SPRS_DONE) << "a file that cannot be read says nothing";
    EXPECT_EQ(console.text(), "Error: cannot read missing.txt\n");
}

// Z through the speech queue: the message being read ends, the next one starts.
TEST_F(SpeechdVoiceTest, SilenceKeyEndsTheMessageAndTheQueueGoesOn) {
    ConsoleCapture console;
    Voice* saved = speechQueue().installedVoice();
    speechQueue().useVoice(speaker.get());
    speak(longText().c_str());
    speak("Load Maze");
    updateSpeech();
    ASSERT_EQ(speechQueue().events().size(), 2u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    updateSpeech();
    EXPECT_EQ(speechQueue().events().size(), 2u) << "still reading the long text";
    silenceVoice();
    updateSpeech();
    ASSERT_EQ(speechQueue().events().size(), 1u) << "retired at the next frame";
    EXPECT_EQ(speechQueue().events().front()->text, "Load Maze");
    EXPECT_TRUE(waitFor([] {
        updateSpeech();
        return speechQueue().events().empty();
    }));
    clearSpeechQueue();
    speechQueue().useVoice(saved);
    std::string text = console.text();
    EXPECT_NE(text.find("deleting sound event Load Maze: \n"), std::string::npos) << text;
}

// No daemon behind the address: one line, and everything through the fallback.
struct Unreachable {
    const char* name;
    const char* line;
    void (*prepare)(const std::string& socketPath, int& listener);
};

void noSocket(const std::string&, int&) {}
void refusingSocket(const std::string& path, int&) {
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(s);  // the socket file stays, nobody listens
}
// Accepts connections into its backlog and never answers a word.
void silentSocket(const std::string& path, int& listener) {
    listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
}

class UnreachableDaemonTest : public ::testing::TestWithParam<Unreachable> {};

TEST_P(UnreachableDaemonTest, OneLineAndTheFallbackSaysEverything) {
    TempDir dir;
    const std::string path = dir.file("speechd.sock");
    int listener = -1;
    GetParam().prepare(path, listener);
    ScopedSpeechdAddress address(path);
    fallback = nullptr;
    fallbacksOpened = 0;
    ConsoleCapture console;
    {
        std::unique_ptr<Voice> speaker(openSpeechdVoice(openScriptedFallback));
        // Never waits for the daemon: the text counts as being said meanwhile.
        speaker->speak("Use up and down to list choices, and right to select", SPF_ASYNC);
        speaker->speak("Load Maze", SPF_ASYNC);
        ASSERT_TRUE(waitFor([&] { return speaker->runningState(), fallbacksOpened > 0; }));
        ASSERT_NE(fallback, nullptr);
        ASSERT_EQ(fallback->calls.size(), 2u) << "said again by the fallback, in order";
        EXPECT_EQ(fallback->calls[0].text, "Use up and down to list choices, and right to select");
        EXPECT_EQ(fallback->calls[1].text, "Load Maze");
        EXPECT_EQ(speaker->runningState(), SPRS_IS_SPEAKING) << "as the fallback says";
        fallback->finish();
        EXPECT_EQ(speaker->runningState(), SPRS_DONE);
        speaker->speak("Quit Korvath", SPF_ASYNC | SPF_PURGEBEFORESPEAK);
        ASSERT_EQ(fallback->calls.size(), 3u);
        EXPECT_EQ(fallback->calls[2].flags, SPF_ASYNC | SPF_PURGEBEFORESPEAK);
    }
    EXPECT_EQ(fallbacksOpened, 1);
    if (listener >= 0) close(listener);
    std::string text = console.text();
    EXPECT_EQ(count(text, "\n"), 1u) << text;
    EXPECT_EQ(text.find(GetParam().line), 0u) << text;
    EXPECT_NE(text.find("; speaking with espeak-ng.\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableDaemonTest,
    ::testing::Values(Unreachable{"NoSocket", "No Speech Dispatcher (", noSocket},
                      Unreachable{"Refused", "No Speech Dispatcher (", refusingSocket},
                      Unreachable{"NeverAnswers", "Speech Dispatcher did not answer", silentSocket}),
    [](const ::testing::TestParamInfo<Unreachable>& info) { return std::string(info.param.name); });

// A crash of the daemon while it reads a text: no end notification ever comes.
TEST(SpeechdKilledTest, TheCutTextAndWhatFollowsGoToTheFallback) {
    PrivateSpeechDispatcher daemon;
    ASSERT_TRUE(daemon.ready()) << daemon.log();
    ScopedSpeechdAddress address(daemon.socketPath());
    fallback = nullptr;
    fallbacksOpened = 0;
    ConsoleCapture console;
    std::unique_ptr<Voice> speaker(openSpeechdVoice(openScriptedFallback));
    speaker->speak("Hello", SPF_ASYNC);
    ASSERT_TRUE(waitFor([&] { return speaker->runningState() == SPRS_DONE; }));
    const std::string text = longText();
    speaker->speak(text.c_str(), SPF_ASYNC);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(fallbacksOpened, 0);
    daemon.kill();
    ASSERT_TRUE(waitFor([&] { return speaker->runningState(), fallbacksOpened > 0; }));
    ASSERT_NE(fallback, nullptr);
    ASSERT_EQ(fallback->calls.size(), 1u);
    EXPECT_EQ(fallback->calls[0].text, text) << "the cut text is read again";
    speaker->speak("Load Maze", SPF_ASYNC);
    ASSERT_EQ(fallback->calls.size(), 2u);
    EXPECT_EQ(fallback->calls[1].text, "Load Maze");
    speaker.reset();
    EXPECT_EQ(console.text(), "Speech Dispatcher stopped answering; speaking with espeak-ng.\n");
    EXPECT_EQ(fallbacksOpened, 1);
}

// The whole chain with the real fallback: createVoice picks Speech Dispatcher, the
// daemon dies, and espeak-ng's samples reach the sound layer.
TEST(SpeechdKilledTest, TheGameKeepsTalkingThroughEspeak) {
    PrivateSpeechDispatcher daemon;
    ASSERT_TRUE(daemon.ready()) << daemon.log();
    ScopedSpeechdAddress address(daemon.socketPath());
    ScopedEnvironment backend("VELDO_SPEECH", "speechd");
    resetSettings();
    applySettingsEnvironment();
    RecordingSoundLibrary sounds;
    testsupport::MountedFolder base;
    ConsoleCapture console;
    createVoice();
    ASSERT_NE(speechQueue().installedVoice(), nullptr);
    EXPECT_TRUE(sounds.pcmStreams.empty()) << "espeak-ng is not opened while the daemon speaks";
    speechQueue().installedVoice()->speak(longText().c_str(), SPF_ASYNC);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(speechQueue().installedVoice()->runningState(), SPRS_IS_SPEAKING);
    daemon.kill();
    ASSERT_TRUE(waitFor([&] { return speechQueue().installedVoice()->runningState(), !sounds.pcmStreams.empty(); }));
    RecordingPcmStream* stream = sounds.pcmStreams.back();
    EXPECT_TRUE(waitFor([&] { return stream->pending() > 22050; })) << "a second of the text";
    speechQueue().installedVoice()->speak("", SPF_PURGEBEFORESPEAK);
    EXPECT_EQ(speechQueue().installedVoice()->runningState(), SPRS_DONE);
    releaseVoice();
    resetSettings();
    EXPECT_EQ(console.text(), "Speech Dispatcher stopped answering; speaking with espeak-ng.\n");
}

// VELDO_SPEECH picks the backend.
TEST(VoiceBackendTest, ChosenByName) {
    TempDir dir;
    ScopedSpeechdAddress address(dir.file("none.sock"));  // no daemon here
    struct Case {
        const char* value;
        bool voice;
        size_t streamsAtOnce;  // espeak-ng opens its stream when it is created
        const char* line;
    };
    const Case cases[] = {
        {nullptr, true, 1, ""},
        {"espeak", true, 1, ""},
        {"none", false, 0, ""},
        {"speechd", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        ScopedEnvironment backend("VELDO_SPEECH", c.value);
        resetSettings();
        applySettingsEnvironment();
        RecordingSoundLibrary sounds;
        ConsoleCapture console;
        createVoice();
        EXPECT_EQ(speechQueue().installedVoice() != nullptr, c.voice);
        EXPECT_EQ(sounds.pcmStreams.size(), c.streamsAtOnce);
        releaseVoice();
        resetSettings();
        EXPECT_EQ(console.text(), c.line);
    }
}

}  // namespace
