#pragma once
// What the player hears of the maze while playing: the listener at the walker, facing
// the way it walks (listener setting "walker") or always north ("north"), and, with
// paths on, every maze sound heard along its way; with front focus, each maze sound
// focused by where it is heard from. One per game.
#include <memory>

#include "hearing/front_focus.h"
#include "hearing/maze_sounds.h"
#include "player/listener_heading.h"

class FrontFocus;
class Maze;
class Player;
class MazeSoundPaths;

// The two settings: paths (off: straight lines through the walls) and listener (north:
// the fixed listener).
bool soundPathsEnabled();
bool listenerFacesWalker();

class Listening {
public:
    // Reads the settings; with paths on builds the way of every one of the maze's
    // playing sounds (the load's cost). Both must outlive the listening. With the maze
    // sounds switched off there is nothing of them to place.
    Listening(const Maze& maze, const MazeSoundEntities& sounds);
    ~Listening();
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    // Once per playing frame, after the walker moved and swept: places and turns the
    // listener, then places the maze sounds.
    void update(const Player& player, double dt);
    // The same for a listener at `at` whose last step was `step` (the editor's cursor).
    void update(Position at, Position step, double dt);
    // The ways built anew for a maze or sounds that changed; the listener keeps its
    // heading. Both must outlive the listening.
    void rebuild(const Maze& maze, const MazeSoundEntities& sounds);

    const MazeSoundPaths* paths() const { return paths_.get(); }  // null with paths off
    bool focused() const { return focus_ != nullptr; }
    // The way the listener faces: true with a compass angle (ListenerHeading::angle) when
    // it turns with the walker; false when it always faces north.
    bool facing(double* compassAngle) const {
        if (facesWalker_) *compassAngle = heading_.angle();
        return facesWalker_;
    }

private:
    // Front focus on sounds heard straight from where they are (paths off).
    void focusStraight(Position listener, double facing, double dt);

    const MazeSoundEntities* sounds_;
    bool facesWalker_;
    ListenerHeading heading_;
    std::unique_ptr<MazeSoundPaths> paths_;
    std::unique_ptr<FrontFocus> focus_;
    std::vector<SentFilter> sent_;  // paths off: the focus last set on each sound
};

// Places the listener at the walker's position (or at `at`), facing `forward` (as
// setListener takes it).
void placeListener(const Player& player, const float forward[3]);
void placeListener(Position at, const float forward[3]);
