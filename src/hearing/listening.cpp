#include "hearing/listening.h"

#include <vector>

#include "hearing/maze_sound_paths.h"
#include "audio/channel.h"
#include "audio/sound_entity.h"
#include "common/settings.h"
#include "maze/maze.h"
#include "player/player.h"

bool soundPathsEnabled() { return settingOn(Setting::paths); }

bool listenerFacesWalker() { return settingValue(Setting::listener) != "north"; }

Listening::Listening(const Maze& maze, const MazeSoundEntities& sounds)
    : facesWalker_(listenerFacesWalker()) {
    if (!soundPathsEnabled()) return;
    paths_ = std::make_unique<MazeSoundPaths>(maze, pathSoundsOf(sounds));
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
    if (paths_) paths_->place(player.getPosition(), dt);
}
