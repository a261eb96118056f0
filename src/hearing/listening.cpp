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
    : sounds_(sounds), facesWalker_(listenerFacesWalker()) {
    if (!settingOn(Setting::mazeSounds)) return;
    if (frontFocusEnabled()) {
        focus_ = std::make_unique<FrontFocus>(sounds.size());
        sent_.resize(sounds.size());
    }
    if (soundPathsEnabled()) paths_ = std::make_unique<MazeSoundPaths>(maze, pathSoundsOf(sounds));
}

Listening::~Listening() = default;

void placeListener(const Player& player, const float forward[3]) {
    const Position at = player.getPosition();
    const float position[3] = {static_cast<float>(at.x), static_cast<float>(at.y),
                               static_cast<float>(at.z)};
    const float up[3] = {0, 1, 0};
    setListener(position, nullptr, forward, up);
}

void Listening::update(const Player& player, double dt) {
    float forward[3] = {0, 0, 1};
    if (facesWalker_) {
        heading_.follow(player.velocity, dt);
        heading_.forward(forward);
    }
    placeListener(player, forward);
    const double facing = facesWalker_ ? heading_.angle() : 0;
    if (paths_)
        paths_->place(player.getPosition(), dt, focus_.get(), facing);
    else if (focus_)
        focusStraight(player.getPosition(), facing, dt);
}

void Listening::focusStraight(Position listener, double facing, double dt) {
    for (size_t k = 0; k < sounds_.size(); ++k) {
        const std::array<double, 3> at = sounds_[k]->position();
        const double dx = at[0] - listener.x, dz = at[2] - listener.z;
        const FocusGains gains = focus_->follow(k, facing, std::atan2(dx, -dz), std::hypot(dx, dz), dt);
        sent_[k].send(*sounds_[k], gains.gain, gains.gainHF);
    }
}
