#pragma once
// Every sentence and word the game says to the player (spoken, and shown in the menu),
// made here and only here, from the facts the layers below give, in the language in use
// (common/language.h): every text is written in English, marked for the catalogs (N_,
// tr, trc, trn) and translated where it is said, numbers and names as placeholders. A new
// sentence is one entry here, its test, and its translation in each po/*.po. A voice's
// name is espeak-ng's own and a player's own maze is said as written; a shipped maze's
// words are translated (maze_words.h). Console lines for developers are not made here.
#include <string>
#include <vector>

#include "maze/maze_generate.h"
#include "maze/maze_loader.h"
#include "maze/maze_records.h"
#include "maze/place_description.h"

// The fixed texts.
enum class Said {
    // The main menu: titles and what is said on entering each menu.
    mainMenu,
    mainMenuHelp,
    loadMaze,
    loadMazeHelp,
    makeMaze,
    makeMazeHelp,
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
    // The lessons, the random mazes and the records.
    learnToPlay,
    randomMaze,
    randomMazeHelp,
    small,
    medium,
    large,
    huge,
    byNumber,
    byNumberHelp,
    numberEntryHelp,
    noNumberYet,
    typeNumberFirst,
    records,
    recordsHelp,
    noRecordsYet,
    newBestTime,
    lessonStepDone,
    lessonPassed,
    lessonTryAgain,
    lessonNotPlayable,
    // Making a maze: the menu's entries, the editor's words, its questions and lists.
    newMaze,
    newMazeHelp,
    mazeSizeHelp,
    openFloor,
    solidRock,
    wall,
    open,
    start,
    exit,
    exitRemoved,
    edge,
    noRegion,
    regionNamePrompt,
    soundFiles,
    noSoundFiles,
    soundNamePrompt,
    noSoundHere,
    descriptionPrompt,
    descriptionSet,
    nothingToUndo,
    nothingToRedo,
    testWalkNeedsFloor,
    titlePrompt,
    titleNeeded,
    noProblems,
    saveChanges,
    save,
    discard,
    keepEditing,
    cancelled,
    blank,
    space,
    noCellsToEdit,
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
    // The language setting: its name, and its value that follows the system.
    language,
    systemLanguage,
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
// The keys' words joined by commas, put into `sentence` (a translated text with one %s:
// "Maze keys: %s.").
std::string keysSentence(const char* sentence, const std::vector<std::string>& keyWords);

// The compass word nearest to a compass angle in radians (0 north, pi/2 east): "north",
// "north-east", ... "north-west".
const char* compassWord(double compassAngle);

// The ways open from a place: "Open to the north and east." ("No way open." when none).
std::string openWays(const PlaceFacts& place);

// Where the walker stands, as "where am I" says it, the open ways first, since they are
// what the player needs to move on: "Open to the north and east. <region or No region>,
// column C, row R[, facing F]." (columns and rows counted from 1; "No way open." when
// there is none). `facingAngle` null: the facing is left out.
std::string whereYouAre(const PlaceFacts& place, const double* facingAngle);

// Why a maze chosen in the menu is not played, said to the player.
std::string mazeNotLoaded(const MazeLoadResult& result);

// The lessons' menu, spoken on entering it: its keys, then which lesson comes next
// (null: every lesson is passed).
std::string lessonsHelp(const std::string* nextLesson);
// A lesson's entry: its name, and ", passed" once it is.
std::string lessonTitle(const std::string& lessonName, bool passed);
// A maze file's name as the menus show it: '_' read as ' ', cut at its first '.'.
std::string mazeTitle(const std::string& fileName);

// A random maze's size as the menu says it ("small"), and the regions and sounds of a
// random maze's file.
const char* sizeWord(RandomMazeSize size);
std::string quarterName(Quarter quarter);
// "Random maze number 4821, small, 11 by 11 cells. You start in the ... Press space to
// hear where you are." and a line end: its number comes first.
std::string randomMazeDescription(const RandomMazeFacts& facts);
// A random maze named in the records: "Random small maze 4821".
std::string randomMazeName(const std::string& sizeKey, uint64_t number);
// The digits typed for a maze's number, or "No number yet".
std::string typedNumber(const std::string& digits);

// A run's time: "12.3 seconds" under a minute, "2 minutes 5 seconds" from one on.
std::string durationWords(long long milliseconds);
// "no bumps", "1 bump", "3 bumps".
std::string bumpsWords(int bumps);
// Said at the exit, after "You found the exit": "Time 12.3 seconds, 2 bumps."
std::string exitFigures(const RunFigures& run);
// A maze's entry in the records: "NAME: best time 12.3 seconds, no bumps, 14 steps for
// a shortest way of 12", and what choosing it adds: "Last run: 15 seconds, 2 bumps,
// 18 steps".
std::string recordTitle(const std::string& mazeName, const MazeRecord& record);
std::string lastRunWords(const MazeRecord& record);
