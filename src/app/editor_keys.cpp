// The editor's keys on its grid: the cursor, the changes, the history, the problems,
// and leaving.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/editor.h"
#include "app/editor_session.h"
#include "app/game_state.h"
#include "audio/game_sound.h"
#include "hearing/listening.h"
#include "maze/maze_checks.h"
#include "maze/place_description.h"
#include "phrases/editor_phrases.h"
#include "speech/speech_queue.h"
#include "vfs/text.h"
#include "vfs/vfs.h"

namespace {

void say(const std::string& words) {
    clearSpeechQueue();
    speak(words.c_str());
}

void say(Said words) { say(std::string(phrase(words))); }

const MazeCell& cellUnder(const EditorSession& session) {
    return *session.edit.maze().cellAt(session.cursor.column, session.cursor.row);
}

// What a cell sounds like when the cursor comes onto it.
Cue cueOf(CellKind kind) {
    switch (kind) {
    case CellKind::floor: return Cue::editorStep;
    case CellKind::start: return Cue::editorChime;
    case CellKind::exit: return Cue::editorBell;
    case CellKind::wall:
    case CellKind::other: break;
    }
    return Cue::smackSound;
}

// The region's number, or none when its cells have no region.
std::optional<int> regionOf(const Maze& maze, GridCell cell) {
    const MazeRegion* region = maze.regionAt(cell.column, cell.row);
    return region ? std::optional<int>(region->number) : std::nullopt;
}

// A change made: the ways of the maze's sounds follow a changed grid, the sounds
// themselves a change among them.
void changed(EditorSession& session, const EditStep& step) {
    switch (step.kind) {
    case EditStep::soundPlaced:
    case EditStep::soundRemoved:
    case EditStep::soundLevel: session.remakeSounds(); break;
    case EditStep::description:
    case EditStep::region: break;
    default: session.rebuildWays(); break;
    }
}

void moveCursor(GameState& state, int dx, int dz, bool carry) {
    EditorSession& session = editorSession(state);
    const GridCell from = session.cursor;
    const GridCell to{from.column + dx, from.row + dz};
    if (!session.edit.onGrid(to)) {
        say(Said::edge);
        return;
    }
    const Maze& maze = session.edit.maze();
    const std::optional<int> regionBefore = regionOf(maze, from);
    if (carry) {
        if (const std::optional<EditStep> step = session.edit.carry(from, to)) changed(session, *step);
    }
    session.cursor = to;
    session.lastStep = Position{static_cast<double>(dx), 0, static_cast<double>(dz)};
    (*session.cues)[cueOf(cellUnder(session).traits().kind)].play();
    clearSpeechQueue();
    if (regionOf(maze, to) != regionBefore) {
        const MazeRegion* region = maze.regionAt(to.column, to.row);
        speak(region ? region->name.c_str() : phrase(Said::noRegion));
    }
}

std::vector<std::string> soundNamesHere(const EditorSession& session) {
    std::vector<std::string> names;
    for (size_t k : session.edit.soundsAt(session.cursor)) names.push_back(session.edit.maze().sounds[k].name);
    return names;
}

void stepSound(GameState& state, int steps) {
    EditorSession& session = editorSession(state);
    const std::vector<size_t> here = session.edit.soundsAt(session.cursor);
    if (here.empty()) {
        say(Said::noSoundHere);
        return;
    }
    const std::string name = session.edit.maze().sounds[here.back()].name;
    const std::optional<EditStep> step = session.edit.changeSoundLevel(session.cursor, steps);
    if (!step) {
        say(soundAtLimit(name, steps > 0));
        return;
    }
    changed(session, *step);
    say(soundVolume(step->name, step->volume));
}

// The sound files of the sounds folders: the files the sound decoder reads.
bool isSoundFile(const char* name) {
    for (const char* extension : {".wav", ".ogg", ".flac", ".mp3", ".aif", ".aiff"})
        if (endsWith(name, extension)) return true;
    return false;
}

}  // namespace

void cursorWest(GameState& state) { moveCursor(state, -1, 0, false); }
void cursorNorth(GameState& state) { moveCursor(state, 0, -1, false); }
void cursorSouth(GameState& state) { moveCursor(state, 0, 1, false); }
void cursorEast(GameState& state) { moveCursor(state, 1, 0, false); }
void carryWest(GameState& state) { moveCursor(state, -1, 0, true); }
void carryNorth(GameState& state) { moveCursor(state, 0, -1, true); }
void carrySouth(GameState& state) { moveCursor(state, 0, 1, true); }
void carryEast(GameState& state) { moveCursor(state, 1, 0, true); }

void toggleWall(GameState& state) {
    EditorSession& session = editorSession(state);
    if (const std::optional<EditStep> step = session.edit.toggleWall(session.cursor)) changed(session, *step);
    say(cellUnder(session).traits().kind == CellKind::wall ? Said::wall : Said::open);
}

void placeStart(GameState& state) {
    EditorSession& session = editorSession(state);
    if (const std::optional<EditStep> step = session.edit.placeStart(session.cursor)) changed(session, *step);
    say(Said::start);
}

void toggleExit(GameState& state) {
    EditorSession& session = editorSession(state);
    if (const std::optional<EditStep> step = session.edit.toggleExit(session.cursor)) changed(session, *step);
    say(cellUnder(session).traits().exit ? Said::exit : Said::exitRemoved);
}

void nameRegion(GameState& state) { openText(state, EditorSession::TextFor::regionName, ""); }

void placeSound(GameState& state) {
    const std::unique_ptr<NameList> files = listFolder("\\sounds\\");
    std::vector<std::string> entries, values;
    for (int i = 0; i < files->count(); ++i) {
        const std::string name = files->itemAt(i);
        if (!isSoundFile(name.c_str())) continue;
        entries.push_back(name.substr(0, name.rfind('.')));
        values.push_back("sounds\\" + name);
    }
    if (entries.empty()) {
        say(Said::noSoundFiles);
        return;
    }
    openList(state, EditorSession::ListFor::soundFile, phrase(Said::soundFiles), std::move(entries), std::move(values));
}

void soundLouder(GameState& state) { stepSound(state, 1); }
void soundQuieter(GameState& state) { stepSound(state, -1); }

void removeSound(GameState& state) {
    EditorSession& session = editorSession(state);
    const std::optional<EditStep> step = session.edit.removeSound(session.cursor);
    if (!step) {
        say(Said::noSoundHere);
        return;
    }
    changed(session, *step);
    say(soundRemoved(step->name));
}

void describeMaze(GameState& state) {
    std::string description = editorSession(state).edit.maze().description;
    while (!description.empty() && (description.back() == '\n' || description.back() == '\r')) description.pop_back();
    openText(state, EditorSession::TextFor::description, description);
}

std::string cursorPlace(EditorSession& session) {
    const PlaceFacts place = describePlace(session.edit.maze(), session.listenerPosition());
    return editorPlace(place, cellUnder(session).traits().kind, soundNamesHere(session));
}

void editorWhere(GameState& state) { say(cursorPlace(editorSession(state))); }

namespace {

// One step back or forward in the history, said as it was taken.
void historyStep(GameState& state, bool back) {
    EditorSession& session = editorSession(state);
    const std::optional<EditStep> step = back ? session.edit.undo() : session.edit.redo();
    if (!step) {
        say(back ? Said::nothingToUndo : Said::nothingToRedo);
        return;
    }
    changed(session, *step);
    say(back ? undoneStep(*step) : redoneStep(*step));
}

}  // namespace

void undoChange(GameState& state) { historyStep(state, true); }
void redoChange(GameState& state) { historyStep(state, false); }

void saveMaze(GameState& state) {
    editorSession(state).leaveAfterSave = false;
    saveOrAskTitle(state);
}

void nextProblem(GameState& state) {
    EditorSession& session = editorSession(state);
    const std::vector<MazeProblem> problems = mazeProblems(session.edit.maze());
    if (problems.empty()) {
        say(Said::noProblems);
        return;
    }
    const MazeProblem& problem = problems[session.problemsVisited++ % problems.size()];
    if (problem.placed) session.cursor = problem.at;
    say(problemWords(problem));
}

void leaveEditor(GameState& state) {
    EditorSession& session = editorSession(state);
    if (!session.edit.unsaved()) {
        clearSpeechQueue();
        leaveEditorNow(state);
        return;
    }
    openList(state, EditorSession::ListFor::leaving, phrase(Said::saveChanges),
             {phrase(Said::save), phrase(Said::discard), phrase(Said::keepEditing)}, {});
}
