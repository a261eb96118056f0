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

#include "support/paths.h"

using testsupport::readFile;
using testsupport::TempDir;

namespace {

using Clock = std::chrono::steady_clock;

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string run(const std::string& command) { return testsupport::commandOutput(command); }

// A font image made here: 16 by 16 cells of 16 by 16 pixels, every printable
// character (33-126) a white block in columns 2-13 and rows 3-12 of its cell, the
// rest transparent. Uncompressed 32-bit TGA, rows from the bottom.
std::string blockFontTga() {
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = 0;
    tga[13] = 1;  // width 256
    tga[14] = 0;
    tga[15] = 1;  // height 256
    tga[16] = 32;
    tga[17] = 8;
    for (int fileRow = 0; fileRow < 256; ++fileRow) {
        int y = 255 - fileRow;  // from the image's top
        for (int x = 0; x < 256; ++x) {
            int code = (y / 16) * 16 + x / 16;
            int cx = x % 16, cy = y % 16;
            bool ink = code >= 33 && code <= 126 && cx >= 2 && cx <= 13 && cy >= 3 && cy <= 12;
            char v = ink ? '\xff' : '\0';
            tga += std::string{v, v, v, v};
        }
    }
    return tga;
}

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool ok() const { return width > 0 && rgb.size() == static_cast<size_t>(width * height * 3); }
    const uint8_t* at(int x, int y) const { return &rgb[(y * width + x) * 3]; }
};

Image readPpm(const std::string& path) {
    Image image;
    std::string data = readFile(path);
    std::istringstream in(data);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    if (magic != "P6" || maxValue != 255) return Image{};
    in.get();
    size_t start = static_cast<size_t>(in.tellg());
    image.rgb.assign(data.begin() + start, data.end());
    return image;
}

// The program running in its own working folder with its own base folder.
class Game {
public:
    explicit Game(const TempDir& dir) : dir_(dir) {
        console_ = dir.file("console.txt");
        wave_ = dir.file("sound.wav");
        dir.write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + wave_ + "\n");
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(dir.path().c_str()) != 0) _exit(127);
            setenv("ALSOFT_DRIVERS", "wave", 1);
            setenv("ALSOFT_CONF", dir.file("alsoft.conf").c_str(), 1);
            // The player's settings file lives in the test's folder.
            setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
            FILE* out = freopen(console_.c_str(), "w", stdout);
            FILE* err = freopen(dir.file("errors.txt").c_str(), "w", stderr);
            if (!out || !err) _exit(127);
            std::string program = testsupport::buildDir() + "/veldo";
            execl(program.c_str(), "veldo", static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~Game() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    std::string console() const { return readFile(console_); }
    const std::string& wavePath() const { return wave_; }

    // Waits until `text` appears in the console at or after `from`; its position or npos.
    size_t waitFor(const std::string& text, size_t from = 0, double seconds = 20) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            size_t at = console().find(text, from);
            if (at != std::string::npos) return at;
            if (hasExited()) break;
            pause(0.05);
        }
        return console().find(text, from);
    }

    // No window manager here: the window is moved into view and given the focus.
    bool placeWindow() {
        window_ = run("xdotool search --sync --onlyvisible --name '^Veldo Simulator$' | head -n1");
        while (!window_.empty() && (window_.back() == '\n' || window_.back() == ' ')) window_.pop_back();
        if (window_.empty()) return false;
        run("xdotool windowmove " + window_ + " 0 0");
        run("xdotool windowfocus --sync " + window_);
        pause(0.3);
        return true;
    }

    // A menu key held for about 0.1 s (seen by a frame, not held into a second move),
    // then the menu's half-second lock-out waited out.
    void menuKey(const char* key) {
        hold(key, 0.1);
        pause(0.6);
    }

    void hold(const char* key, double seconds) {
        run(std::string("xdotool keydown ") + key);
        pause(seconds);
        run(std::string("xdotool keyup ") + key);
    }
    void keyDown(const char* key) { run(std::string("xdotool keydown ") + key); }
    void keyUp(const char* key) { run(std::string("xdotool keyup ") + key); }

    Image screenshot() {
        std::string path = dir_.file("screen.ppm");
        run("import -window root -crop 512x512+0+0 +repage -depth 8 ppm:" + path + " 2>/dev/null");
        return readPpm(path);
    }

    bool hasExited() {
        if (exited_) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            status_ = status;
        }
        return exited_;
    }

    // The exit status, or -1 if the program did not end within the time.
    int waitExit(double seconds) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (hasExited()) return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
            pause(0.05);
        }
        return -1;
    }

private:
    const TempDir& dir_;
    std::string console_, wave_, window_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
};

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

// Largest sample magnitude (full scale 1) of the wave writer's samples, 16-bit integer
// or 32-bit float as its header says, within the bytes [from, to) of the file (to the
// end when `to` is past it). The samples start 44 bytes in, or 68 with the extensible
// header.
double loudestSample(const std::string& wave, size_t from = 0, size_t to = SIZE_MAX) {
    std::string data = readFile(wave);
    if (data.size() < 44) return 0;
    auto u16 = [&](size_t at) { return static_cast<uint8_t>(data[at]) | (static_cast<uint8_t>(data[at + 1]) << 8); };
    const int format = u16(20);
    const int bits = u16(34);
    const bool isFloat = format == 3 || (format == 0xFFFE && data.size() > 56 && u16(44) == 3);
    const size_t start = format == 0xFFFE ? 68 : 44;
    const size_t width = bits / 8;
    if (width != 2 && width != 4) return 0;
    from = std::max(from, start);
    from = start + (from - start) / width * width;
    double loudest = 0;
    for (size_t i = from; i + width <= data.size() && i + width <= to; i += width) {
        double v;
        if (width == 2) {
            v = static_cast<int16_t>(u16(i)) / 32768.0;
        } else if (isFloat) {
            float f;
            std::memcpy(&f, &data[i], 4);
            v = f;
        } else {
            int32_t n;
            std::memcpy(&n, &data[i], 4);
            v = n / 2147483648.0;
        }
        loudest = std::max(loudest, std::abs(v));
    }
    return loudest;
}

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

    // The root menu: help text, "...", "Load Maze" highlighted, "Settings", "Quit
    // Korvath"; lines 24 pixels apart, the block of five centred in the 512-pixel window.
    Image screen = game.screenshot();
    ASSERT_TRUE(screen.ok());
    expectMenuLines(screen, {{196, "Use up and down to list choices, and right to select", false},
                             {220, "...", false},
                             {244, "Load Maze", true},
                             {268, "Settings", false},
                             {292, "Quit Korvath", false}});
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
    expectMenuLines(again, {{220, "...", false}, {244, "Load Maze", true}, {268, "Settings", false},
                            {292, "Quit Korvath", false}});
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
    game.menuKey("Down");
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
    ASSERT_NE(game.waitFor("speech event: Settings\n", mark, 5), std::string::npos) << game.console();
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

    // Esc ends the game.
    zeroLengthTap("Escape");
    EXPECT_EQ(game.waitExit(10), 0) << game.console();
}
