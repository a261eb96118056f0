#pragma once
// Every sentence and word the game says to the player (spoken, and shown in the menu),
// made here and only here, from the facts the layers below give. A new sentence is one
// entry here and its test; the words of a maze (its regions, its description) and of a
// voice's name are the maze's and the voice's own and pass through as they are.
// Console lines for developers are not made here.
#include <string>
#include <vector>

#include "maze/maze_loader.h"
#include "maze/place_description.h"

// The fixed texts.
enum class Said {
    // The main menu: titles and what is said on entering each menu.
    mainMenu,
    mainMenuHelp,
    loadMaze,
    loadMazeHelp,
    settings,
    settingsHelp,
    quitGame,
    quitGameHelp,
    yes,
    no,
    endOfList,
    // Settings: their names, their values in words, and what choosing one says.
    speechVolume,
    mazeSoundsVolume,
    walkerSoundsVolume,
    rewardsVolume,
    speechRate,
    listener,
    soundPaths,
    headphoneSound,
    voice,
    turnsWithWalker,
    facesNorth,
    on,
    off,
    espeakVoices,
    speechDispatcher,
    noVoice,
    saved,
    notSaved,
    // In a maze.
    foundExit,
    backAtStart,
    paused,
    playingAgain,
    // The repeat key past the messages it keeps.
    noMessagesYet,
    oldestMessage,
    // Settings of what is heard: names, values and what choosing each does.
    output,
    headphones,
    headphonesExplained,
    speakers,
    speakersExplained,
    mono,
    monoExplained,
    frontFocus,
    focusAuto,
    focusAutoExplained,
    focusOnExplained,
    focusOffExplained,
    footsteps,
    footstepsExplained,
    caneSweep,
    caneSweepExplained,
    wallAheadCue,
    wallAheadCueExplained,
    mazeSounds,
    mazeSoundsExplained,
    rewards,
    rewardsExplained,
    cueOffExplained,
};

// The text of a fixed phrase.
const char* phrase(Said said);

// "loading maze named NAME": said when a maze entry is chosen.
std::string loadingMaze(const std::string& mazeName);

// A setting's entry, spoken on entering its list of values: "Speech volume, now 70
// percent. Use up and down to list the choices, and right to select".
std::string settingNow(Said setting, const std::string& valueWords);
// A volume, "70 percent"; a speech rate, "175 words per minute".
std::string percentWords(int percent);
std::string wordsPerMinute(int rate);
// Page Up and Page Down: "Maze sounds 71 percent".
std::string mazeSoundsAt(int percent);

// F1: "Menu keys: " or "Maze keys: " and the keys' words, joined by commas.
std::string keysHelp(bool inMaze, const std::vector<std::string>& keyWords);

// The compass word nearest to a compass angle in radians (0 north, pi/2 east): "north",
// "north-east", ... "north-west".
const char* compassWord(double compassAngle);

// Where the walker stands, as "where am I" says it, the open ways first, since they are
// what the player needs to move on: "Open to the north and east. <region or No region>,
// column C, row R[, facing F]." (columns and rows counted from 1; "No way open." when
// there is none). `facingAngle` null: the facing is left out.
std::string whereYouAre(const PlaceFacts& place, const double* facingAngle);

// Why a maze chosen in the menu is not played, said to the player.
std::string mazeNotLoaded(const MazeLoadResult& result);
