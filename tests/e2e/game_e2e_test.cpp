// The real program under Xvfb, driven the way a person drives it: keys through
// xdotool into its window, the console read through a pipe, the picture taken from
// the screen, the sound captured by OpenAL's wave output.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/loopback.h"
#include "common/console.h"
#include "speech/voice.h"
#include "support/game_process.h"
#include "support/paths.h"

using testsupport::blockFontTga;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::Game;
using testsupport::Image;
using testsupport::loudestSample;
using testsupport::WaveLevels;
using testsupport::waveLevels;
using testsupport::pause;
using testsupport::run;

namespace {


class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "runs under Xvfb (tests/run_with_xvfb.sh)";
        std::string fixtures = testsupport::sourceDir() + "/tests/fixtures/app/e2e/";
        dir.write("base/mazes/Long_Hall.maze", readFile(fixtures + "Long_Hall.maze"));
        dir.write("base/mazes/0readme.txt", readFile(fixtures + "0readme.txt"));
        dir.write("base/qfont.tga", blockFontTga());
    }

    TempDir dir;
};

// The menu as drawn: each line's top, its text and whether it is highlighted.
struct MenuLine {
    int top;
    std::string text;
    bool highlighted;
};

void expectMenuLines(const Image& screen, const std::vector<MenuLine>& lines) {
    for (const MenuLine& line : lines) {
        SCOPED_TRACE(line.text);
        int n = static_cast<int>(line.text.size());
        int x0 = static_cast<int>((512 - n * 10) * 0.5f);
        int y = line.top + 8;  // middle of the ink rows
        for (int k = 0; k < n; ++k) {
            int x = x0 + k * 10 + 6;
            if (x < 0 || x >= screen.width) continue;  // a line wider than the window is cut
            const uint8_t* p = screen.at(x, y);
            if (line.text[k] == ' ') {
                EXPECT_LT(p[0], 60) << "gap of a space at " << k;
            } else if (line.highlighted) {
                EXPECT_GT(p[0], 180) << k;
                EXPECT_GT(p[1], 50) << k;
                EXPECT_LT(p[1], 150) << k;
                EXPECT_NEAR(p[1], p[2], 12) << k;
            } else {
                EXPECT_GT(p[0], 180) << k;
                EXPECT_GT(p[1], 180) << k;
                EXPECT_GT(p[2], 180) << k;
            }
        }
        // Nothing before and after the centred text, nor under it.
        if (x0 - 4 >= 0) {
            EXPECT_LT(screen.at(x0 - 4, y)[0], 40);
        }
        if (x0 + n * 10 + 4 < screen.width) {
            EXPECT_LT(screen.at(x0 + n * 10 + 4, y)[0], 40);
        }
        EXPECT_LT(screen.at(256, line.top + 20)[0], 40);
    }
}

}  // namespace

TEST_F(EndToEnd, MenuToMazeToExitAndQuit) {
    Game game(dir);
    ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
    std::string start = game.console();
    size_t greeting = start.find("speech event: Use up and down to list choices, and right to select\n");
    ASSERT_NE(greeting, std::string::npos) << start;
    EXPECT_LT(greeting, start.find("speech event: Load Maze\n"));
    ASSERT_TRUE(game.placeWindow());

    // The root menu: help text, "...", "Load Maze" highlighted, "Learn to Play", "Random
    // Maze", "Make a Maze", "Records", "Settings", "Quit Korvath"; lines 24 pixels apart,
    // the block of nine centred in the 512-pixel window.
    Image screen = game.screenshot();
    ASSERT_TRUE(screen.ok());
    expectMenuLines(screen, {{148, "Use up and down to list choices, and right to select", false},
                             {172, "...", false},
                             {196, "Load Maze", true},
                             {220, "Learn to Play", false},
                             {244, "Random Maze", false},
                             {268, "Make a Maze", false},
                             {292, "Records", false},
                             {316, "Settings", false},
                             {340, "Quit Korvath", false}});
    EXPECT_LT(screen.at(256, 100)[0] + screen.at(256, 400)[0], 20);

    size_t mark = game.console().size();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: Long Hall\n", mark, 5), std::string::npos) << game.console();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: loading maze named Long Hall\n", mark, 5), std::string::npos)
        << game.console();
    ASSERT_NE(game.waitFor("speech event: Walk east to the door.\n", mark, 5), std::string::npos)
        << game.console();
    // No controller here: the joystick player is tried, discarded, and the keyboard walks.
    {
        const std::string text = game.console();
        size_t first = text.find("Build me a player!\n", mark);
        size_t none = text.find("No Joystick Found.\n", first);
        size_t discarded = text.find("deleting Player (", none);
        size_t second = text.find("Build me a player!\n", discarded);
        EXPECT_NE(first, std::string::npos);
        EXPECT_NE(none, std::string::npos);
        EXPECT_NE(discarded, std::string::npos);
        EXPECT_NE(second, std::string::npos) << text;
    }

    // The observer's view of the maze: the green start and the red exit are in the picture.
    pause(0.3);
    Image playing = game.screenshot();
    ASSERT_TRUE(playing.ok());
    int green = 0, red = 0;
    for (size_t i = 0; i + 2 < playing.rgb.size(); i += 3) {
        int r = playing.rgb[i], g = playing.rgb[i + 1], b = playing.rgb[i + 2];
        if (g > 60 && g > 3 * (r + 1) && g > 3 * (b + 1)) ++green;
        if (r > 60 && r > 3 * (g + 1) && r > 3 * (b + 1)) ++red;
    }
    EXPECT_GT(green, 100);
    EXPECT_GT(red, 100);

    // Walk east, holding the arrow, until the exit is found.
    mark = game.console().size();
    game.keyDown("Right");
    size_t found = game.waitFor("speech event: You found the exit\n", mark, 10);
    game.keyUp("Right");
    ASSERT_NE(found, std::string::npos) << game.console();
    size_t player = game.waitFor("deleting Player (", found, 5);
    size_t view = game.waitFor("deleting MazeGraphics (", found, 5);
    size_t maze = game.waitFor("deleting Maze (", found, 5);
    ASSERT_NE(maze, std::string::npos) << game.console();
    EXPECT_LT(player, view);
    EXPECT_LT(view, maze);
    // The menu is back at its root, queued behind the exit message.
    EXPECT_NE(game.console().find("speech event: Use up and down to list choices, and right to select\n", found),
              std::string::npos);

    // After the two-second pause the menu is drawn and read again, at its root.
    pause(2.5);
    Image again = game.screenshot();
    ASSERT_TRUE(again.ok());
    expectMenuLines(again, {{172, "...", false}, {196, "Load Maze", true}, {220, "Learn to Play", false},
                            {316, "Settings", false}, {340, "Quit Korvath", false}});
    mark = game.console().size();
    game.menuKey("Up");
    ASSERT_NE(game.waitFor("speech event: Quit Korvath\n", mark, 5), std::string::npos) << game.console();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: Yes\n", mark, 5), std::string::npos) << game.console();
    game.hold("Right", 0.1);
    EXPECT_EQ(game.waitExit(10), 0) << game.console();
    EXPECT_EQ(game.console().find("Stuff was fine"), std::string::npos);

    // The voice was heard: the wave output holds more than silence.
    EXPECT_GT(loudestSample(game.wavePath()), 0.03);
}

// Quitting while the voice and the sound device are busy once ended in a crash in the
// mixer thread now and then: several runs.
TEST_F(EndToEnd, EscWhileSpeakingEndsWithStatusZero) {
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        Game game(dir);
        ASSERT_NE(game.waitFor("speaking Use up and down to list choices, and right to select"),
                  std::string::npos)
            << game.console();
        ASSERT_TRUE(game.placeWindow());
        game.hold("Escape", 0.1);
        EXPECT_EQ(game.waitExit(10), 0) << game.console();
        EXPECT_EQ(game.console().find("Stuff was fine"), std::string::npos);
        EXPECT_EQ(game.console().find("deleting sound event Use up and down"), std::string::npos)
            << "still speaking the greeting when Esc came";
    }
}

// The Settings menu walked with the keys: the speech volume lowered to 10 percent is
// heard in the capture (the voice about 20 dB softer than before the choice) and is in
// the settings file after the game has ended.
TEST_F(EndToEnd, SettingsMenuChoiceIsHeardAndSaved) {
    Game game(dir);
    ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
    ASSERT_TRUE(game.placeWindow());
    size_t mark = game.console().size();
    game.menuKey("Up");  // around to "Quit Korvath", then the entry before it
    game.menuKey("Up");
    ASSERT_NE(game.waitFor("speech event: Settings\n", mark, 5), std::string::npos) << game.console();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: Speech volume\n", mark, 5), std::string::npos) << game.console();

    // Entering the list says the setting and its value; the capture from here to the
    // choice holds the voice at full level.
    game.menuKey("Right");
    const std::string entering = "Speech volume, now 100 percent. Use up and down to list the choices";
    ASSERT_NE(game.waitFor("speaking " + entering, mark, 5), std::string::npos) << game.console();
    const size_t loudFrom = readFile(game.wavePath()).size();
    ASSERT_NE(game.waitFor("deleting sound event " + entering, mark, 20), std::string::npos) << game.console();
    const size_t loudTo = readFile(game.wavePath()).size();
    game.menuKey("Down");
    ASSERT_NE(game.waitFor("speech event: 10 percent\n", mark, 5), std::string::npos) << game.console();
    mark = game.console().size();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: Saved\n", mark, 5), std::string::npos) << game.console();
    ASSERT_NE(game.waitFor("deleting sound event Speech volume: \n", mark, 20), std::string::npos)
        << game.console();

    // Back on "Speech volume": entering again says the new value, now at 10 percent.
    mark = game.console().size();
    game.menuKey("Right");
    const std::string lowered = "Speech volume, now 10 percent. Use up and down to list the choices";
    ASSERT_NE(game.waitFor("speaking " + lowered, mark, 5), std::string::npos) << game.console();
    const size_t softFrom = readFile(game.wavePath()).size();
    ASSERT_NE(game.waitFor("deleting sound event " + lowered, mark, 20), std::string::npos) << game.console();
    const size_t softTo = readFile(game.wavePath()).size();

    game.hold("Escape", 0.1);
    EXPECT_EQ(game.waitExit(10), 0) << game.console();

    const double loud = loudestSample(game.wavePath(), loudFrom, loudTo);
    const double soft = loudestSample(game.wavePath(), softFrom, softTo);
    EXPECT_GT(loud, 0.1) << "the voice at full level";
    // 10 percent is 20 dB down: about a tenth, still spoken.
    EXPECT_LT(soft * 5, loud) << soft << " against " << loud;
    EXPECT_GT(soft * 30, loud) << soft << " against " << loud;

    const std::string saved = readFile(dir.file("config/veldo/settings.ini"));
    EXPECT_NE(saved.find("speech_volume = 10\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("maze_sounds_volume = 100\n"), std::string::npos) << saved;
}

namespace {

// Frames of the capture within the bytes [from, to) whose two channels differ, and how
// loud the capture is there.
struct Channels {
    size_t frames = 0;
    size_t differing = 0;
    double loudest = 0;
};

Channels channelsOf(const std::string& wave, size_t from, size_t to) {
    const testsupport::WaveChannels heard = testsupport::waveChannels(wave, from, to);
    Channels c;
    if (heard.channels.size() != 2) return c;
    c.frames = heard.channels[0].size();
    for (size_t f = 0; f < c.frames; ++f) {
        c.differing += heard.channels[0][f] != heard.channels[1][f];
        c.loudest = std::max(c.loudest, static_cast<double>(std::fabs(heard.channels[0][f])));
    }
    return c;
}

// Walks the hall east to its door, holding the arrow, and waits for the menu that
// follows; the bytes of the capture written during the walk.
std::pair<size_t, size_t> walkTheHall(Game& game) {
    size_t mark = game.console().size();
    game.menuKey("Right");
    EXPECT_NE(game.waitFor("speech event: Long Hall\n", mark, 5), std::string::npos) << game.console();
    game.menuKey("Right");
    EXPECT_NE(game.waitFor("speech event: Walk east to the door.\n", mark, 5), std::string::npos) << game.console();
    const size_t from = readFile(game.wavePath()).size();
    mark = game.console().size();
    game.keyDown("Right");
    EXPECT_NE(game.waitFor("speech event: You found the exit\n", mark, 10), std::string::npos) << game.console();
    game.keyUp("Right");
    const size_t to = readFile(game.wavePath()).size();
    EXPECT_NE(game.waitFor("speech event: Load Maze\n", mark, 10), std::string::npos) << game.console();
    return {from, to};
}

}  // namespace

// Mono chosen in the Settings menu with the keys: walking the hall before (the shipped
// walker's sounds), the cane's smacks on the walls either side reach the two ears
// differently (headphones); the
// choice is saved, and walking it in the next game, the capture's two channels are the
// same sample for sample. (The wave writer starts its file again whenever the device is
// reset, as choosing an output does, so the walk after the choice is captured in a game
// of its own; the loopback tests hear the choice reach the open device at once.)
TEST_F(EndToEnd, MonoChosenInTheSettingsMenuGivesIdenticalChannels) {
    for (const char* file : {"player/sweep_tap.wav", "player/sweep_smack.wav", "player/sweep_tap_left.wav",
                             "player/sweep_smack_left.wav", "player/wall_ahead.wav", "player/drip1.wav",
                             "sounds/step2.wav"})
        dir.write(std::string("base/") + file, readFile(testsupport::sourceDir() + "/base/" + file));
    Channels headphones;
    {
        Game game(dir);
        ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
        ASSERT_TRUE(game.placeWindow());
        const auto [from, to] = walkTheHall(game);
        headphones = channelsOf(game.wavePath(), from, to);

        size_t mark = game.console().size();
        pause(2.5);  // the pause after the exit, back in the menu
        game.menuKey("Up");  // around to "Quit Korvath", then the entry before it
        game.menuKey("Up");
        ASSERT_NE(game.waitFor("speech event: Settings\n", mark, 5), std::string::npos) << game.console();
        game.menuKey("Right");
        for (int k = 0; k < 8; ++k) game.menuKey("Down");
        ASSERT_NE(game.waitFor("speech event: Output\n", mark, 5), std::string::npos) << game.console();
        game.menuKey("Right");
        ASSERT_NE(game.waitFor("speech event: Headphones\n", mark, 5), std::string::npos) << game.console();
        game.menuKey("Down");
        game.menuKey("Down");
        ASSERT_NE(game.waitFor("speech event: Mono\n", mark, 5), std::string::npos) << game.console();
        EXPECT_NE(game.waitFor("speech event: One signal, the same in both ears", mark, 5), std::string::npos);
        mark = game.console().size();
        game.menuKey("Right");
        ASSERT_NE(game.waitFor("speech event: Saved\n", mark, 5), std::string::npos) << game.console();
        game.menuKey("Left");
        ASSERT_NE(game.waitFor("speech event: Load Maze\n", mark, 5), std::string::npos) << game.console();
        game.hold("Escape", 0.1);
        EXPECT_EQ(game.waitExit(10), 0) << game.console();
    }
    EXPECT_NE(readFile(dir.file("config/veldo/settings.ini")).find("output = mono\n"), std::string::npos);
    ASSERT_GT(headphones.frames, 44100u) << "a walk of two seconds and more";
    EXPECT_GT(headphones.loudest, 0.01);
    EXPECT_GT(headphones.differing, headphones.frames / 10) << "with headphones the ears hear the walls apart";

    Game game(dir);
    ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
    ASSERT_TRUE(game.placeWindow());
    const auto [from, to] = walkTheHall(game);
    const Channels mono = channelsOf(game.wavePath(), from, to);
    game.hold("Escape", 0.1);
    EXPECT_EQ(game.waitExit(10), 0) << game.console();
    ASSERT_GT(mono.frames, 44100u);
    EXPECT_GT(mono.loudest, 0.01) << "the walk is heard in mono";
    EXPECT_EQ(mono.differing, 0u) << "of " << mono.frames << " frames";
}

namespace {

size_t occurrences(const std::string& text, const std::string& part, size_t from = 0) {
    size_t n = 0;
    for (size_t at = text.find(part, from); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Press and release sent back to back with no delay, as a screen reader or a switch
// passes a key on: both reach the program between two of its frames.
void zeroLengthTap(const char* key) { run(std::string("xdotool key --delay 0 ") + key); }

}  // namespace

// Zero-length taps in the menu and in a maze: each acts once.
TEST_F(EndToEnd, ZeroLengthTapsActOnceInTheMenuAndInAMaze) {
    Game game(dir);
    ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
    ASSERT_TRUE(game.placeWindow());

    size_t mark = game.console().size();
    zeroLengthTap("Down");
    ASSERT_NE(game.waitFor("speech event: Learn to Play\n", mark, 5), std::string::npos) << game.console();
    pause(0.8);  // the lock-out, and time for a second move that must not come
    EXPECT_EQ(occurrences(game.console(), "speech event: ", mark), 1u) << game.console().substr(mark);

    mark = game.console().size();
    zeroLengthTap("Up");
    ASSERT_NE(game.waitFor("speech event: Load Maze\n", mark, 5), std::string::npos) << game.console();
    pause(0.8);
    mark = game.console().size();
    zeroLengthTap("Right");
    ASSERT_NE(game.waitFor("speech event: Long Hall\n", mark, 5), std::string::npos) << game.console();
    pause(0.8);
    EXPECT_EQ(occurrences(game.console(), "speech event: Long Hall\n", mark), 1u) << game.console().substr(mark);
    EXPECT_EQ(game.console().find("loading maze", mark), std::string::npos) << "one step into the list only";
    zeroLengthTap("Right");
    ASSERT_NE(game.waitFor("speech event: Walk east to the door.\n", mark, 5), std::string::npos)
        << game.console();

    // In the maze: space names the region once.
    pause(0.5);
    mark = game.console().size();
    zeroLengthTap("space");
    ASSERT_NE(game.waitFor("speech event: Grey Hall\n", mark, 5), std::string::npos) << game.console();
    pause(0.8);
    EXPECT_EQ(occurrences(game.console(), "speech event: Grey Hall\n", mark), 1u) << game.console().substr(mark);

    // Esc leaves the maze for the menu, once; a second Esc ends the program.
    mark = game.console().size();
    zeroLengthTap("Escape");
    ASSERT_NE(game.waitFor("speech event: Load Maze\n", mark, 5), std::string::npos) << game.console();
    pause(0.8);
    EXPECT_FALSE(game.hasExited()) << "one Escape leaves the maze, no more";
    EXPECT_EQ(occurrences(game.console(), "deleting Maze (", mark), 1u) << game.console().substr(mark);
    zeroLengthTap("Escape");
    EXPECT_EQ(game.waitExit(10), 0) << game.console();
}

// A maze chosen with the right arrow held a little (60 ms) or a while (150 ms): the key
// chose, it does not also walk. "Where am I" says the start, facing north; released and
// pressed again, the arrow walks. Then Escape leaves the maze while the down arrow is
// held: the menu stays on its first entry until the arrow is released.
TEST_F(EndToEnd, AKeyThatChangesTheModeActsInTheNewOneOnlyOnceReleased) {
    for (double held : {0.06, 0.15}) {
        SCOPED_TRACE(held);
        Game game(dir);
        ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
        ASSERT_TRUE(game.placeWindow());
        size_t mark = game.console().size();
        game.menuKey("Right");
        ASSERT_NE(game.waitFor("speech event: Long Hall\n", mark, 5), std::string::npos) << game.console();
        game.hold("Right", held);
        ASSERT_NE(game.waitFor("speech event: Walk east to the door.\n", mark, 5), std::string::npos)
            << game.console();
        pause(0.3);
        mark = game.console().size();
        game.hold("w", 0.05);
        ASSERT_NE(game.waitFor("speech event: Open to the east. Grey Hall, column 2, row 2, facing north.\n",
                               mark, 5),
                  std::string::npos)
            << game.console().substr(mark);
        game.hold("Right", 0.3);
        pause(0.3);
        mark = game.console().size();
        game.hold("w", 0.05);
        ASSERT_NE(game.waitFor(", facing east.", mark, 5), std::string::npos)
            << "pressed anew, the arrow walks east\n"
            << game.console().substr(mark);

        mark = game.console().size();
        game.keyDown("Down");
        pause(0.2);
        game.hold("Escape", 0.05);
        ASSERT_NE(game.waitFor("speech event: Load Maze\n", mark, 5), std::string::npos) << game.console();
        pause(1.5);  // three times the menu's repeat, the arrow held all along
        game.keyUp("Down");
        pause(0.3);
        EXPECT_EQ(game.console().find("speech event: Learn to Play\n", mark), std::string::npos)
            << game.console().substr(mark);
        game.menuKey("Down");
        EXPECT_NE(game.waitFor("speech event: Learn to Play\n", mark, 5), std::string::npos) << game.console();
        game.hold("Escape", 0.1);
        EXPECT_EQ(game.waitExit(10), 0) << game.console();
    }
}

namespace {

// The longest run of frames under -50 dBFS within the second after the first frame above
// it, in milliseconds.
double longestSilenceInFirstSecond(const std::vector<float>& frames, int rate) {
    constexpr float audible = 0.00316f;
    size_t first = 0;
    while (first < frames.size() && frames[first] < audible) ++first;
    const size_t end = std::min(frames.size(), first + static_cast<size_t>(rate));
    size_t longest = 0, run = 0;
    for (size_t i = first; i < end; ++i) {
        run = frames[i] < audible ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return 1000.0 * longest / rate;
}

// The greeting's first sentence read alone by espeak-ng on the loopback device, slowly
// enough that the synthesizer is never behind: the pauses the voice itself makes.
double voicesOwnLongestSilence() {
    ConsoleCapture quiet;
    LoopbackAudio audio(false);
    std::unique_ptr<Voice> voice(openEspeakVoice());
    if (!audio.isOpen() || !voice) return -1;
    voice->speak("Use up and down to list choices, and right to select", SPF_ASYNC);
    std::vector<float> frames;
    const int period = LoopbackAudio::sampleRate / 100;
    for (int n = 0; n < 300 && (n < 20 || voice->runningState() != SPRS_DONE); ++n) {
        pause(0.01);
        const std::vector<float> mix = audio.render(period);
        for (size_t i = 0; i + 1 < mix.size(); i += 2)
            frames.push_back(std::max(std::fabs(mix[i]), std::fabs(mix[i + 1])));
    }
    voice.reset();
    return longestSilenceInFirstSecond(frames, LoopbackAudio::sampleRate);
}

}  // namespace

// Start-up speaks before it draws: while the window opens and the GL driver loads, the
// greeting plays on without a gap longer than the voice's own pauses.
TEST_F(EndToEnd, TheGreetingPlaysOnWhileTheWindowOpens) {
    const double own = voicesOwnLongestSilence();
    ASSERT_GE(own, 0) << "no loopback device or no espeak-ng voice";
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        Game game(dir);
        ASSERT_NE(game.waitFor("deleting sound event Use up and down to list choices, and right to select: \n", 0, 20),
                  std::string::npos)
            << game.console();
        const WaveLevels heard = waveLevels(game.wavePath());
        ASSERT_GT(heard.rate, 0);
        const double silence = longestSilenceInFirstSecond(heard.frames, heard.rate);
        EXPECT_LE(silence, own + 20) << "the voice alone pauses " << own << " ms at most";
        ASSERT_TRUE(game.placeWindow());
        game.hold("Escape", 0.1);
        EXPECT_EQ(game.waitExit(10), 0) << game.console();
    }
}
