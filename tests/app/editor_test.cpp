// The maze editor driven through real frames with its keys: the menu's entries open it,
// each key says what it did, the cursor's cells sound as they should, the text entry
// speaks each character, sounds are placed from the sounds folder, changes are undone
// and redone, a test walk comes back where it ended, saving writes the player's maze
// folder (a draft marked as such, a failure said and nothing lost), and leaving asks
// about unsaved changes and builds the menu anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/editor.h"
#include "app/editor_session.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/game_state.h"
#include "common/console.h"
#include "common/settings.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "menu/make_maze_menu.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "player/player.h"
#include "shell_doubles.h"
#include "speech/speech_queue.h"
#include "support/paths.h"
#include "support/recording_sound_library.h"
#include "vfs/content_folders.h"
#include "vfs/vfs.h"

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

constexpr int keyBackspace = keyCode(Key::backspace);
constexpr int keyEnter = keyCode(Key::enter);
constexpr int keyDelete = keyCode(Key::del);

class EditorTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        savedVoice_ = speechQueue().useVoice(&scripted);
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        resetSettings();
        useMazes({"walk.maze"});
        // The shell's mounts: the player's mazes, then the base with a sounds folder.
        fs::create_directories("base/sounds");
        for (const char* sound : {"bell.wav", "water.wav"})
            fs::copy_file(testsupport::sourceDir() + "/base/sounds/" + sound, std::string("base/sounds/") + sound);
        std::ofstream("base/sounds/notes.txt") << "not a sound";
        providerList().clear();
        mountContent();
    }
    void TearDown() override {
        {
            ConsoleCapture quiet;
            releaseGame();
            clearSpeechQueue();
        }
        speechQueue().useVoice(savedVoice_);
        resetSettings();
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        ShellTest::TearDown();
    }

    // What the voice was given in the frames of a key pressed and released, joined by
    // " | " (purges left out).
    std::string said(size_t from) {
        std::string text;
        for (size_t i = from; i < scripted.calls.size(); ++i) {
            if (scripted.calls[i].text.empty()) continue;
            text += (text.empty() ? "" : " | ") + scripted.calls[i].text;
        }
        return text;
    }
    // Frames until everything queued has been given to the voice, each text taken as
    // finished.
    void drainSpeech() {
        for (int i = 0; i < 50 && !speechQueue().events().empty(); ++i) {
            scripted.finish();
            frameAfter(16);
        }
    }
    std::string press(int code, unsigned modifiers = 0) {
        scripted.finish();
        const size_t before = scripted.calls.size();
        gameState().keys.keyEventDown(code, modifiers);
        ConsoleCapture quiet;
        frameAfter(16);
        keyReleased(code);
        frameAfter(16);
        drainSpeech();
        return said(before);
    }
    // A character key as the window gives it: its code and the character typed.
    std::string type(const std::string& text) {
        scripted.finish();
        const size_t before = scripted.calls.size();
        ConsoleCapture quiet;
        for (unsigned char c : text) {
            keyDownCallback(c, 0, 0);
            keyUpCallback(c, 0, 0);
            frameAfter(16);
            drainSpeech();
        }
        return said(before);
    }
    void openNew(int size, bool solid) {
        ConsoleCapture quiet;
        gameState().enterMode(gmMenu);
        newMazeCommand(nullptr, nullptr, newMazeArgument(size, solid));
        frameAfter(16);
        drainSpeech();
    }
    EditorSession& session() { return *gameState().editor; }
    std::string playersFile(const std::string& name) { return data.path() + "/veldo/mazes/" + name; }

    ScriptedVoice scripted;
    TempDir config;
    TempDir data;

private:
    Voice* savedVoice_ = nullptr;
};

// The file of the sample a playSound call started, from the order of the loads.
std::string lastPlayedFile(const RecordingSoundLibrary& library) {
    std::map<std::string, std::string> files;  // "sampleN" -> file
    int n = 0;
    for (const std::string& load : library.callsNamed("loadSample")) {
        const size_t from = load.find(", ") + 2;
        files["sample" + std::to_string(++n)] = load.substr(from, load.find(',', from) - from);
    }
    const std::vector<std::string> plays = library.callsNamed("playSound");
    if (plays.empty()) return "";
    const std::string& last = plays.back();
    const size_t at = last.find("sample");
    return files[last.substr(at, last.find(')', at) - at)];
}

}  // namespace

TEST_F(EditorTest, ANewMazeFromTheMenuIsSpokenAndEdited) {
    {
        ConsoleCapture quiet;
        gameState().enterMode(gmMenu);
    }
    const size_t before = scripted.calls.size();
    openNew(7, false);
    EXPECT_EQ(gameState().gameMode, gmEditor);
    EXPECT_EQ(said(before), "New maze, 7 by 7. | Column 2, row 2, open floor, No region. Open to the east and south.");
    EXPECT_EQ(session().edit.maze().getWidth(), 7);
    EXPECT_EQ(session().cursor.column, 1);

    openNew(11, true);
    EXPECT_EQ(session().edit.maze().getWidth(), 11);
    EXPECT_EQ(session().edit.maze().cellAt(5, 5)->getType(), 'X') << "solid rock";
}

TEST_F(EditorTest, EachKeySaysWhatItDid) {
    openNew(7, false);
    struct Step {
        int key;
        unsigned modifiers;
        const char* said;
    } steps[] = {
        {keySpace, 0, "Wall"},
        {keySpace, 0, "Open"},
        {keyCode(letterKey('S')), 0, "Start"},
        {keyCode(letterKey('E')), 0, "Exit"},
        {keyCode(letterKey('E')), 0, "Exit removed"},
        {keyCode(controlKey('Z')), 0, "Undone: open floor at column 2, row 2"},
        {keyCode(controlKey('Z')), 0, "Undone: exit at column 2, row 2"},
        {keyCode(controlKey('Y')), 0, "Redone: exit at column 2, row 2"},
        {keyCode(controlKey('Y')), 0, "Redone: open floor at column 2, row 2"},
        {keyCode(controlKey('Y')), 0, "Nothing to redo"},
        {keyDelete, 0, "No sound here"},
        {keyPageUp, 0, "No sound here"},
        {keyRight, shiftHeld, ""},
        {keyWhere, 0, "Column 3, row 2, open floor, No region. Open to the east, south and west."},
        {keyLeft, 0, ""},
        {keyUp, 0, ""},
        {keyUp, 0, "Edge"},
        {keyCode(letterKey('J')), 0, "No start."},
        {keyCode(letterKey('J')), 0, "No exit."},
        {keyCode(letterKey('J')), 0, "Open floor without a region at column 2, row 2."},
        {keyCode(letterKey('J')), 0, "No description."},
        {keyCode(letterKey('J')), 0, "No start."},
        {keyHelp, 0,
         "Editor keys: the arrows move, and with Shift carry the cell along, space makes a wall or "
         "open floor, S puts the start here, E puts or removes an exit, N names the region, O places a sound, Page "
         "Up and Page Down make the sound here louder or quieter, Delete removes the sound here, D describes the "
         "maze, W says where the cursor is, Control Z undoes, Control Y redoes, T walks the maze from here, Control "
         "S saves, J goes to the next problem, Escape leaves the editor, R repeats the last message, Z silences the "
         "voice, B switches the picture."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.said);
        EXPECT_EQ(press(s.key, s.modifiers), s.said);
    }
    EXPECT_EQ(gameState().gameMode, gmEditor);
}

TEST_F(EditorTest, EachMoveSoundsLikeTheCellEnteredAndEnteringARegionNamesIt) {
    RecordingSoundLibrary library;
    openNew(7, false);
    press(keyCode(letterKey('E')));
    press(keyRight);
    press(keyCode(letterKey('S')));
    press(keyRight);
    press(keySpace);
    press(keyLeft);
    EXPECT_EQ(lastPlayedFile(library), "editor\\chime.wav") << "the start";
    press(keyLeft);
    EXPECT_EQ(lastPlayedFile(library), "editor\\bell.wav") << "an exit";
    press(keyRight);
    press(keyRight);
    EXPECT_EQ(lastPlayedFile(library), "player\\drip1.wav") << "a wall";
    press(keyDown);
    EXPECT_EQ(lastPlayedFile(library), "editor\\step.wav") << "open floor";

    // Regions: naming one cell, then moving in and out of it.
    EXPECT_EQ(press(keyCode(letterKey('N'))), "Region name");
    type("Hall");
    EXPECT_EQ(press(keyEnter), "Named Hall") << "the unnamed floor took the name";
    EXPECT_EQ(press(keyCode(letterKey('N'))), "Region name");
    type("Porch");
    EXPECT_EQ(press(keyEnter), "New region Porch");
    EXPECT_EQ(press(keyDown), "Hall");
    EXPECT_EQ(press(keyDown), "");
    EXPECT_EQ(press(keyUp), "");
    EXPECT_EQ(press(keyUp), "Porch");
    EXPECT_EQ(press(keyCode(letterKey('N'))), "Region name");
    type("hall");
    EXPECT_EQ(press(keyEnter), "Joined Hall");
    EXPECT_EQ(session().edit.maze().regions.size(), 1u) << "Porch had no cell left";
    ConsoleCapture quiet;
    gameState().editor.reset();  // its sounds go while their library is there
}

// A held arrow moves the cursor once per key event the window system repeats, whether
// it repeats presses alone or release and press pairs.
TEST_F(EditorTest, AHeldArrowMovesAtTheSystemsKeyRepeat) {
    openNew(11, false);
    ConsoleCapture quiet;
    for (bool pairs : {false, true}) {
        SCOPED_TRACE(pairs);
        const int from = session().cursor.column;
        specialDownCallback(102, 0, 0);  // right
        frameAfter(16);
        for (int repeat = 0; repeat < 3; ++repeat) {
            frameAfter(16);
            if (pairs) specialUpCallback(102, 0, 0);
            specialDownCallback(102, 0, 0);
        }
        frameAfter(16);
        frameAfter(16);
        specialUpCallback(102, 0, 0);
        frameAfter(16);
        EXPECT_EQ(session().cursor.column, from + 4);
    }
}

TEST_F(EditorTest, TheTextEntrySpeaksEachKey) {
    openNew(7, false);
    press(keyCode(letterKey('N')));
    EXPECT_EQ(type("Gr"), "G | r");
    EXPECT_EQ(type(" "), "space");
    EXPECT_EQ(type("\xE9"), "\xC3\xA9") << "Latin-1 from the window, UTF-8 to the voice";
    EXPECT_EQ(press(keyBackspace), "\xC3\xA9");
    EXPECT_EQ(press(keyLeft), "space");
    EXPECT_EQ(press(keyLeft), "r");
    EXPECT_EQ(press(keyRight), "space");
    EXPECT_EQ(press(keyRight), "Blank");
    EXPECT_EQ(press(keyUp), "Gr ");
    EXPECT_EQ(type("s"), "s") << "letters are typed, not commands";
    EXPECT_EQ(gameState().gameMode, gmEditor);
    EXPECT_EQ(press(keyHelp),
              "Text keys: Backspace removes a character, left and right go through the text, up reads it all, Enter "
              "accepts, Escape cancels.");
    EXPECT_EQ(press(keyEscape), "Cancelled");
    EXPECT_TRUE(session().edit.maze().regions.empty());
    EXPECT_EQ(press(keySpace), "Wall") << "back on the grid";
}

TEST_F(EditorTest, SoundsArePlacedFromTheSoundsFolderAndHeardAroundTheCursor) {
    openNew(7, false);
    EXPECT_EQ(press(keyCode(letterKey('O'))), "Sound files | bell");
    ASSERT_NE(session().preview, nullptr) << "each file is played as it is listed";
    EXPECT_EQ(session().preview->file(), "sounds\\bell.wav");
    EXPECT_EQ(press(keyDown), "water");
    EXPECT_EQ(session().preview->file(), "sounds\\water.wav");
    EXPECT_EQ(press(keyDown), "End of List | bell");
    EXPECT_EQ(press(keyRight), "Sound name: bell");
    EXPECT_EQ(session().preview, nullptr);
    press(keyBackspace);
    press(keyBackspace);
    press(keyBackspace);
    press(keyBackspace);
    type("Exit bell");
    EXPECT_EQ(press(keyEnter), "Placed Exit bell");
    ASSERT_EQ(session().edit.maze().sounds.size(), 1u);
    EXPECT_EQ(session().edit.maze().sounds[0].soundPath, "sounds\\bell.wav");
    ASSERT_EQ(session().sounds.size(), 1u) << "playing around the cursor";
    EXPECT_EQ(session().sounds[0]->file(), "sounds\\bell.wav");
    EXPECT_EQ(press(keyPageDown), "Exit bell, volume 142");
    EXPECT_EQ(press(keyPageUp), "Exit bell, volume 201");
    EXPECT_EQ(session().sounds[0]->volume(), 201) << "made anew at its level";
    EXPECT_EQ(press(keyPageUp), "Exit bell, volume 255");
    EXPECT_EQ(press(keyPageUp), "Exit bell is as loud as it goes");
    EXPECT_EQ(press(keyWhere),
              "Column 2, row 2, open floor, No region. Sounds: Exit bell. Open to the east and south.");
    EXPECT_EQ(press(keyDelete), "Removed Exit bell");
    EXPECT_TRUE(session().sounds.empty());
    EXPECT_EQ(press(keyCode(controlKey('Z'))), "Undone: sound Exit bell removed at column 2, row 2");
    EXPECT_EQ(session().sounds.size(), 1u);
    // Left leaves the list without a sound.
    press(keyCode(letterKey('O')));
    EXPECT_EQ(press(keyLeft), "Cancelled");
    EXPECT_EQ(session().edit.maze().sounds.size(), 1u);
}

TEST_F(EditorTest, ATestWalkComesBackWhereItEnded) {
    openNew(7, false);
    press(keyCode(letterKey('S')));
    for (int i = 0; i < 3; ++i) press(keyRight);
    press(keyCode(letterKey('E')));
    for (int i = 0; i < 3; ++i) press(keyLeft);
    press(keyDown);
    EXPECT_EQ(press(keyCode(letterKey('T'))), "Test walk from column 2, row 3");
    ASSERT_EQ(gameState().gameMode, gmPlaying);
    EXPECT_NE(gameState().gamePlayer, nullptr);
    EXPECT_EQ(gameState().gamePlayer->getPosition().z, 2.5) << "from the cursor, not the start";
    EXPECT_TRUE(session().sounds.empty()) << "the editor's sounds rest during the walk";

    // Escape: back at the cell the walk reached.
    keyPressed(keyDown);
    {
        ConsoleCapture quiet;
        for (int i = 0; i < 8; ++i) frameAfter(100);
    }
    keyReleased(keyDown);
    EXPECT_EQ(press(keyEscape), "Back to editing, column 2, row 4, open floor");
    EXPECT_EQ(gameState().gameMode, gmEditor);
    EXPECT_EQ(gameState().gamePlayer, nullptr);
    EXPECT_EQ(session().cursor.row, 3);

    // Finding the exit: back on it, after the exit's words.
    press(keyUp);
    press(keyUp);
    press(keyCode(letterKey('T')));
    keyPressed(keyRight);
    std::string heard;
    {
        const size_t before = scripted.calls.size();
        ConsoleCapture quiet;
        for (int i = 0; i < 40 && gameState().gameMode == gmPlaying; ++i) {
            scripted.finish();
            frameAfter(100);
        }
        drainSpeech();
        heard = said(before);
    }
    keyReleased(keyRight);
    EXPECT_EQ(gameState().gameMode, gmEditor);
    EXPECT_EQ(session().cursor.column, 4);
    EXPECT_EQ(session().cursor.row, 1);
    EXPECT_EQ(heard.rfind("You found the exit", 0), 0u) << heard;
    EXPECT_NE(heard.find("Back to editing, column 5, row 2, exit"), std::string::npos) << heard;

    EXPECT_EQ(press(keySpace), "Wall");
    press(keyDown);
    press(keySpace);
    EXPECT_EQ(press(keyCode(letterKey('T'))), "A test walk starts on open floor");
    EXPECT_EQ(gameState().gameMode, gmEditor);
}

TEST_F(EditorTest, SavingAsksATitleWritesTheFileAndMarksADraft) {
    openNew(7, true);
    EXPECT_EQ(press(keyCode(controlKey('S'))), "Maze title");
    EXPECT_EQ(press(keyEnter), "A maze needs a title");
    type("My first maze");
    EXPECT_EQ(press(keyEnter), "Saved My first maze as a draft, 3 problems. No start. No exit. No description.")
        << "every problem said";
    const std::string file = playersFile("My_first_maze.maze");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(playersFile("My_first_maze.draft")));
    EXPECT_FALSE(session().edit.unsaved());

    // Made playable: saved over the same file without a title asked; the mark goes.
    press(keySpace);
    press(keyCode(letterKey('N')));
    type("Hall");
    press(keyEnter);
    press(keyCode(letterKey('S')));
    for (int i = 0; i < 3; ++i) press(keyRight, shiftHeld);
    press(keyCode(letterKey('E')));
    press(keyCode(letterKey('D')));
    type("A short hall.");
    press(keyEnter);
    EXPECT_EQ(press(keyCode(letterKey('J'))), "No problems");
    EXPECT_EQ(press(keyCode(controlKey('S'))), "Saved My first maze.");
    EXPECT_FALSE(fs::exists(playersFile("My_first_maze.draft")));
    Maze saved;
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(loadMazeHostFile(saved, file.c_str()).loaded());
    }
    EXPECT_EQ(saved.cellAt(1, 1)->getType(), 'S');
    EXPECT_EQ(saved.cellAt(4, 1)->getType(), 'E');
    EXPECT_EQ(saved.description, "A short hall.\n");
    const std::string check = testsupport::commandOutput(testsupport::buildDir() + "/veldo-check " + file);
    EXPECT_NE(check.find("0 errors, 0 warnings"), std::string::npos) << check;

    // A second new maze with the same title gets a name of its own.
    openNew(7, false);
    press(keyCode(controlKey('S')));
    type("My first maze");
    EXPECT_EQ(press(keyEnter).rfind("Saved My first maze 2 as a draft", 0), 0u);
    EXPECT_TRUE(fs::exists(playersFile("My_first_maze_2.maze")));
}

TEST_F(EditorTest, AFileThatCannotBeWrittenIsSaidAndTheMazeStaysUnsaved) {
    std::ofstream(data.file("veldo")) << "a file where the folder would be";
    openNew(7, false);
    press(keySpace);
    press(keyCode(controlKey('S')));
    type("Lost");
    scripted.finish();
    const size_t before = scripted.calls.size();
    gameState().keys.keyEventDown(keyEnter);
    ConsoleCapture capture;
    frameAfter(16);
    keyReleased(keyEnter);
    frameAfter(16);
    EXPECT_EQ(said(before), "Lost could not be saved; it stays here, unsaved.");
    EXPECT_NE(capture.text().find("Error: the maze could not be saved as "), std::string::npos) << capture.text();
    EXPECT_EQ(gameState().gameMode, gmEditor);
    EXPECT_TRUE(session().edit.unsaved());
    EXPECT_TRUE(session().fileName.empty());
}

TEST_F(EditorTest, LeavingAsksAboutUnsavedChanges) {
    {
        ConsoleCapture quiet;
        gameState().menuSystem = std::make_unique<MenuSystem>(nullptr, gameState().commands);
    }
    openNew(7, false);
    EXPECT_EQ(press(keyEscape).find("Use up and down to list choices"), 0u) << "nothing to save: straight to the menu";
    EXPECT_EQ(gameState().gameMode, gmMenu);
    EXPECT_EQ(gameState().editor, nullptr);

    openNew(7, false);
    press(keySpace);
    EXPECT_EQ(press(keyEscape), "Save changes? | Save");
    EXPECT_EQ(press(keyDown), "Discard");
    EXPECT_EQ(press(keyDown), "Keep editing");
    EXPECT_EQ(press(keyRight), "Keep editing");
    EXPECT_EQ(gameState().gameMode, gmEditor);
    press(keyEscape);
    EXPECT_EQ(press(keyEscape), "Keep editing");
    press(keyEscape);
    press(keyDown);
    EXPECT_EQ(press(keyRight).find("Use up and down to list choices"), 0u) << "discarded";
    EXPECT_EQ(gameState().gameMode, gmMenu);

    // "Save" asks a title, saves, then leaves; the menu lists the new maze.
    openNew(7, false);
    press(keySpace);
    press(keyEscape);
    EXPECT_EQ(press(keyRight), "Maze title");
    type("Kept");
    const std::string heard = press(keyEnter);
    EXPECT_EQ(heard.rfind("Saved Kept as a draft", 0), 0u) << heard;
    EXPECT_NE(heard.find("Use up and down to list choices"), std::string::npos) << heard;
    EXPECT_EQ(gameState().gameMode, gmMenu);
    const jMenuItem* root = gameState().menuSystem->rootMenu.get();
    ASSERT_NE(root, nullptr);
    std::vector<std::string> loadMaze, makeMaze;
    for (const auto& entry : root->children) {
        std::vector<std::string>* titles =
            entry->title == "Load Maze" ? &loadMaze : entry->title == "Make a Maze" ? &makeMaze : nullptr;
        if (titles != nullptr)
            for (const auto& child : entry->children) titles->push_back(child->title);
    }
    EXPECT_EQ(loadMaze, (std::vector<std::string>{"Kept, draft", "walk"}));
    EXPECT_EQ(makeMaze, (std::vector<std::string>{"New maze", "Kept, draft", "walk"}));
}

TEST_F(EditorTest, AShippedMazeIsSavedAsACopyInThePlayersFolder) {
    const std::string shipped = readFile("base/mazes/walk.maze");
    {
        ConsoleCapture quiet;
        gameState().enterMode(gmMenu);
        gameState().mazeList = listFolder("\\mazes\\");
        editMazeCommand(nullptr, nullptr, gameState().mazeList->indexOf("walk.maze"));
        frameAfter(16);
    }
    ASSERT_EQ(gameState().gameMode, gmEditor);
    EXPECT_EQ(session().cursor.column, 1) << "at the start";
    EXPECT_FALSE(session().playersOwn);
    press(keyRight);
    press(keySpace);
    EXPECT_EQ(press(keyCode(controlKey('S'))), "Maze title: walk");
    EXPECT_EQ(press(keyEnter).rfind("Saved walk", 0), 0u);
    EXPECT_EQ(readFile("base/mazes/walk.maze"), shipped) << "the shipped file untouched";
    const std::string copy = readFile(playersFile("walk.maze"));
    EXPECT_NE(copy, shipped);
    EXPECT_NE(copy.find("XSX"), std::string::npos) << copy;

    // Opened again from the list: the player's own copy, saved without a question.
    {
        ConsoleCapture quiet;
        gameState().editor.reset();
        gameState().mazeList = listFolder("\\mazes\\");
        editMazeCommand(nullptr, nullptr, gameState().mazeList->indexOf("walk.maze"));
    }
    EXPECT_TRUE(session().playersOwn);
    EXPECT_EQ(session().edit.maze().cellAt(2, 1)->getType(), 'X');
    press(keySpace);
    EXPECT_EQ(press(keyCode(controlKey('S'))).rfind("Saved walk", 0), 0u);
}
