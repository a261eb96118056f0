#pragma once
// Walking by ear: an automated walker finds the exit of the first four shipped mazes
// hearing nothing but the stereo mix the real OpenAL backend renders (loopback device,
// plain stereo panning) and the words the game speaks. It knows the sounds it listens
// for (the exit bell, the wall smack) the way a player does, and the keys it pressed;
// it never reads the maze.
//
// Its ear: the bell's level in each ear, measured by correlating each ear's mix with the
// bell's own loop (a listener singling the bell out of the other sounds), and the wall
// smack, caught by correlating the start of each frame's mix with the smack's start.
// Its way: at each cell it faces east, then north (one short tap of the key turns the
// listener, which faces the way the walker walks), and from the bell's balance between
// the ears in the two headings takes the bell's direction; it steps one cell along the
// arrow closest to it, preferring cells it has visited less; a wall smack sends it back
// to the cell's centre and rules that arrow out there.
//
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/console.h"
#include "hearing/listening.h"
#include "hearing/maze_sounds.h"
#include "app/game.h"
#include "audio/loopback.h"
#include "common/display_state.h"
#include "common/tuning.h"
#include "support/held_keys.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "maze/sound_paths.h"
#include "player/keyboard_player.h"
#include "speech/speech_event.h"
#include "speech/speech_queue.h"
#include "support/paths.h"
#include "vfs/vfs.h"

namespace earwalker {


constexpr int rate = LoopbackAudio::sampleRate;
constexpr double dt = 1.0 / 60;
constexpr int chunk = rate / 60;  // frames mixed per game frame
constexpr double pi = 3.14159265358979323846;

inline std::vector<float> readMono(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<float> mono;
    if (!file) return mono;
    std::vector<float> frames(static_cast<size_t>(info.frames) * info.channels);
    sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    mono.resize(info.frames);
    for (sf_count_t f = 0; f < info.frames; ++f) {
        double sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += frames[f * info.channels + c];
        mono[f] = static_cast<float>(sum / info.channels);
    }
    return mono;
}

struct Arrow {
    int key;
    int dc, dr;
    double angle;  // compass
};
const Arrow arrows[4] = {{keyUp, 0, -1, 0}, {keyRight, 1, 0, pi / 2}, {keyDown, 0, 1, pi},
                         {keyLeft, -1, 0, -pi / 2}};

class Walker {
public:
    Walker(const std::string& mazePath, const std::vector<float>& bell,
           const std::vector<float>& smack)
        : bell_(bell), smack_(smack) {
        ConsoleCapture quiet;
        maze_ = mazeFromHostFile(mazePath.c_str());
        sounds_ = makeSoundEntities(*maze_, mazePath.c_str());
        player_ = std::make_unique<KeyboardPlayer>(maze_.get(), walkerMemory_, testsupport::walkingArrows());
        player_->tellEventsTo(&spokenWalkerEvents());  // the exit is said, as in the game
        listening_ = std::make_unique<Listening>(*maze_, sounds_);
    }
    ~Walker() {
        ConsoleCapture quiet;
        testsupport::testKeys().releaseAll();
        listening_.reset();
        player_.reset();
        maze_.reset();
        sounds_.clear();
        clearSpeechQueue();
    }

    // Walks until the exit is announced or `limit` seconds of game time pass.
    bool walk(double limit) {
        while (seconds() < limit && !exitAnnounced()) {
            const double bearing = bellBearing();
            if (exitAnnounced()) break;
            std::vector<const Arrow*> order;
            for (const Arrow& a : arrows)
                if (!blocked_.count({cell_, a.key})) order.push_back(&a);
            auto cost = [&](const Arrow* a) {
                const std::pair<int, int> next{cell_.first + a->dc, cell_.second + a->dr};
                return std::fabs(std::remainder(a->angle - bearing, 2 * pi)) + 0.9 * visits_[next];
            };
            std::sort(order.begin(), order.end(),
                      [&](const Arrow* a, const Arrow* b) { return cost(a) < cost(b); });
            if (order.empty()) {
                blocked_.clear();  // lost its bearings: start the map afresh
                continue;
            }
            step(*order.front());
        }
        return exitAnnounced();
    }

    double seconds() const { return frames_ * dt; }
    int bumps() const { return bumps_; }
    int cellsWalked() const { return cellsWalked_; }

private:
    // One game frame with `keys` held; true when the wall smack started in its mix.
    bool frame(std::initializer_list<int> keys) {
        testsupport::testKeys().releaseAll();
        for (int key : keys) keyPressed(key);
        {
            ConsoleCapture quiet;
            player_->update(dt);
            player_->sweep(dt);
            listening_->update(*player_, dt);
        }
        mix_ = audio_.render(chunk);
        rendered_ += chunk;
        ++frames_;
        return smackStarts();
    }

    // The wall smack's start correlated with the start of this frame's mix (mono).
    bool smackStarts() const {
        double dot = 0, norm = 0;
        const int n = std::min<int>(chunk, static_cast<int>(smack_.size()));
        for (int k = 0; k < n; ++k) {
            dot += 0.5 * (mix_[2 * k] + mix_[2 * k + 1]) * smack_[k];
            norm += double(smack_[k]) * smack_[k];
        }
        return norm > 0 && dot / norm > 0.2;
    }

    // The bell's amplitude in the left and right ears over `count` frames.
    std::pair<double, double> bellLevels(int count) {
        double left = 0, right = 0, norm = 0;
        for (int f = 0; f < count; ++f) {
            const long first = rendered_;
            frame({});
            for (int k = 0; k < chunk; ++k) {
                const float b = bell_[(first + k) % bell_.size()];
                left += mix_[2 * k] * b;
                right += mix_[2 * k + 1] * b;
                norm += double(b) * b;
            }
        }
        return {std::fabs(left) / norm, std::fabs(right) / norm};
    }

    // Faces the arrow's way with one short step and listens: the bell's balance,
    // -1 (left) to 1 (right).
    double balanceFacing(const Arrow& a) {
        frame({a.key});
        bellLevels(12);  // the listener turns and the bell's placement settles
        const auto [left, right] = bellLevels(12);
        return left + right > 0 ? (right - left) / (right + left) : 0;
    }

    // Compass bearing of the bell from two headings: facing east the right ear is south,
    // facing north it is east. Steps back to where it stood.
    double bellBearing() {
        const double facingEast = balanceFacing(arrows[1]);
        const double facingNorth = balanceFacing(arrows[0]);
        frame({keyLeft});
        frame({keyDown});
        return std::atan2(facingNorth, -facingEast);
    }

    // One cell along the arrow (40 frames of 0.025 cell); a wall smack on the way sends
    // it back to the centre it left.
    void step(const Arrow& a) {
        const int framesPerCell = static_cast<int>(std::lround(1.0 / (walkSpeed * dt)));
        for (int f = 1; f <= framesPerCell; ++f) {
            if (frame({a.key})) {
                ++bumps_;
                blocked_.insert({cell_, a.key});
                const Arrow& back = arrows[(&a - arrows + 2) % 4];
                for (int k = 1; k < f; ++k) frame({back.key});
                frame({});
                return;
            }
            if (exitAnnounced()) return;
        }
        cell_ = {cell_.first + a.dc, cell_.second + a.dr};
        ++visits_[cell_];
        ++cellsWalked_;
    }

    bool exitAnnounced() const {
        for (const auto& event : speechQueue().events())
            if (event->text == "You found the exit") return true;
        return false;
    }

    LoopbackAudio audio_{false};
    const std::vector<float>& bell_;
    const std::vector<float>& smack_;
    std::unique_ptr<Maze> maze_;
    WalkerMemory walkerMemory_;
    std::unique_ptr<KeyboardPlayer> player_;
    MazeSoundEntities sounds_;
    std::unique_ptr<Listening> listening_;
    std::vector<float> mix_;
    long rendered_ = 0;  // frames mixed since the maze's sounds started
    long frames_ = 0;
    std::pair<int, int> cell_{0, 0};  // where it believes it is, from the steps it took
    std::map<std::pair<int, int>, int> visits_;
    std::set<std::pair<std::pair<int, int>, int>> blocked_;  // (cell, key) known walls
    int bumps_ = 0;
    int cellsWalked_ = 0;
};

// Seconds a walker needs along a shortest way (side steps 1/1.5 s, diagonal steps the
// same time, since both keys move at full speed).
inline double shortestSeconds(const std::string& mazePath) {
    ConsoleCapture quiet;
    Maze maze;
    loadMazeHostFile(maze, mazePath.c_str());
    OpenGrid grid(maze);
    const FloorPoint start = maze.startPosition();
    std::vector<int> steps(static_cast<size_t>(grid.width()) * grid.height(), -1);
    std::vector<std::pair<int, int>> frontier{{grid.column(start.x), grid.row(start.z)}};
    steps[frontier[0].second * grid.width() + frontier[0].first] = 0;
    for (size_t k = 0; k < frontier.size(); ++k) {
        const auto [c, r] = frontier[k];
        const int here = steps[r * grid.width() + c];
        if (maze.cellAt(c, r)->traits().exit) return here / walkSpeed;
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr) {
                if (!grid.isOpen(c + dc, r + dr)) continue;
                int& there = steps[(r + dr) * grid.width() + c + dc];
                if (there >= 0) continue;
                there = here + 1;
                frontier.push_back({c + dc, r + dr});
            }
    }
    return -1;
}

}  // namespace earwalker
