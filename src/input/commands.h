#pragma once
// What the player can ask of the game with a key. Which key gives which command, in
// which modes, and what F1 says of it, is the shell's command table (app/commands.h);
// the layers below read only the commands they act on.

enum class Command {
    quit,          // the program ends
    leaveMaze,     // back to the menu from a maze
    silence,       // the voice stops what it is saying
    drawing,       // the picture off or on
    help,          // the keys of the menu or the maze, briefly
    repeat,        // the last message again, and further back
    where,         // where the walker is
    pause,         // the game's time stands still, or goes on
    mazeLouder,    // the maze's own sounds louder
    mazeQuieter,   // the maze's own sounds quieter
    region,        // the name of the region under the walker
    menuNext,      // held: the next entry
    menuPrevious,  // held: the previous entry
    menuBack,      // held: the menu above
    menuChoose,    // held: the highlighted entry
    walkWest,      // held: walk toward smaller x
    walkNorth,     // held: walk toward smaller z
    walkSouth,     // held: walk toward larger z
    walkEast,      // held: walk toward larger x
    typeDigit,     // a digit of a number typed into the menu
    deleteDigit,   // the last digit typed taken away
    // The maze editor: the cursor, the changes, the history, the test walk, saving.
    cursorWest,    // the cursor one cell toward smaller x
    cursorNorth,   // toward smaller z
    cursorSouth,   // toward larger z
    cursorEast,    // toward larger x
    carryWest,     // the cursor moves and the cell entered takes the kind and region of the one left
    carryNorth,
    carrySouth,
    carryEast,
    toggleWall,    // the cell a wall, or open floor if it was one
    placeStart,    // the start here
    toggleExit,    // an exit here, or none
    nameRegion,    // the cell's region named
    placeSound,    // a sound placed here
    soundLouder,   // the sound here louder
    soundQuieter,  // the sound here quieter
    removeSound,   // the sound here removed
    describeMaze,  // the maze's description
    editorWhere,   // where the cursor is
    undo,          // the last change undone
    redo,          // the last change undone made again
    testWalk,      // the maze walked from the cursor
    saveMaze,      // the maze saved
    nextProblem,   // the cursor to the next problem of the maze
    leaveEditor,   // back to the menu
    listNext,      // the editor's lists: the next entry
    listPrevious,  // the previous entry
    listChoose,    // the entry chosen
    listBack,      // the list left
    textBackspace, // the text entry: the character before the caret removed
    textLeft,      // the caret one character left
    textRight,     // one character right
    textReadAll,   // the whole text read
    textAccept,    // the text taken
    textCancel,    // the text entry left, nothing taken
};

// The commands held down this frame, as the menu and the keyboard walker read them.
class HeldCommands {
public:
    virtual ~HeldCommands() = default;
    virtual bool held(Command command) const = 0;
};
