// The keys beyond the original five, driven through real frames: help, repeat, where
// am I, pause and the maze sounds' volume, in the menu and in a maze.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/loopback.h"
#include "common/console.h"
#include "speech/voice.h"
#include "vfs/vfs.h"

#include "app/extra_keys.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/game_state.h"
#include "audio/sound_category.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "input/key_table.h"
#include "player/player.h"
#include "shell_doubles.h"
#include "speech/message_history.h"
#include "support/scripted_voice.h"
#include "speech/speech_queue.h"
#include "support/paths.h"

using testsupport::readFile;
using testsupport::TempDir;

namespace {

class ExtraKeysTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        savedVoice_ = voice;
        voice = &scripted;
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        resetSettings();
        applyVolumeSettings();
        messageHistory().clear();
        clearPlayPause();
    }
    void TearDown() override {
        ConsoleCapture quiet;
        clearPlayPause();
        clearSpeechQueue();
        voice = savedVoice_;
        messageHistory().clear();
        resetSettings();
        applyVolumeSettings();
        unsetenv("XDG_CONFIG_HOME");
        ShellTest::TearDown();
    }
    void play() {
        useMazes({"walk.maze"});
        ConsoleCapture quiet;
        startGame("walk.maze");
        gameState().gameMode = gmPlaying;
    }
    // Presses and releases a key between two frames; returns what the voice was given
    // to say in that frame and the next (the texts of its speak calls, joined by " | "):
    // the play step's own keys queue speech after the frame's turn of the queue.
    std::string press(int code) {
        scripted.finish();
        const size_t before = scripted.calls.size();
        keyPressed(code);
        ConsoleCapture quiet;
        frameAfter(16);
        keyReleased(code);
        frameAfter(16);
        std::string said;
        for (size_t i = before; i < scripted.calls.size(); ++i) {
            if (scripted.calls[i].text.empty()) continue;  // purges
            said += (said.empty() ? "" : " | ") + scripted.calls[i].text;
        }
        return said;
    }

    ScriptedVoice scripted;
    TempDir config;

private:
    Voice* savedVoice_ = nullptr;
};

TEST_F(ExtraKeysTest, EachKeyInEachMode) {
    struct Case {
        bool inMaze;
        int key;
        const char* said;  // what the voice is given; "" for nothing
    } cases[] = {
        {false, keyHelp, menuKeysHelp},
        {true, keyHelp, mazeKeysHelp},
        {false, keyRepeat, "Earlier words"},
        {true, keyRepeat, "Earlier words"},
        {false, keyWhere, ""},
        {true, keyWhere, "Long Hall, column 2, row 2, facing north. Open to the east."},
        {false, keyPause, ""},
        {true, keyPause, "Paused"},
        {false, keyPageUp, ""},
        {true, keyPageUp, "Maze sounds 141 percent"},
        {false, keyPageDown, ""},
        {true, keyPageDown, "Maze sounds 71 percent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inMaze ? "maze, key " : "menu, key ") + std::to_string(c.key));
        TearDown();
        SetUp();
        if (c.inMaze) play();
        speak("Earlier words");
        scripted.finish();
        {
            ConsoleCapture quiet;
            frameAfter(16);
        }
        EXPECT_EQ(press(c.key), c.said);
        EXPECT_EQ(playPaused(), c.inMaze && c.key == keyPause);
    }
}

TEST_F(ExtraKeysTest, ThePartsKeysKeepTheirMeaning) {
    play();
    const double startX = gameState().gamePlayer->getPosition().x;
    EXPECT_EQ(press(keySpace), "Long Hall");
    keyPressed(keyRight);
    {
        ConsoleCapture quiet;
        frameAfter(100);
    }
    keyReleased(keyRight);
    EXPECT_GT(gameState().gamePlayer->getPosition().x, startX);
    EXPECT_EQ(press(keyDrawing), "");
    EXPECT_TRUE(drawingOff);
}

TEST_F(ExtraKeysTest, PauseStopsTheWalkerTheCaneAndTheGameSounds) {
    play();
    EXPECT_EQ(press(keyPause), "Paused");
    ASSERT_TRUE(playPaused());
    EXPECT_TRUE(categoryHeld(SoundCategory::mazeSounds));
    EXPECT_TRUE(categoryHeld(SoundCategory::walkerSounds));
    EXPECT_FALSE(categoryHeld(SoundCategory::speech));

    const Position before = gameState().gamePlayer->getPosition();
    const double sweepTimer = gameState().gamePlayer->sweepTimer;
    keyPressed(keyRight);
    {
        ConsoleCapture quiet;
        for (int i = 0; i < 10; ++i) frameAfter(100);
    }
    EXPECT_EQ(gameState().gamePlayer->getPosition().x, before.x) << "the walker does not move";
    EXPECT_EQ(gameState().gamePlayer->sweepTimer, sweepTimer) << "the game's time stands still";
    // Speech goes on while paused.
    EXPECT_EQ(press(keyWhere), "Long Hall, column 2, row 2, facing north. Open to the east.");

    EXPECT_EQ(press(keyPause), "Playing again");
    EXPECT_FALSE(categoryHeld(SoundCategory::mazeSounds));
    keyPressed(keyRight);
    {
        ConsoleCapture quiet;
        for (int i = 0; i < 5; ++i) frameAfter(100);
    }
    keyReleased(keyRight);
    EXPECT_GT(gameState().gamePlayer->getPosition().x, before.x);
    EXPECT_EQ(press(keyWhere), "Long Hall, column 3, row 2, facing east. Open to the east and west.");
}

TEST_F(ExtraKeysTest, WhereAmISaysTheFacingOnlyWhenTheListenerTurns) {
    ASSERT_TRUE(setSetting(Setting::listener, "north"));
    play();
    keyPressed(keyRight);
    {
        ConsoleCapture quiet;
        for (int i = 0; i < 5; ++i) frameAfter(100);
    }
    keyReleased(keyRight);
    EXPECT_EQ(press(keyWhere), "Long Hall, column 3, row 2. Open to the east and west.");
}

TEST_F(ExtraKeysTest, AGameStartsUnpaused) {
    play();
    press(keyPause);
    ASSERT_TRUE(playPaused());
    ConsoleCapture quiet;
    endGame();
    startGame("walk.maze");
    EXPECT_FALSE(playPaused());
    EXPECT_FALSE(categoryHeld(SoundCategory::mazeSounds));
}

TEST_F(ExtraKeysTest, PageKeysStepTheMazeSoundsAndSaveTheSetting) {
    play();
    EXPECT_EQ(press(keyPageDown), "Maze sounds 71 percent");
    EXPECT_EQ(press(keyPageDown), "Maze sounds 50 percent");
    EXPECT_DOUBLE_EQ(categoryLevel(SoundCategory::mazeSounds), 0.5);
    EXPECT_DOUBLE_EQ(categoryLevel(SoundCategory::speech), 1.0);
    const std::string saved = readFile(config.file("veldo/settings.ini"));
    EXPECT_NE(saved.find("maze_sounds_volume = 50\n"), std::string::npos) << saved;
    for (int i = 0; i < 12; ++i) press(keyPageDown);
    EXPECT_EQ(press(keyPageDown), "Maze sounds 3 percent") << "-30 dB is the floor";
    for (int i = 0; i < 13; ++i) press(keyPageUp);
    EXPECT_EQ(press(keyPageUp), "Maze sounds 200 percent") << "+6 dB is the top";
}

TEST_F(ExtraKeysTest, RepeatStepsBackThroughTheHistoryInRealFrames) {
    speak("one");
    speak("two");
    speak("three");
    EXPECT_EQ(press(keyRepeat), "three");
    clock.time += 2000;
    EXPECT_EQ(press(keyRepeat), "two");
    clock.time += 2900;
    EXPECT_EQ(press(keyRepeat), "one");
    EXPECT_EQ(press(keyRepeat), "Oldest message");
    clock.time += 3100;
    EXPECT_EQ(press(keyRepeat), "three");
}

// The pause on the real sound layer, rendered through OpenAL's loopback device: a maze
// sound is heard, falls silent while paused, speech is heard during the pause, and the
// maze sound comes back after it.
TEST_F(ExtraKeysTest, PausedMazeSoundsAreSilentOnTheDeviceWhileSpeechIsHeard) {
    const char* const maze =
        "VELDOV.2\n7 3\nXXXXXXX\nXS   EX\nXXXXXXX\n1.0\n1\n5 255 Long Hall\n"
        "0 0 0 0 0 0 0\n0 5 5 5 5 5 0\n0 0 0 0 0 0 0\n"
        "1\n1 0 3.5 1.5 0.25 1 Noise\n255 0 0 sounds\\noise.wav\n\nA corridor with a noise.\n";
    useMazes({});
    {
        std::ofstream("base/mazes/noise.maze") << maze;
        std::filesystem::create_directories("base/sounds");
        std::filesystem::copy_file(testsupport::sourceDir() + "/tests/fixtures/audio/noise.wav",
                                   "base/sounds/noise.wav");
    }
    ConsoleCapture quiet;
    providerList().clear();
    mountFolder(".\\base");
    LoopbackAudio audio(false);
    ASSERT_TRUE(audio.isOpen());
    voice = nullptr;  // no voice until the speech part: messages say nothing
    startGame("noise.maze");
    gameState().gameMode = gmPlaying;
    auto rms = [](const std::vector<float>& mix) {
        double sum = 0;
        for (float v : mix) sum += double(v) * v;
        return mix.empty() ? 0.0 : std::sqrt(sum / mix.size());
    };
    auto heard = [&] {
        frameAfter(16);
        audio.render(LoopbackAudio::sampleRate / 20);
        frameAfter(16);
        return rms(audio.render(LoopbackAudio::sampleRate * 3 / 10));
    };
    const double playing = heard();
    EXPECT_GT(playing, 0.003) << "the maze's noise two cells away";

    keyPressed(keyPause);
    EXPECT_LT(heard(), 1e-4) << "paused: the maze sound is silent";
    ASSERT_TRUE(playPaused());

    // The voice speaks during the pause: some stretch of the mix carries it.
    voice = openEspeakVoice();
    ASSERT_NE(voice, nullptr);
    speak("The voice goes on while the game is paused");
    double loudest = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (loudest < 0.01 && std::chrono::steady_clock::now() < end) {
        frameAfter(16);
        loudest = std::max(loudest, rms(audio.render(LoopbackAudio::sampleRate / 10)));
    }
    EXPECT_GT(loudest, 0.01) << "speech is heard while paused";
    clearSpeechQueue();
    delete voice;
    voice = nullptr;

    keyPressed(keyPause);
    frameAfter(16);
    EXPECT_FALSE(playPaused());
    EXPECT_GT(heard(), playing * 0.5) << "the maze sound is back";
    endGame();  // the game's sounds go before the device
    providerList().clear();
}

}  // namespace
