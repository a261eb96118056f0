#include "hearing/listening.h"

#include <vector>

#include "hearing/maze_sound_paths.h"
#include "audio/device.h"
#include "common/settings.h"
#include "maze/maze.h"
#include "player/player.h"

bool soundPathsEnabled() { return settingOn(Setting::paths); }

bool listenerFacesWalker() { return settingValue(Setting::listener) != "north"; }

Listening::Listening(const Maze& maze, const MazeSoundEntities& sounds)
    : facesWalker_(listenerFacesWalker()) {
    rebuild(maze, sounds);
}

Listening::~Listening() = default;

void Listening::rebuild(const Maze& maze, const MazeSoundEntities& sounds) {
    paths_.reset();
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
    if (paths_) paths_->place(at, dt);
}
