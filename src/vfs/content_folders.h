#pragma once
// Where the game's content and the player's own mazes are, and mounting them.
#include <string>

// The base folder, the first of: VELDO_BASE when set; ./base when that folder exists
// (the source tree, ./run.sh and the tests); share/veldo/base installed beside the
// program's bin folder (../share/veldo/base from the executable's folder, which serves
// the .deb and the unpacked tarball alike). When none exists: ./base, which then mounts
// an empty base (the game runs with no mazes).
std::string baseFolder();

// The player's own mazes: $XDG_DATA_HOME/veldo/mazes, or ~/.local/share/veldo/mazes
// when XDG_DATA_HOME is unset, empty or relative. Empty when neither is known.
std::string userMazesFolder();

// The folder of what the game keeps for the player (their mazes, their records):
// $XDG_DATA_HOME/veldo, or ~/.local/share/veldo when XDG_DATA_HOME is unset, empty or
// relative. Empty when neither is known.
std::string userDataFolder();

// Mounts the player's mazes folder as "mazes" first, then the base folder: the maze
// list holds both, and a player's file wins over a shipped file of the same name.
void mountContent();

// The folder of the game's translations (de/LC_MESSAGES/veldo.mo and the others): the
// build's locale folder beside the program (./run.sh and the tests), or share/locale
// installed beside the program's bin folder. Empty when neither exists.
std::string localeFolder();

// True when the maze file `fileName` of the content folder `folder` ("mazes",
// "lessons") is one the game ships, not one of the player's own (whose words are
// played as written).
bool isShippedMaze(const std::string& fileName, const std::string& folder = "mazes");
