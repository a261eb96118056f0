// The command table driven through real frames: help, repeat, where am I, pause, the
// maze sounds' volume, leaving a maze and quitting, in the menu and in a maze; and keys
// held while the game changes mode.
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

#include "app/commands.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/game_state.h"
#include "audio/sound_category.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "menu/main_menu.h"
#include "menu/menu_system.h"
#include "maze/maze.h"
#include "player/player.h"
#include "shell_doubles.h"
#include "speech/message_history.h"
#include "support/scripted_voice.h"
#include "speech/speech_queue.h"
#include "support/paths.h"

using testsupport::readFile;
using testsupport::TempDir;

namespace {

class CommandsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        savedVoice_ = speechQueue().useVoice(&scripted);
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        resetSettings();
        applyVolumeSettings();
    }
    void TearDown() override {
        ConsoleCapture quiet;
        releaseGame();
        clearSpeechQueue();
        speechQueue().useVoice(savedVoice_);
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

TEST_F(CommandsTest, EachKeyInEachMode) {
    struct Case {
        bool inMaze;
        int key;
        const char* said;  // what the voice is given; "" for nothing
    } cases[] = {
        {false, keyHelp,
         "Menu keys: up and down list the entries, right chooses, left goes back, R repeats the "
         "last message, Z silences the voice, Escape quits, digits and Backspace type a maze's number."},
        {true, keyHelp,
         "Maze keys: the arrows walk, space names the region, W says where you are, R repeats "
         "the last message, P pauses, Page Up and Page Down make the maze sounds louder or "
         "quieter, Z silences the voice, B switches the picture, Escape leaves the maze."},
        {false, keyRepeat, "Earlier words"},
        {true, keyRepeat, "Earlier words"},
        {false, keyWhere, ""},
        {true, keyWhere, "Open to the east. Long Hall, column 2, row 2, facing north."},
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
        EXPECT_EQ(gameState().paused, c.inMaze && c.key == keyPause);
    }
}

TEST_F(CommandsTest, ThePartsKeysKeepTheirMeaning) {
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

TEST_F(CommandsTest, PauseStopsTheWalkerTheCaneAndTheGameSounds) {
    play();
    EXPECT_EQ(press(keyPause), "Paused");
    ASSERT_TRUE(gameState().paused);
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
    EXPECT_EQ(press(keyWhere), "Open to the east. Long Hall, column 2, row 2, facing north.");

    EXPECT_EQ(press(keyPause), "Playing again");
    EXPECT_FALSE(categoryHeld(SoundCategory::mazeSounds));
    keyPressed(keyRight);
    {
        ConsoleCapture quiet;
        for (int i = 0; i < 5; ++i) frameAfter(100);
    }
    keyReleased(keyRight);
    EXPECT_GT(gameState().gamePlayer->getPosition().x, before.x);
    EXPECT_EQ(press(keyWhere), "Open to the east and west. Long Hall, column 3, row 2, facing east.");
}

TEST_F(CommandsTest, WhereAmISaysTheFacingOnlyWhenTheListenerTurns) {
    ASSERT_TRUE(setSetting(Setting::listener, "north"));
    play();
    keyPressed(keyRight);
    {
        ConsoleCapture quiet;
        for (int i = 0; i < 5; ++i) frameAfter(100);
    }
    keyReleased(keyRight);
    EXPECT_EQ(press(keyWhere), "Open to the east and west. Long Hall, column 3, row 2.");
}

TEST_F(CommandsTest, AGameStartsUnpaused) {
    play();
    press(keyPause);
    ASSERT_TRUE(gameState().paused);
    ConsoleCapture quiet;
    endGame();
    startGame("walk.maze");
    EXPECT_FALSE(gameState().paused);
    EXPECT_FALSE(categoryHeld(SoundCategory::mazeSounds));
}

TEST_F(CommandsTest, PageKeysStepTheMazeSoundsAndSaveTheSetting) {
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

TEST_F(CommandsTest, RepeatStepsBackThroughTheHistoryInRealFrames) {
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
TEST_F(CommandsTest, PausedMazeSoundsAreSilentOnTheDeviceWhileSpeechIsHeard) {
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
    speechQueue().useVoice(nullptr);  // no voice until the speech part: messages say nothing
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
    ASSERT_TRUE(gameState().paused);

    // The voice speaks during the pause: some stretch of the mix carries it.
    std::unique_ptr<Voice> espeak(openEspeakVoice());
    ASSERT_NE(espeak, nullptr);
    speechQueue().useVoice(espeak.get());
    speak("The voice goes on while the game is paused");
    double loudest = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (loudest < 0.01 && std::chrono::steady_clock::now() < end) {
        frameAfter(16);
        loudest = std::max(loudest, rms(audio.render(LoopbackAudio::sampleRate / 10)));
    }
    EXPECT_GT(loudest, 0.01) << "speech is heard while paused";
    clearSpeechQueue();
    speechQueue().useVoice(nullptr);
    espeak.reset();

    keyPressed(keyPause);
    frameAfter(16);
    EXPECT_FALSE(gameState().paused);
    EXPECT_GT(heard(), playing * 0.5) << "the maze sound is back";
    endGame();  // the game's sounds go before the device
    providerList().clear();
}

// The table itself: within a mode no key gives two commands, and F1 names every key
// of the mode that does something when pressed or held.
TEST_F(CommandsTest, EachKeyGivesOneCommandInAModeAndF1NamesThem) {
    for (unsigned mode : {unsigned(inMenu), unsigned(inMaze), unsigned(inPause)}) {
        SCOPED_TRACE(mode);
        std::vector<int> keys;
        for (const CommandRow& row : commandTable()) {
            if ((row.modes & mode) == 0) continue;
            EXPECT_EQ(std::count(keys.begin(), keys.end(), keyCode(row.key)), 0)
                << "key " << keyCode(row.key) << " twice";
            keys.push_back(keyCode(row.key));
            if (mode != inPause && row.command != Command::help && row.command != Command::drawing) {
                EXPECT_NE(row.listedIn & mode, 0u) << "F1 does not name command " << static_cast<int>(row.command);
            }
        }
    }
}

class HeldKeysTest : public CommandsTest {
protected:
    // The main menu on walk.maze, its greeting spoken.
    void openMenu() {
        useMazes({"walk.maze"});
        ConsoleCapture quiet;
        gameState().menuSystem = std::make_unique<MenuSystem>(nullptr, gameState().commands);
        buildMainMenu(gameState().menuSystem.get(), gameState().mazeList, mainMenuCommands());
        frameAfter(16);
    }
    // `ms` of 16 ms frames; with `repeatKey`, the window's auto-repeat (a release and a
    // press together) every 33 ms after the first 500.
    void frames(int ms, int repeatKey = -1) {
        ConsoleCapture quiet;
        for (int t = 0; t < ms; t += 16) {
            if (repeatKey >= 0 && t >= 500 && t % 33 < 16) {
                keyReleased(repeatKey);
                keyPressed(repeatKey);
            }
            frameAfter(16);
        }
    }
    void tapAndWait(int code) {
        keyPressed(code);
        keyReleased(code);
        frames(600);  // past the menu's lock-out
    }
    std::string selected() const { return gameState().menuSystem->selectedItem->title; }
};

// A maze chosen with the right arrow held (briefly, or long enough to repeat): the walker
// is at the start, facing north, until the arrow has been released and pressed again.
TEST_F(HeldKeysTest, ChoosingAMazeWithAHeldArrowLeavesTheWalkerAtTheStart) {
    for (int heldMs : {60, 150, 1200}) {
        SCOPED_TRACE(heldMs);
        TearDown();
        SetUp();
        openMenu();
        tapAndWait(keyRight);  // into "Load Maze"
        ASSERT_EQ(selected(), "walk");
        keyPressed(keyRight);
        frames(heldMs, keyRight);
        ASSERT_EQ(gameState().gameMode, gmPlaying);
        keyReleased(keyRight);
        frames(100);
        clearSpeechQueue();  // the maze's description
        const Position at = gameState().gamePlayer->getPosition();
        EXPECT_DOUBLE_EQ(at.x, 1.5);
        EXPECT_DOUBLE_EQ(at.z, 1.5);
        EXPECT_EQ(press(keyWhere), "Open to the east. Long Hall, column 2, row 2, facing north.");
        // Pressed anew, the arrow walks.
        keyPressed(keyRight);
        frames(200);
        keyReleased(keyRight);
        EXPECT_GT(gameState().gamePlayer->getPosition().x, 1.5);
    }
}

// Escape leaves a maze for the menu's root; an arrow held meanwhile does not move the
// menu until it is released, and a second Escape, a new press, quits.
TEST_F(HeldKeysTest, EscapeLeavesAMazeWhileAnArrowIsHeldAndTheMenuStays) {
    openMenu();
    tapAndWait(keyRight);
    tapAndWait(keyRight);  // walk.maze chosen
    ASSERT_EQ(gameState().gameMode, gmPlaying);
    keyPressed(keyDown);
    frames(100);
    std::string console;
    {
        ConsoleCapture capture;
        keyPressed(keyEscape);
        frameAfter(16);
        keyReleased(keyEscape);
        console = capture.text();
    }
    EXPECT_EQ(gameState().gameMode, gmMenu);
    EXPECT_EQ(gameState().gameMaze, nullptr);
    EXPECT_NE(console.find("deleting Player ("), std::string::npos) << console;
    EXPECT_NE(console.find("speech event: Use up and down to list choices, and right to select\nspeech event: Load Maze\n"),
              std::string::npos)
        << console;
    frames(1500, keyDown);
    EXPECT_EQ(selected(), "Load Maze") << "the held arrow is held back";
    keyReleased(keyDown);
    frames(50);
    tapAndWait(keyDown);
    EXPECT_EQ(selected(), "Learn to Play");

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    keyPressed(keyEscape);
    EXPECT_EXIT(displayCallback(), ::testing::ExitedWithCode(0), "");
    keyReleased(keyEscape);
}

// The whole frame loop sees the repeat: the history records what the game speaks but
// the rewards, and a repeat is not recorded again.
TEST_F(CommandsTest, SpokenMessagesAreRecordedRewardsAndRepeatsAreNot) {
    speak("First");
    speak("You found the exit");
    speak("rewards\\bell.wav");
    ASSERT_EQ(gameState().history.messages().size(), 2u);
    EXPECT_EQ(gameState().history.messages().front(), "You found the exit");
    EXPECT_EQ(press(keyRepeat), "You found the exit");
    EXPECT_EQ(press(keyRepeat), "First");
    EXPECT_EQ(gameState().history.messages().size(), 2u) << "a repeat is not recorded again";
}

}  // namespace
