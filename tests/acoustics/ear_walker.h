#pragma once
// Walking by ear: an automated walker finds the exit of the first four shipped mazes
// hearing nothing but the mix the real OpenAL backend renders (loopback device) and the
// words the game speaks. It knows the sounds it listens for (the exit bell, the wall
// smack) the way a player does, and the keys it pressed; it never reads the maze.
//
// Its ear: the bell's level, measured by correlating the mix with the bell's own loop (a
// listener singling the bell out of the other sounds), and the wall smack, caught by
// correlating the start of each frame's mix with the smack's start.
// With two ears (headphones, speakers) it hears the bell's level in each: at each cell
// it faces east, then north (one short tap of the key turns the listener, which faces
// the way the walker walks), and from the bell's balance between the ears in the two
// headings takes the bell's direction. With one (mono: one signal, the same in both
// channels, of which it hears the left) it faces north, east, south and west in turn and
// takes the direction from the bell's power in each, which the front focus makes loudest
// facing it. Then it steps one cell along the arrow closest to the bell, preferring
// cells it has visited less; a wall smack sends it back to the cell's centre and rules
// that arrow out there.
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
#include "common/settings.h"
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

// The settings a player uses with each output: headphones (binaural), speakers (plain
// stereo panning) or mono. Front focus and the cane's sides follow them.
inline const char* outputSetting(SoundOutput output) {
    return output == SoundOutput::mono ? "mono" : output == SoundOutput::panned ? "speakers" : "headphones";
}

class Walker {
public:
    // The output setting is made `output`'s for the walk; the others are the caller's.
    Walker(const std::string& mazePath, const std::vector<float>& bell,
           const std::vector<float>& smack, SoundOutput output = SoundOutput::panned)
        : output_(output), audio_(output), bell_(bell), smack_(smack) {
        setSetting(Setting::output, outputSetting(output));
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
    // Every frame mixed so far carried the same samples in both channels.
    bool heardOneSignal() const { return oneSignal_; }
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
        for (int k = 0; k < chunk; ++k) oneSignal_ = oneSignal_ && mix_[2 * k] == mix_[2 * k + 1];
        rendered_ += chunk;
        ++frames_;
        return smackStarts();
    }

    // The wall smack's start correlated with the start of this frame's mix (both ears
    // together; with one ear, the left).
    bool smackStarts() const {
        double dot = 0, norm = 0;
        const int n = std::min<int>(chunk, static_cast<int>(smack_.size()));
        const bool oneEar = output_ == SoundOutput::mono;
        for (int k = 0; k < n; ++k) {
            dot += (oneEar ? mix_[2 * k] : 0.5 * (mix_[2 * k] + mix_[2 * k + 1])) * smack_[k];
            norm += double(smack_[k]) * smack_[k];
        }
        return norm > 0 && dot / norm > 0.2;
    }

    // The bell's amplitude in the left and right ears over `count` frames. Each ear's
    // mix is correlated with the bell at the delays an ear hears it with (up to 1.1 ms,
    // as binaural sound delays the far ear), and the strongest is taken.
    std::pair<double, double> bellLevels(int count) {
        constexpr int maxDelay = 48;
        std::vector<double> left(2 * maxDelay + 1, 0.0), right(2 * maxDelay + 1, 0.0);
        double norm = 0;
        const int delays = output_ == SoundOutput::binaural ? maxDelay : 0;
        for (int f = 0; f < count; ++f) {
            const long first = rendered_;
            frame({});
            for (int k = 0; k < chunk; ++k) {
                const double b0 = bell_[(first + k) % bell_.size()];
                norm += b0 * b0;
                for (int d = -delays; d <= delays; ++d) {
                    const double b = bell_[(first + k - d + bell_.size()) % bell_.size()];
                    left[d + maxDelay] += mix_[2 * k] * b;
                    right[d + maxDelay] += mix_[2 * k + 1] * b;
                }
            }
        }
        double l = 0, r = 0;
        for (size_t d = 0; d < left.size(); ++d) {
            l = std::max(l, std::fabs(left[d]));
            r = std::max(r, std::fabs(right[d]));
        }
        return {l / norm, r / norm};
    }

    // Faces the arrow's way with one short step and listens: the bell's balance,
    // -1 (left) to 1 (right).
    double balanceFacing(const Arrow& a) {
        frame({a.key});
        bellLevels(12);  // the listener turns and the bell's placement settles
        const auto [left, right] = bellLevels(12);
        return left + right > 0 ? (right - left) / (right + left) : 0;
    }

    // Faces the arrow's way with one short step and listens with one ear: the bell's level.
    double levelFacing(const Arrow& a) {
        frame({a.key});
        bellLevels(12);
        return bellLevels(6).first;
    }

    // Compass bearing of the bell. With two ears from two headings: facing east the right
    // ear is south, facing north it is east; it steps back to where it stood. With one,
    // the bell's power in each of the four headings, summed as a vector (power rather than
    // level leans harder toward the loudest heading): the four short steps bring it back.
    double bellBearing() {
        if (output_ == SoundOutput::mono) {
            double east = 0, north = 0;
            for (const Arrow& a : arrows) {
                const double level = std::pow(levelFacing(a), 2);
                east += level * std::sin(a.angle);
                north += level * std::cos(a.angle);
            }
            return std::atan2(east, north);
        }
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

    const SoundOutput output_;
    LoopbackAudio audio_;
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
    bool oneSignal_ = true;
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
