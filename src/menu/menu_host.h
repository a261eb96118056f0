#pragma once
// What the menu starts in the program around it. The menu knows nothing of games: the
// program installs a host, and the maze entries hand their file name to it.

class MenuHost {
public:
    virtual ~MenuHost() = default;
    // Starts a game in the maze file `fileName` of the maze folder (null when the
    // entry's index is not in the listing).
    virtual void startMaze(const char* fileName) = 0;
};

// The installed host (not owned), or null: then maze entries do nothing.
MenuHost* menuHost();
void setMenuHost(MenuHost* host);
