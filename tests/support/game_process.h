#pragma once
// The real program as a player runs it, for end-to-end tests under Xvfb: keys through
// xdotool into its window, the console read from a file it writes line by line, the
// picture taken from the screen, the sound captured by OpenAL Soft's wave output.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/paths.h"

namespace testsupport {

void pause(double seconds);
// Runs a shell command and returns what it printed on standard output.
std::string run(const std::string& command);

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool ok() const { return width > 0 && rgb.size() == static_cast<size_t>(width * height * 3); }
    const uint8_t* at(int x, int y) const { return &rgb[(y * width + x) * 3]; }
};
Image readPpm(const std::string& path);

// Largest sample magnitude (full scale 1) of the wave writer's samples, 16-bit integer
// or 32-bit float as its header says, within the bytes [from, to) of the file (to the
// end when `to` is past it). The samples start 44 bytes in, or 68 with the extensible
// header.
double loudestSample(const std::string& wave, size_t from = 0, size_t to = SIZE_MAX);

// The wave writer's frames within the bytes [from, to), each its loudest channel's
// magnitude (full scale 1), and the file's sample rate.
struct WaveLevels {
    int rate = 0;
    std::vector<float> frames;
};
WaveLevels waveLevels(const std::string& wave, size_t from = 0, size_t to = SIZE_MAX);

// The wave writer's samples within the bytes [from, to), one vector per channel (full
// scale 1), and the file's sample rate.
struct WaveChannels {
    int rate = 0;
    std::vector<std::vector<float>> channels;
};
WaveChannels waveChannels(const std::string& wave, size_t from = 0, size_t to = SIZE_MAX);

// A font image: 16 by 16 cells of 16 by 16 pixels, every printable character (33-126)
// a white block in columns 2-13 and rows 3-12 of its cell, the rest transparent.
// Uncompressed 32-bit TGA, rows from the bottom.
std::string blockFontTga();

// How to start the program: which executable, in which working folder, with which
// extra environment variables.
struct GameLaunch {
    std::string program;        // default: the build's veldo
    std::string workingFolder;  // default: the test's folder
    // An empty value unsets. Without these the locale is C.UTF-8 (the game in English).
    std::vector<std::pair<std::string, std::string>> environment;
    std::string soundConfig;    // OpenAL Soft configuration lines before the wave output's
};

// The program running with its console, errors and captured sound in `dir`.
class Game {
public:
    explicit Game(const TempDir& dir, GameLaunch launch = GameLaunch());
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    std::string console() const;
    std::string errors() const;  // what it wrote on standard error
    pid_t pid() const { return pid_; }
    const std::string& wavePath() const { return wave_; }

    // Waits until `text` appears in the console at or after `from`; its position or npos.
    size_t waitFor(const std::string& text, size_t from = 0, double seconds = 20);

    // No window manager here: the window is moved into view and given the focus.
    bool placeWindow();

    // A menu key held for about 0.1 s (seen by a frame, not held into a second move),
    // then the menu's half-second lock-out waited out.
    void menuKey(const char* key);
    // Each key in turn, pressed as menuKey does, each followed by its spoken answer
    // ("speech event: " and the text) in the console after `from`: the first answer not
    // heard within `seconds`, or an empty text when all were.
    std::string menuSteps(const std::vector<std::pair<std::string, std::string>>& keysAndAnswers, size_t from,
                          double seconds = 5);
    void hold(const char* key, double seconds);
    void keyDown(const char* key);
    void keyUp(const char* key);
    // In a maze: Escape leaves it for the menu, and once the menu is spoken a second
    // Escape quits.
    void quitFromMaze();

    Image screenshot();

    bool hasExited();
    // The exit status, or -1 if the program did not end within the time.
    int waitExit(double seconds);

private:
    const TempDir& dir_;
    std::string console_, wave_, window_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
};

}  // namespace testsupport
