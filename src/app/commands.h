#pragma once
// Every key the program reads, in one table: the command it gives, its key, the modes
// it acts in, the words F1 says of it, and what it does. Adding a key is one row of the
// table (and its test). Held commands (moving through the menu, walking) do nothing by
// themselves: the menu and the keyboard walker read them through KeyCommands.
#include <string>
#include <vector>

#include "input/commands.h"
#include "input/keys.h"

struct GameState;

// Where a command acts: a set of these.
enum CommandModes : unsigned {
    inMenu = 1,   // the menu
    inMaze = 2,   // a maze being played (a maze and a walker exist)
    inPause = 4,  // the pause after an exit, and play mode without a maze
    inEditor = 8,       // the maze editor's grid
    inEditorList = 16,  // one of the editor's lists (sound files, the question on leaving)
    inTextEntry = 32,   // the editor's text entry, where the letters are typed
    // Everywhere the letter keys are not typed.
    everywhere = inMenu | inMaze | inPause | inEditor | inEditorList,
};

struct CommandRow {
    Command command;
    Key key;             // the key that gives it
    unsigned modes;      // where it acts
    unsigned listedIn;   // where F1 names it: inMenu, inMaze or both; 0 for nowhere
    // What F1 says of it, in English marked with N_ (said in the language in use); rows
    // of one mode with the same words are named once, in the order of the table. Null
    // for nothing.
    const char* help;
    // What a press does, once per press, in the frame after it; null for a held command.
    void (*act)(GameState& state);
    // The modifier keys (KeyModifier) that must be held with the key; 0: whichever.
    // Rows that need modifiers come before the rows of the same key that do not.
    unsigned modifiers = 0;
};

const std::vector<CommandRow>& commandTable();

// The mode the state is in, as one of CommandModes.
unsigned commandMode(const GameState& state);

// Once per frame, before the speech queue's first turn: each command whose key was
// pressed and that acts in the current mode does its work, in the table's order.
void runPressedCommands(GameState& state);

// What F1 says in the menu (inMenu), in a maze (inMaze) or in the editor (inEditor,
// inEditorList, inTextEntry): "Menu keys: ..." with the words of the rows named there.
std::string spokenHelp(unsigned mode);

// The held commands of the table, as the state's keys give them in its current mode.
class KeyCommands : public HeldCommands {
public:
    explicit KeyCommands(const GameState& state) : state_(state) {}
    bool held(Command command) const override;

private:
    const GameState& state_;
};

// Leaving the maze being played: the game is released and the menu spoken from its root.
void leaveMaze(GameState& state);
