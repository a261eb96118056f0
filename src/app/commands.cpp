#include "app/commands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/clock.h"
#include "app/editor.h"
#include "app/game.h"
#include "app/game_choices.h"
#include "app/game_run.h"
#include "app/game_state.h"
#include "audio/sound_category.h"
#include "common/language.h"
#include "common/settings.h"
#include "hearing/listening.h"
#include "maze/maze.h"
#include "maze/place_description.h"
#include "menu/menu_system.h"
#include "phrases/editor_phrases.h"
#include "phrases/phrases.h"
#include "speech/speech_queue.h"

namespace {

void quit(GameState&) { std::exit(0); }

void silence(GameState&) { silenceVoice(); }

void switchDrawing(GameState&) { drawingOff = !drawingOff; }

void sayKeys(GameState& state) {
    const unsigned mode = commandMode(state);
    speak(spokenHelp(mode == inPause ? inMenu : mode).c_str());
}

// The newest message, or one further back within the step time; never recorded again.
void repeat(GameState& state) {
    const HistoryStep found = state.history.stepBack(shellClock().now() * 0.001);
    const std::string message = found.kind == HistoryStep::said ? found.message
                                : found.kind == HistoryStep::none  ? phrase(Said::noMessagesYet)
                                                                   : phrase(Said::oldestMessage);
    clearSpeechQueue();
    speakUnrecorded(message.c_str());
}

void sayRegion(GameState& state) {
    const MazeRegion* region = state.gameMaze->regionAtPosition(state.gamePlayer->getPosition());
    if (region != nullptr) speak(region->name.c_str());
}

// The facing is the listener's, when it turns with the walker.
void sayWhere(GameState& state) {
    double angle = 0;
    const bool turns = state.listening && state.listening->facing(&angle);
    const PlaceFacts place = describePlace(*state.gameMaze, state.gamePlayer->getPosition());
    speak(whereYouAre(place, turns ? &angle : nullptr).c_str());
}

void holdGameSounds(bool held) {
    holdCategory(SoundCategory::mazeSounds, held);
    holdCategory(SoundCategory::walkerSounds, held);
}

void switchPause(GameState& state) {
    state.paused = !state.paused;
    holdGameSounds(state.paused);
    speak(phrase(state.paused ? Said::paused : Said::playingAgain));
}

void stepMazeSounds(int steps) {
    const int percent = steppedVolume(settingNumber(Setting::mazeSoundsVolume), steps);
    setSetting(Setting::mazeSoundsVolume, std::to_string(percent));
    applyVolumeSettings();
    saveSettingsFile();
    clearSpeechQueue();
    speak(mazeSoundsAt(percent).c_str());
}

void mazeLouder(GameState&) { stepMazeSounds(1); }
void mazeQuieter(GameState&) { stepMazeSounds(-1); }

template <char digit>
void typeDigit(GameState& state) {
    typeMazeDigit(state, digit);
}

void deleteDigit(GameState& state) { deleteMazeDigit(state); }

constexpr unsigned menuAndMaze = inMenu | inMaze;

constexpr const char* typedNumberWords = N_("digits and Backspace type a maze's number");
// F1 names the arrows of the editor once, with what Shift adds to them.
constexpr const char* arrowsInEditor = N_("the arrows move, and with Shift carry the cell along");

}  // namespace

const std::vector<CommandRow>& commandTable() {
    // In the order F1 names them.
    static const std::vector<CommandRow> table = {
        {Command::menuNext, Key::down, inMenu, inMenu, N_("up and down list the entries"), nullptr},
        {Command::menuPrevious, Key::up, inMenu, inMenu, N_("up and down list the entries"), nullptr},
        {Command::menuChoose, Key::right, inMenu, inMenu, N_("right chooses"), nullptr},
        {Command::menuBack, Key::left, inMenu, inMenu, N_("left goes back"), nullptr},
        {Command::walkWest, Key::left, inMaze, inMaze, N_("the arrows walk"), nullptr},
        {Command::walkNorth, Key::up, inMaze, inMaze, N_("the arrows walk"), nullptr},
        {Command::walkSouth, Key::down, inMaze, inMaze, N_("the arrows walk"), nullptr},
        {Command::walkEast, Key::right, inMaze, inMaze, N_("the arrows walk"), nullptr},
        {Command::region, Key::space, inMaze, inMaze, N_("space names the region"), sayRegion},
        {Command::where, letterKey('W'), inMaze, inMaze, N_("W says where you are"), sayWhere},
        {Command::carryWest, Key::left, inEditor, 0, nullptr, carryWest, shiftHeld},
        {Command::carryNorth, Key::up, inEditor, 0, nullptr, carryNorth, shiftHeld},
        {Command::carrySouth, Key::down, inEditor, 0, nullptr, carrySouth, shiftHeld},
        {Command::carryEast, Key::right, inEditor, 0, nullptr, carryEast, shiftHeld},
        {Command::cursorWest, Key::left, inEditor, inEditor, arrowsInEditor, cursorWest},
        {Command::cursorNorth, Key::up, inEditor, inEditor, arrowsInEditor, cursorNorth},
        {Command::cursorSouth, Key::down, inEditor, inEditor, arrowsInEditor, cursorSouth},
        {Command::cursorEast, Key::right, inEditor, inEditor, arrowsInEditor, cursorEast},
        {Command::toggleWall, Key::space, inEditor, inEditor, N_("space makes a wall or open floor"), toggleWall},
        {Command::placeStart, letterKey('S'), inEditor, inEditor, N_("S puts the start here"), placeStart},
        {Command::toggleExit, letterKey('E'), inEditor, inEditor, N_("E puts or removes an exit"), toggleExit},
        {Command::nameRegion, letterKey('N'), inEditor, inEditor, N_("N names the region"), nameRegion},
        {Command::placeSound, letterKey('O'), inEditor, inEditor, N_("O places a sound"), placeSound},
        {Command::soundLouder, Key::pageUp, inEditor, inEditor,
         N_("Page Up and Page Down make the sound here louder or quieter"), soundLouder},
        {Command::soundQuieter, Key::pageDown, inEditor, inEditor,
         N_("Page Up and Page Down make the sound here louder or quieter"), soundQuieter},
        {Command::removeSound, Key::del, inEditor, inEditor, N_("Delete removes the sound here"), removeSound},
        {Command::describeMaze, letterKey('D'), inEditor, inEditor, N_("D describes the maze"), describeMaze},
        {Command::editorWhere, letterKey('W'), inEditor, inEditor, N_("W says where the cursor is"), editorWhere},
        {Command::undo, controlKey('Z'), inEditor, inEditor, N_("Control Z undoes"), undoChange},
        {Command::redo, controlKey('Y'), inEditor, inEditor, N_("Control Y redoes"), redoChange},
        {Command::testWalk, letterKey('T'), inEditor, inEditor, N_("T walks the maze from here"), testWalk},
        {Command::saveMaze, controlKey('S'), inEditor, inEditor, N_("Control S saves"), saveMaze},
        {Command::nextProblem, letterKey('J'), inEditor, inEditor, N_("J goes to the next problem"), nextProblem},
        {Command::leaveEditor, Key::escape, inEditor, inEditor, N_("Escape leaves the editor"), leaveEditor},
        {Command::listNext, Key::down, inEditorList, inEditorList, N_("up and down list the choices"), listNext},
        {Command::listPrevious, Key::up, inEditorList, inEditorList, N_("up and down list the choices"), listPrevious},
        {Command::listChoose, Key::right, inEditorList, inEditorList, N_("right chooses"), listChoose},
        {Command::listBack, Key::left, inEditorList, inEditorList, N_("left or Escape goes back"), listBack},
        {Command::listBack, Key::escape, inEditorList, inEditorList, N_("left or Escape goes back"), listBack},
        {Command::textBackspace, Key::backspace, inTextEntry, inTextEntry, N_("Backspace removes a character"),
         textBackspace},
        {Command::textLeft, Key::left, inTextEntry, inTextEntry, N_("left and right go through the text"), textLeft},
        {Command::textRight, Key::right, inTextEntry, inTextEntry, N_("left and right go through the text"), textRight},
        {Command::textReadAll, Key::up, inTextEntry, inTextEntry, N_("up reads it all"), textReadAll},
        {Command::textAccept, Key::enter, inTextEntry, inTextEntry, N_("Enter accepts"), textAccept},
        {Command::textCancel, Key::escape, inTextEntry, inTextEntry, N_("Escape cancels"), textCancel},
        {Command::help, Key::f1, inTextEntry, 0, nullptr, sayKeys},
        {Command::repeat, letterKey('R'), everywhere, menuAndMaze | inEditor, N_("R repeats the last message"), repeat},
        {Command::pause, letterKey('P'), inMaze, inMaze, N_("P pauses"), switchPause},
        {Command::mazeLouder, Key::pageUp, inMaze, inMaze,
         N_("Page Up and Page Down make the maze sounds louder or quieter"), mazeLouder},
        {Command::mazeQuieter, Key::pageDown, inMaze, inMaze,
         N_("Page Up and Page Down make the maze sounds louder or quieter"), mazeQuieter},
        {Command::silence, letterKey('Z'), everywhere, menuAndMaze | inEditor, N_("Z silences the voice"), silence},
        {Command::drawing, letterKey('B'), everywhere, inMaze | inEditor, N_("B switches the picture"), switchDrawing},
        {Command::quit, Key::escape, inMenu | inPause, inMenu, N_("Escape quits"), quit},
        {Command::leaveMaze, Key::escape, inMaze, inMaze, N_("Escape leaves the maze"), leaveMaze},
        {Command::help, Key::f1, everywhere, 0, nullptr, sayKeys},
        // Digits and Backspace type a maze's number where a menu entry holds one.
        {Command::typeDigit, digitKey('0'), inMenu, inMenu, typedNumberWords, typeDigit<'0'>},
        {Command::typeDigit, digitKey('1'), inMenu, inMenu, typedNumberWords, typeDigit<'1'>},
        {Command::typeDigit, digitKey('2'), inMenu, inMenu, typedNumberWords, typeDigit<'2'>},
        {Command::typeDigit, digitKey('3'), inMenu, inMenu, typedNumberWords, typeDigit<'3'>},
        {Command::typeDigit, digitKey('4'), inMenu, inMenu, typedNumberWords, typeDigit<'4'>},
        {Command::typeDigit, digitKey('5'), inMenu, inMenu, typedNumberWords, typeDigit<'5'>},
        {Command::typeDigit, digitKey('6'), inMenu, inMenu, typedNumberWords, typeDigit<'6'>},
        {Command::typeDigit, digitKey('7'), inMenu, inMenu, typedNumberWords, typeDigit<'7'>},
        {Command::typeDigit, digitKey('8'), inMenu, inMenu, typedNumberWords, typeDigit<'8'>},
        {Command::typeDigit, digitKey('9'), inMenu, inMenu, typedNumberWords, typeDigit<'9'>},
        {Command::deleteDigit, Key::backspace, inMenu, inMenu, typedNumberWords, deleteDigit},
    };
    return table;
}

unsigned commandMode(const GameState& state) {
    if (state.gameMode == gmMenu) return inMenu;
    if (state.gameMode == gmEditor) return editorCommandMode(state);
    if (state.gameMode == gmPlaying && state.gameMaze != nullptr && state.gamePlayer != nullptr) return inMaze;
    return inPause;
}

void runPressedCommands(GameState& state) {
    for (const CommandRow& row : commandTable()) {
        if (row.act == nullptr || (row.modes & commandMode(state)) == 0) continue;
        const int code = keyCode(row.key);
        if ((state.keys.pressModifiers(code) & row.modifiers) != row.modifiers) continue;
        if (!state.keys.takeKey(code)) continue;
        row.act(state);
        if (state.run) state.run->commandGiven(row.command);
    }
}

std::string spokenHelp(unsigned mode) {
    std::vector<std::string> named, said;
    for (const CommandRow& row : commandTable()) {
        if ((row.listedIn & mode) == 0 || row.help == nullptr) continue;
        if (std::find(named.begin(), named.end(), row.help) != named.end()) continue;
        named.push_back(row.help);
        said.push_back(tr(row.help));
    }
    if (mode == inEditor) return editorKeysHelp(EditorKeys::editor, said);
    if (mode == inEditorList) return editorKeysHelp(EditorKeys::list, said);
    if (mode == inTextEntry) return editorKeysHelp(EditorKeys::text, said);
    return keysHelp(mode == inMaze, said);
}

bool KeyCommands::held(Command command) const {
    const unsigned mode = commandMode(state_);
    for (const CommandRow& row : commandTable())
        if (row.command == command && (row.modes & mode) != 0 && state_.keys.isKeyDown(row.key)) return true;
    return false;
}

void leaveMaze(GameState& state) {
    if (endTestWalk(state)) return;
    clearSpeechQueue();
    releaseGame();
    state.enterMode(gmMenu);
    if (state.menuSystem != nullptr) state.menuSystem->reset();
}
