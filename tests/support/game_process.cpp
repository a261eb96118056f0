#include "support/game_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string run(const std::string& command) { return commandOutput(command); }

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

WaveChannels waveChannels(const std::string& wave, size_t from, size_t to) {
    WaveChannels heard;
    std::string data = readFile(wave);
    if (data.size() < 44) return heard;
    auto u16 = [&](size_t at) { return static_cast<uint8_t>(data[at]) | (static_cast<uint8_t>(data[at + 1]) << 8); };
    const int format = u16(20);
    const int channels = std::max(1, u16(22));
    heard.rate = u16(24) | (u16(26) << 16);
    const int bits = u16(34);
    const bool isFloat = format == 3 || (format == 0xFFFE && data.size() > 56 && u16(44) == 3);
    const size_t start = format == 0xFFFE ? 68 : 44;
    const size_t width = bits / 8;
    if (width != 2 && width != 4) return heard;
    heard.channels.resize(static_cast<size_t>(channels));
    const size_t frameWidth = width * channels;
    from = std::max(from, start);
    from = start + (from - start + frameWidth - 1) / frameWidth * frameWidth;
    for (size_t frame = from; frame + frameWidth <= data.size() && frame + frameWidth <= to; frame += frameWidth) {
        for (int c = 0; c < channels; ++c) {
            const size_t i = frame + c * width;
            float v;
            if (width == 2) {
                v = static_cast<float>(static_cast<int16_t>(u16(i)) / 32768.0);
            } else if (isFloat) {
                std::memcpy(&v, &data[i], 4);
            } else {
                int32_t n;
                std::memcpy(&n, &data[i], 4);
                v = static_cast<float>(n / 2147483648.0);
            }
            heard.channels[static_cast<size_t>(c)].push_back(v);
        }
    }
    return heard;
}

WaveLevels waveLevels(const std::string& wave, size_t from, size_t to) {
    const WaveChannels heard = waveChannels(wave, from, to);
    WaveLevels levels;
    levels.rate = heard.rate;
    if (heard.channels.empty()) return levels;
    levels.frames.assign(heard.channels[0].size(), 0.0f);
    for (const std::vector<float>& channel : heard.channels)
        for (size_t f = 0; f < channel.size(); ++f) levels.frames[f] = std::max(levels.frames[f], std::fabs(channel[f]));
    return levels;
}

double loudestSample(const std::string& wave, size_t from, size_t to) {
    const WaveLevels levels = waveLevels(wave, from, to);
    return levels.frames.empty() ? 0 : *std::max_element(levels.frames.begin(), levels.frames.end());
}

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

Game::Game(const TempDir& dir, GameLaunch launch) : dir_(dir) {
    console_ = dir.file("console.txt");
    wave_ = dir.file("sound.wav");
    dir.write("alsoft.conf", launch.soundConfig + "\n[general]\ndrivers=wave\n[wave]\nfile=" + wave_ + "\n");
    const std::string program = launch.program.empty() ? buildDir() + "/veldo" : launch.program;
    const std::string folder = launch.workingFolder.empty() ? dir.path() : launch.workingFolder;
    pid_ = fork();
    if (pid_ == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", dir.file("alsoft.conf").c_str(), 1);
        // The player's settings file, records and own mazes live in the test's folder.
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
        // The game speaks English unless a test asks for a language, whatever the
        // locale of the machine running the tests.
        for (const char* locale : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "VELDO_LANGUAGE"}) unsetenv(locale);
        setenv("LANG", "C.UTF-8", 1);
        for (const auto& variable : launch.environment) {
            if (variable.second.empty())
                unsetenv(variable.first.c_str());
            else
                setenv(variable.first.c_str(), variable.second.c_str(), 1);
        }
        FILE* out = freopen(console_.c_str(), "w", stdout);
        FILE* err = freopen(dir.file("errors.txt").c_str(), "w", stderr);
        if (!out || !err) _exit(127);
        execl(program.c_str(), "veldo", static_cast<char*>(nullptr));
        _exit(127);
    }
}

Game::~Game() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string Game::console() const { return readFile(console_); }

std::string Game::errors() const { return readFile(dir_.file("errors.txt")); }

size_t Game::waitFor(const std::string& text, size_t from, double seconds) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        size_t at = console().find(text, from);
        if (at != std::string::npos) return at;
        if (hasExited()) break;
        pause(0.05);
    }
    return console().find(text, from);
}

bool Game::placeWindow() {
    window_ = run("xdotool search --sync --onlyvisible --name '^Veldo Simulator$' | head -n1");
    while (!window_.empty() && (window_.back() == '\n' || window_.back() == ' ')) window_.pop_back();
    if (window_.empty()) return false;
    run("xdotool windowmove " + window_ + " 0 0");
    run("xdotool windowfocus --sync " + window_);
    pause(0.3);
    return true;
}

void Game::menuKey(const char* key) {
    hold(key, 0.1);
    pause(0.6);
}

std::string Game::menuSteps(const std::vector<std::pair<std::string, std::string>>& keysAndAnswers, size_t from,
                            double seconds) {
    for (const auto& [key, answer] : keysAndAnswers) {
        menuKey(key.c_str());
        if (waitFor("speech event: " + answer + "\n", from, seconds) == std::string::npos) return answer;
    }
    return std::string();
}

// One xdotool process presses, waits and releases, so a busy machine's delay in
// starting a process cannot stretch the hold past the menu's half-second repeat.
void Game::hold(const char* key, double seconds) {
    run(std::string("xdotool keydown ") + key + " sleep " + std::to_string(seconds) + " keyup " + key);
}

void Game::quitFromMaze() {
    const size_t mark = console().size();
    hold("Escape", 0.1);
    waitFor("speech event: Load Maze\n", mark, 10);
    hold("Escape", 0.1);
}

void Game::keyDown(const char* key) { run(std::string("xdotool keydown ") + key); }
void Game::keyUp(const char* key) { run(std::string("xdotool keyup ") + key); }

Image Game::screenshot() {
    std::string path = dir_.file("screen.ppm");
    run("import -window root -crop 512x512+0+0 +repage -depth 8 ppm:" + path + " 2>/dev/null");
    return readPpm(path);
}

bool Game::hasExited() {
    if (exited_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        status_ = status;
    }
    return exited_;
}

int Game::waitExit(double seconds) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (hasExited()) return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
        pause(0.05);
    }
    return -1;
}

}  // namespace testsupport
