#pragma once
// The state of one editing session, kept in GameState::editor from the moment a maze is
// opened in the editor until the editor is left (a test walk included), and the steps
// the editor's files share.
#include <memory>
#include <string>
#include <vector>

#include "audio/game_sound.h"
#include "hearing/maze_sounds.h"
#include "input/text_entry.h"
#include "maze/maze_edit.h"

struct GameState;
class Listening;

class EditorSession {
public:
    // `fileName`: the maze list's name of the file opened, empty for a new maze;
    // `playersOwn`: the file is in the player's maze folder (saves go there without a
    // title asked). Loads the cues and starts the maze's sounds around the cursor.
    EditorSession(std::unique_ptr<Maze> maze, const std::string& fileName, bool playersOwn, GridCell cursor);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // The title the maze list shows, empty for a new maze.
    std::string title() const;
    // Where the listener stands: the middle of the cursor's cell, at the walker's height.
    Position listenerPosition() const;

    // The maze's own sounds made anew from the maze (after a change to its sounds, or
    // back from a test walk), or only their ways (after the grid changed).
    void remakeSounds();
    void rebuildWays();
    // Every maze sound and the preview stopped (for a test walk, and on leaving).
    void releaseSounds();

    MazeEditor edit;
    std::string fileName;
    bool playersOwn;
    GridCell cursor;
    Position lastStep{0, 0, 0};  // the cursor's last move, which the listener faces

    // What the keys act on: the grid, a list or the text entry.
    enum class Sub { grid, list, text };
    Sub sub = Sub::grid;

    // The list: its entries as said, and what each stands for.
    enum class ListFor { soundFile, leaving };
    ListFor listFor = ListFor::soundFile;
    std::vector<std::string> entries;
    std::vector<std::string> values;
    int selected = 0;

    // The text entry and what its text is for.
    enum class TextFor { regionName, soundName, description, title };
    TextFor textFor = TextFor::regionName;
    std::unique_ptr<TextEntry> text;

    std::string chosenSound;      // the sound file chosen, to be named
    bool leaveAfterSave = false;  // "Save" was chosen on leaving
    size_t problemsVisited = 0;   // J's place in the list of problems
    bool testWalking = false;

    std::unique_ptr<CueSounds> cues;
    MazeSoundEntities sounds;
    std::unique_ptr<Listening> listening;
    std::unique_ptr<GameSound> preview;  // the sound file listed last
};

// The session of the state; the editor's actions run only while there is one.
EditorSession& editorSession(GameState& state);

// What W says of the cursor's cell.
std::string cursorPlace(EditorSession& session);

// The keys go to a list: its entries as said, and what each stands for (may be empty).
// Says the heading and the first entry.
void openList(GameState& state, EditorSession::ListFor purpose, const char* heading,
              std::vector<std::string> entries, std::vector<std::string> values);
// The keys go to the text entry, offering `offered`; says the prompt and that text.
void openText(GameState& state, EditorSession::TextFor purpose, const std::string& offered);
// The keys go to the grid again.
void backToGrid(GameState& state);
// Saves as the player's own file when the maze is one, otherwise asks for a title
// first; with leaveAfterSave, leaves the editor once saved.
void saveOrAskTitle(GameState& state);
// The editor left at once, the menu built anew and spoken from its root (after what
// is queued).
void leaveEditorNow(GameState& state);

// Saves the maze being edited into the player's maze folder as `fileName` (a name
// mazeFileNameFor made): checked first, written whole or not at all, marked as a draft
// beside it when it has problems; says what became of it. True when it was written.
bool saveEditedMaze(EditorSession& session, const std::string& fileName);
// The name a maze titled `title` is saved under: mazeFileNameFor's, or with "_2", "_3"
// ... before ".maze" when a maze of the list other than the one edited has that name.
std::string fileNameToSave(const EditorSession& session, const std::string& title);

// The default volume of a sound placed in the editor (0-255).
constexpr double placedSoundVolume = 200;
