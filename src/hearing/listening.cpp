#include "hearing/listening.h"

#include <cmath>
#include <vector>

#include "hearing/front_focus.h"
#include "hearing/maze_sound_paths.h"
#include "audio/device.h"
#include "common/settings.h"
#include "maze/maze.h"
#include "player/player.h"

bool soundPathsEnabled() { return settingOn(Setting::paths); }

bool listenerFacesWalker() { return settingValue(Setting::listener) != "north"; }

Listening::Listening(const Maze& maze, const MazeSoundEntities& sounds)
    : sounds_(&sounds), facesWalker_(listenerFacesWalker()) {
    rebuild(maze, sounds);
}

Listening::~Listening() = default;

void Listening::rebuild(const Maze& maze, const MazeSoundEntities& sounds) {
    sounds_ = &sounds;
    paths_.reset();
    focus_.reset();
    sent_.clear();
    if (!settingOn(Setting::mazeSounds)) return;
    if (frontFocusEnabled()) {
        focus_ = std::make_unique<FrontFocus>(sounds.size());
        sent_.resize(sounds.size());
    }
    if (soundPathsEnabled()) paths_ = std::make_unique<MazeSoundPaths>(maze, pathSoundsOf(sounds));
}

void placeListener(Position at, const float forward[3]) {
    const float position[3] = {static_cast<float>(at.x), static_cast<float>(at.y),
                               static_cast<float>(at.z)};
    const float up[3] = {0, 1, 0};
    setListener(position, nullptr, forward, up);
}

void placeListener(const Player& player, const float forward[3]) { placeListener(player.getPosition(), forward); }

void Listening::update(const Player& player, double dt) { update(player.getPosition(), player.velocity, dt); }

void Listening::update(Position at, Position step, double dt) {
    float forward[3] = {0, 0, 1};
    if (facesWalker_) {
        heading_.follow(step, dt);
        heading_.forward(forward);
    }
    placeListener(at, forward);
    const double facing = facesWalker_ ? heading_.angle() : 0;
    if (paths_)
        paths_->place(at, dt, focus_.get(), facing);
    else if (focus_)
        focusStraight(at, facing, dt);
}

void Listening::focusStraight(Position listener, double facing, double dt) {
    const MazeSoundEntities& sounds = *sounds_;
    for (size_t k = 0; k < sounds.size(); ++k) {
        const std::array<double, 3> at = sounds[k]->position();
        const double dx = at[0] - listener.x, dz = at[2] - listener.z;
        const FocusGains gains = focus_->follow(k, facing, std::atan2(dx, -dz), std::hypot(dx, dz), dt);
        sent_[k].send(*sounds[k], gains.gain, gains.gainHF);
    }
}
