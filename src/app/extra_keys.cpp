#include "app/extra_keys.h"

#include <string>

#include "app/clock.h"
#include "app/game_state.h"
#include "hearing/listening.h"
#include "audio/sound_category.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "input/key_table.h"
#include "maze/place_description.h"
#include "player/heading.h"
#include "player/player.h"
#include "speech/message_history.h"
#include "speech/speech_queue.h"

const char* const menuKeysHelp =
    "Menu keys: up and down list the entries, right chooses, left goes back, R repeats the "
    "last message, Z silences the voice, Escape quits.";
const char* const mazeKeysHelp =
    "Maze keys: the arrows walk, space names the region, W says where you are, R repeats the "
    "last message, P pauses, Page Up and Page Down make the maze sounds louder or quieter, "
    "Z silences the voice, B switches the picture, Escape quits.";

namespace {

bool paused = false;

void holdGameSounds(bool held) {
    holdCategory(SoundCategory::mazeSounds, held);
    holdCategory(SoundCategory::walkerSounds, held);
}

void togglePause() {
    paused = !paused;
    holdGameSounds(paused);
    speak(paused ? "Paused" : "Playing again");
}

// The facing is the listener's, when it turns with the walker.
void sayWhereTheWalkerIs() {
    double angle = 0;
    const bool turns = gameListening && gameListening->facing(&angle);
    const GameState& state = gameState();
    speak(describePlace(*state.gameMaze, state.gamePlayer->getPosition(), turns ? compassWord(angle) : nullptr)
              .c_str());
}

void stepMazeSounds(int steps) {
    const int percent = steppedVolume(settingNumber(Setting::mazeSoundsVolume), steps);
    setSetting(Setting::mazeSoundsVolume, std::to_string(percent));
    applyVolumeSettings();
    saveSettingsFile();
    clearSpeechQueue();
    speak(("Maze sounds " + std::to_string(percent) + " percent").c_str());
}

}  // namespace

bool playPaused() { return paused; }

void clearPlayPause() {
    if (paused) holdGameSounds(false);
    paused = false;
}

void readExtraKeys() {
    const GameState& state = gameState();
    const bool playing =
        state.gameMode == gmPlaying && state.gameMaze != nullptr && state.gamePlayer != nullptr;
    if (takeKey(keyHelp)) speak(playing ? mazeKeysHelp : menuKeysHelp);
    if (takeKey(keyRepeat)) repeatMessage(shellClock().now() * 0.001);
    if (!playing) return;
    if (takeKey(keyWhere)) sayWhereTheWalkerIs();
    if (takeKey(keyPause)) togglePause();
    if (takeKey(keyPageUp)) stepMazeSounds(1);
    if (takeKey(keyPageDown)) stepMazeSounds(-1);
}
