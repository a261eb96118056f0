#include "app/commands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/clock.h"
#include "app/game.h"
#include "app/game_state.h"
#include "audio/sound_category.h"
#include "common/language.h"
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

constexpr unsigned menuAndMaze = inMenu | inMaze;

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
        {Command::repeat, letterKey('R'), everywhere, menuAndMaze, N_("R repeats the last message"), repeat},
        {Command::pause, letterKey('P'), inMaze, inMaze, N_("P pauses"), switchPause},
        {Command::mazeLouder, Key::pageUp, inMaze, inMaze,
         N_("Page Up and Page Down make the maze sounds louder or quieter"), mazeLouder},
        {Command::mazeQuieter, Key::pageDown, inMaze, inMaze,
         N_("Page Up and Page Down make the maze sounds louder or quieter"), mazeQuieter},
        {Command::silence, letterKey('Z'), everywhere, menuAndMaze, N_("Z silences the voice"), silence},
        {Command::drawing, letterKey('B'), everywhere, inMaze, N_("B switches the picture"), switchDrawing},
        {Command::quit, Key::escape, inMenu | inPause, inMenu, N_("Escape quits"), quit},
        {Command::leaveMaze, Key::escape, inMaze, inMaze, N_("Escape leaves the maze"), leaveMaze},
        {Command::help, Key::f1, everywhere, 0, nullptr, sayKeys},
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
        if (state.keys.takeKey(row.key)) row.act(state);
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
    return keysHelp(mode == inMaze, said);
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
