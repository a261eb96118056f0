// The editor's session: opening a maze in it, its frame, the test walk and leaving it.
#include "app/editor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/commands.h"
#include "app/editor_session.h"
#include "app/game.h"
#include "app/game_state.h"
#include "common/console.h"
#include "gfx/editor_view.h"
#include "gfx/frame_drawing.h"
#include "gfx/viewport.h"
#include "hearing/listening.h"
#include "maze/maze_file_name.h"
#include "maze/maze_loader.h"
#include "menu/main_menu.h"
#include "menu/make_maze_menu.h"
#include "menu/menu_system.h"
#include "phrases/editor_phrases.h"
#include "player/player.h"
#include "speech/speech_queue.h"
#include "vfs/content_folders.h"
#include "vfs/host_file.h"
#include "vfs/name_list.h"

EditorSession::EditorSession(std::unique_ptr<Maze> maze, const std::string& name, bool own, GridCell at)
    : edit(std::move(maze)), fileName(name), playersOwn(own), cursor(at), cues(std::make_unique<CueSounds>()) {
    remakeSounds();
}

// The sounds go before the maze they were made from.
EditorSession::~EditorSession() { releaseSounds(); }

std::string EditorSession::title() const { return fileName.empty() ? std::string() : mazeTitleOf(fileName); }

Position EditorSession::listenerPosition() const { return Position{cursor.column + 0.5, walkerHeight, cursor.row + 0.5}; }

void EditorSession::releaseSounds() {
    preview.reset();
    listening.reset();
    sounds.clear();
}

void EditorSession::remakeSounds() {
    listening.reset();
    sounds.clear();
    const std::string shownAs = fileName.empty() ? std::string("the new maze") : ".\\base\\mazes\\" + fileName;
    sounds = makeSoundEntities(edit.maze(), shownAs.c_str());
    listening = std::make_unique<Listening>(edit.maze(), sounds);
    listening->update(listenerPosition(), lastStep, 0);
}

void EditorSession::rebuildWays() {
    if (listening) listening->rebuild(edit.maze(), sounds);
}

EditorSession& editorSession(GameState& state) { return *state.editor; }

namespace {

GridCell startingCell(const Maze& maze) {
    for (int i = 0; i < maze.getWidth(); ++i)
        for (int j = 0; j < maze.getHeight(); ++j)
            if (maze.cellAt(i, j)->traits().start) return GridCell{i, j};
    return GridCell{std::min(1, maze.getWidth() - 1), std::min(1, maze.getHeight() - 1)};
}

void openEditor(std::unique_ptr<Maze> maze, const std::string& fileName, bool playersOwn) {
    GameState& state = gameState();
    const GridCell at = startingCell(*maze);
    state.editor = std::make_unique<EditorSession>(std::move(maze), fileName, playersOwn, at);
    state.enterMode(gmEditor);
    EditorSession& session = *state.editor;
    const Maze& edited = session.edit.maze();
    speak(editingMaze(session.title(), edited.getWidth(), edited.getHeight()).c_str());
    speak(cursorPlace(*state.editor).c_str());
}

// The player's own file of that name, as the list names it.
bool inPlayersFolder(const std::string& fileName) {
    const std::string folder = userMazesFolder();
    return !folder.empty() && hostEntryKind((folder + "/" + fileName).c_str()) == HostEntryKind::plainFile;
}

}  // namespace

void newMazeCommand(jMenuItem*, MenuSystem*, int argument) {
    int size = 0;
    bool solid = false;
    if (!readNewMazeArgument(argument, size, solid)) return;
    openEditor(newMaze(size, solid), "", false);
}

void editMazeCommand(jMenuItem*, MenuSystem*, int argument) {
    GameState& state = gameState();
    const char* fileName = state.mazeList != nullptr ? state.mazeList->itemAt(argument) : nullptr;
    if (fileName == nullptr) return;
    auto maze = std::make_unique<Maze>();
    const std::string shownAs = std::string(".\\base\\mazes\\") + fileName;
    const MazeLoadResult result = loadMaze(*maze, (std::string("mazes\\") + fileName).c_str(), shownAs.c_str());
    if (!result.loaded()) {
        speak(mazeNotLoaded(result).c_str());
        return;
    }
    if (maze->cells.empty()) {
        speak(phrase(Said::noCellsToEdit));
        return;
    }
    openEditor(std::move(maze), fileName, inPlayersFolder(fileName));
}

unsigned editorCommandMode(const GameState& state) {
    if (!state.editor) return inEditor;
    switch (state.editor->sub) {
    case EditorSession::Sub::grid: return inEditor;
    case EditorSession::Sub::list: return inEditorList;
    case EditorSession::Sub::text: return inTextEntry;
    }
    return inEditor;
}

namespace {

// The characters typed this frame into the text entry, each said as it is complete.
void takeTyped(GameState& state, EditorSession& session) {
    if (session.sub != EditorSession::Sub::text || !session.text || state.typed.empty()) return;
    for (unsigned char byte : state.typed) {
        const TextEntryEvent event = session.text->type(byte);
        if (event.kind != TextEntryEvent::typed) continue;
        clearSpeechQueue();
        speak(characterWords(event.character).c_str());
    }
    state.typed.clear();
}

// The line under the picture: the text being typed, the entry listed, or the cursor's place.
std::string pictureLine(const EditorSession& session) {
    switch (session.sub) {
    case EditorSession::Sub::text: return session.text ? session.text->text() + "_" : std::string();
    case EditorSession::Sub::list:
        return session.selected < static_cast<int>(session.entries.size()) ? session.entries[session.selected] : "";
    case EditorSession::Sub::grid: break;
    }
    const MazeCell* cell = session.edit.maze().cellAt(session.cursor.column, session.cursor.row);
    return columnAndRow(session.cursor) + ", " + cellWords(cell->traits().kind);
}

}  // namespace

void editorFrame(float dt) {
    GameState& state = gameState();
    if (!state.editor) return;
    EditorSession& session = *state.editor;
    takeTyped(state, session);
    if (session.listening) session.listening->update(session.listenerPosition(), session.lastStep, dt);
    beginMenuDrawing();
    if (state.viewport != nullptr) state.viewport->setOrtho2D();
    drawEditorPicture(session.edit.maze(), session.cursor.column, session.cursor.row, state.font.get(),
                      pictureLine(session));
    endMenuDrawing();
}

void testWalk(GameState& state) {
    EditorSession& session = editorSession(state);
    const Maze& maze = session.edit.maze();
    if (!maze.cellAt(session.cursor.column, session.cursor.row)->traits().walkable) {
        clearSpeechQueue();
        speak(phrase(Said::testWalkNeedsFloor));
        return;
    }
    session.releaseSounds();
    clearSpeechQueue();
    speak(testWalkFrom(session.cursor).c_str());
    playMaze(copyMaze(maze), session.fileName.empty() ? "the new maze" : ".\\base\\mazes\\" + session.fileName);
    state.gamePlayer->position = session.listenerPosition();
    session.testWalking = true;
    state.enterMode(gmPlaying);
}

bool endTestWalk(GameState& state) {
    if (!state.editor || !state.editor->testWalking) return false;
    EditorSession& session = *state.editor;
    if (state.gamePlayer) {
        const Position at = state.gamePlayer->getPosition();
        const GridCell cell{static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.z))};
        if (session.edit.onGrid(cell)) session.cursor = cell;
    }
    releaseGame();
    session.testWalking = false;
    state.enterMode(gmEditor);
    session.remakeSounds();
    const MazeCell* cell = session.edit.maze().cellAt(session.cursor.column, session.cursor.row);
    speak(backToEditing(session.cursor, cell->traits().kind).c_str());
    return true;
}

// Leaving: the session ends, and the menu is built anew from the maze folders, so that
// a maze saved here is in its lists; it is spoken from its root.
void leaveEditorNow(GameState& state) {
    state.editor.reset();
    state.enterMode(gmMenu);
    if (state.menuSystem == nullptr) return;
    state.mazeList.reset();
    buildMainMenu(state.menuSystem.get(), state.mazeList, mainMenuCommands());
}
