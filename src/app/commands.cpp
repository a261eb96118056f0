#include "app/commands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/clock.h"
#include "app/game.h"
#include "app/game_choices.h"
#include "app/game_run.h"
#include "app/game_state.h"
#include "audio/sound_category.h"
#include "common/settings.h"
#include "hearing/listening.h"
#include "maze/maze.h"
#include "maze/place_description.h"
#include "menu/menu_system.h"
#include "phrases/phrases.h"
#include "speech/speech_queue.h"

namespace {

void quit(GameState&) { std::exit(0); }

void silence(GameState&) { silenceVoice(); }

void switchDrawing(GameState&) { drawingOff = !drawingOff; }

void sayKeys(GameState& state) { speak(spokenHelp(commandMode(state) == inMaze ? inMaze : inMenu).c_str()); }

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

constexpr const char* typedNumberWords = "digits and Backspace type a maze's number";

}  // namespace

const std::vector<CommandRow>& commandTable() {
    // In the order F1 names them.
    static const std::vector<CommandRow> table = {
        {Command::menuNext, Key::down, inMenu, inMenu, "up and down list the entries", nullptr},
        {Command::menuPrevious, Key::up, inMenu, inMenu, "up and down list the entries", nullptr},
        {Command::menuChoose, Key::right, inMenu, inMenu, "right chooses", nullptr},
        {Command::menuBack, Key::left, inMenu, inMenu, "left goes back", nullptr},
        {Command::walkWest, Key::left, inMaze, inMaze, "the arrows walk", nullptr},
        {Command::walkNorth, Key::up, inMaze, inMaze, "the arrows walk", nullptr},
        {Command::walkSouth, Key::down, inMaze, inMaze, "the arrows walk", nullptr},
        {Command::walkEast, Key::right, inMaze, inMaze, "the arrows walk", nullptr},
        {Command::region, Key::space, inMaze, inMaze, "space names the region", sayRegion},
        {Command::where, letterKey('W'), inMaze, inMaze, "W says where you are", sayWhere},
        {Command::repeat, letterKey('R'), everywhere, menuAndMaze, "R repeats the last message", repeat},
        {Command::pause, letterKey('P'), inMaze, inMaze, "P pauses", switchPause},
        {Command::mazeLouder, Key::pageUp, inMaze, inMaze,
         "Page Up and Page Down make the maze sounds louder or quieter", mazeLouder},
        {Command::mazeQuieter, Key::pageDown, inMaze, inMaze,
         "Page Up and Page Down make the maze sounds louder or quieter", mazeQuieter},
        {Command::silence, letterKey('Z'), everywhere, menuAndMaze, "Z silences the voice", silence},
        {Command::drawing, letterKey('B'), everywhere, inMaze, "B switches the picture", switchDrawing},
        {Command::quit, Key::escape, inMenu | inPause, inMenu, "Escape quits", quit},
        {Command::leaveMaze, Key::escape, inMaze, inMaze, "Escape leaves the maze", leaveMaze},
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
    if (state.gameMode == gmPlaying && state.gameMaze != nullptr && state.gamePlayer != nullptr) return inMaze;
    return inPause;
}

void runPressedCommands(GameState& state) {
    for (const CommandRow& row : commandTable()) {
        if (row.act == nullptr || (row.modes & commandMode(state)) == 0) continue;
        if (!state.keys.takeKey(row.key)) continue;
        row.act(state);
        if (state.run) state.run->commandGiven(row.command);
    }
}

std::string spokenHelp(unsigned mode) {
    std::vector<std::string> named;
    for (const CommandRow& row : commandTable()) {
        if ((row.listedIn & mode) == 0 || row.help == nullptr) continue;
        if (std::find(named.begin(), named.end(), row.help) == named.end()) named.push_back(row.help);
    }
    return keysHelp(mode == inMaze, named);
}

bool KeyCommands::held(Command command) const {
    const unsigned mode = commandMode(state_);
    for (const CommandRow& row : commandTable())
        if (row.command == command && (row.modes & mode) != 0 && state_.keys.isKeyDown(row.key)) return true;
    return false;
}

void leaveMaze(GameState& state) {
    clearSpeechQueue();
    releaseGame();
    state.enterMode(gmMenu);
    if (state.menuSystem != nullptr) state.menuSystem->reset();
}
