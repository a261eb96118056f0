#include "phrases/phrases.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "maze/maze_reader.h"

namespace {

struct FixedPhrase {
    Said said;
    const char* text;
};

// In the order of Said.
constexpr FixedPhrase fixedPhrases[] = {
    {Said::mainMenu, "Veldo"},
    {Said::mainMenuHelp, "Use up and down to list choices, and right to select"},
    {Said::loadMaze, "Load Maze"},
    {Said::loadMazeHelp, "Use up and down to list mazes, and right to select"},
    {Said::makeMaze, "Make a Maze"},
    {Said::makeMazeHelp, "Use up and down to list a new maze and the mazes to edit, and right to select"},
    {Said::settings, "Settings"},
    {Said::settingsHelp, "Use up and down to list settings, and right to change one"},
    {Said::quitGame, "Quit Korvath"},
    {Said::quitGameHelp, "Are you sure you want to quit"},
    {Said::yes, "Yes"},
    {Said::no, "No"},
    {Said::endOfList, "End of List"},
    {Said::speechVolume, "Speech volume"},
    {Said::mazeSoundsVolume, "Maze sounds volume"},
    {Said::walkerSoundsVolume, "Walker sounds volume"},
    {Said::rewardsVolume, "Rewards volume"},
    {Said::speechRate, "Speech rate"},
    {Said::listener, "Listener"},
    {Said::soundPaths, "Sound paths"},
    {Said::headphoneSound, "Headphone sound (HRTF)"},
    {Said::voice, "Voice"},
    {Said::turnsWithWalker, "Turns with the walker"},
    {Said::facesNorth, "Faces north"},
    {Said::on, "On"},
    {Said::off, "Off"},
    {Said::espeakVoices, "espeak-ng"},
    {Said::speechDispatcher, "Speech Dispatcher"},
    {Said::noVoice, "No voice"},
    {Said::saved, "Saved"},
    {Said::notSaved, "Not saved"},
    {Said::foundExit, "You found the exit"},
    {Said::backAtStart, "Back at the start"},
    {Said::paused, "Paused"},
    {Said::playingAgain, "Playing again"},
    {Said::noMessagesYet, "No messages yet"},
    {Said::oldestMessage, "Oldest message"},
    {Said::learnToPlay, "Learn to Play"},
    {Said::randomMaze, "Random Maze"},
    {Said::randomMazeHelp, "Use up and down to choose a size, and right to make a new maze"},
    {Said::small, "small"},
    {Said::medium, "medium"},
    {Said::large, "large"},
    {Said::huge, "huge"},
    {Said::byNumber, "By number"},
    {Said::byNumberHelp, "Use up and down to choose the size of the maze, and right to type its number"},
    {Said::numberEntryHelp,
     "Type the maze's number with the digit keys, Backspace deletes a digit, then right plays it"},
    {Said::noNumberYet, "No number yet"},
    {Said::typeNumberFirst, "Type the maze's number first"},
    {Said::records, "Records"},
    {Said::recordsHelp, "Use up and down to list the mazes you have played, and right to hear the last run"},
    {Said::noRecordsYet, "No mazes played to the exit yet"},
    {Said::newBestTime, "A new best time"},
    {Said::lessonStepDone, "Well done."},
    {Said::lessonPassed, "Lesson passed."},
    {Said::lessonTryAgain, "That was the wall. Step back, and try again."},
    {Said::lessonNotPlayable, "This lesson cannot be played: its steps are missing or broken"},
    {Said::newMaze, "New maze"},
    {Said::newMazeHelp, "Use up and down to list the sizes, and right to select"},
    {Said::mazeSizeHelp, "Use up and down to choose open floor or solid rock, and right to select"},
    {Said::openFloor, "Open floor"},
    {Said::solidRock, "Solid rock"},
    {Said::wall, "Wall"},
    {Said::open, "Open"},
    {Said::start, "Start"},
    {Said::exit, "Exit"},
    {Said::exitRemoved, "Exit removed"},
    {Said::edge, "Edge"},
    {Said::noRegion, "No region"},
    {Said::regionNamePrompt, "Region name"},
    {Said::soundFiles, "Sound files"},
    {Said::noSoundFiles, "No sound files found"},
    {Said::soundNamePrompt, "Sound name"},
    {Said::noSoundHere, "No sound here"},
    {Said::descriptionPrompt, "Description"},
    {Said::descriptionSet, "Description set"},
    {Said::nothingToUndo, "Nothing to undo"},
    {Said::nothingToRedo, "Nothing to redo"},
    {Said::testWalkNeedsFloor, "A test walk starts on open floor"},
    {Said::titlePrompt, "Maze title"},
    {Said::titleNeeded, "A maze needs a title"},
    {Said::noProblems, "No problems"},
    {Said::saveChanges, "Save changes?"},
    {Said::save, "Save"},
    {Said::discard, "Discard"},
    {Said::keepEditing, "Keep editing"},
    {Said::cancelled, "Cancelled"},
    {Said::blank, "Blank"},
    {Said::space, "space"},
    {Said::noCellsToEdit, "This maze has no cells to edit"},
    {Said::output, "Output"},
    {Said::headphones, "Headphones"},
    {Said::headphonesExplained, "Binaural sound for headphones: every sound around you, ahead, behind and to either side"},
    {Said::speakers, "Speakers"},
    {Said::speakersExplained,
     "Plain stereo for two speakers: left and right by the speakers, ahead and behind by the front focus"},
    {Said::mono, "Mono"},
    {Said::monoExplained,
     "One signal, the same in both ears, for one ear or one speaker: turn toward a sound to hear it louder "
     "and brighter. The cane's left probe sounds a fifth lower than its right"},
    {Said::frontFocus, "Front focus"},
    {Said::focusAuto, "Automatic"},
    {Said::focusAutoExplained,
     "On with speakers and mono; off with headphones, whose binaural sound tells ahead from behind"},
    {Said::focusOnExplained,
     "A sound ahead of you is louder and brighter than one to your side, and one behind you quieter and "
     "duller: turn toward a sound to hear it best"},
    {Said::focusOffExplained, "A sound is as loud behind you as ahead"},
    {Said::footsteps, "Footsteps"},
    {Said::footstepsExplained, "Your footsteps are heard while you walk"},
    {Said::caneSweep, "Cane sweep"},
    {Said::caneSweepExplained, "The cane taps the floor and smacks the walls ahead to your right and left"},
    {Said::wallAheadCue, "Wall-ahead cue"},
    {Said::wallAheadCueExplained, "The cane smacks a wall straight ahead before you reach it"},
    {Said::mazeSounds, "Maze sounds"},
    {Said::mazeSoundsExplained, "The maze's own sounds play, such as the exit's bell"},
    {Said::rewards, "Rewards"},
    {Said::rewardsExplained, "A sound plays when you find the exit"},
    {Said::cueOffExplained, "Silent; every other sound plays on"},
};

constexpr bool inOrder() {
    for (size_t i = 0; i < sizeof fixedPhrases / sizeof fixedPhrases[0]; ++i)
        if (static_cast<size_t>(fixedPhrases[i].said) != i) return false;
    return true;
}
static_assert(inOrder(), "fixedPhrases follows the order of Said");

}  // namespace

const char* phrase(Said said) { return fixedPhrases[static_cast<size_t>(said)].text; }

std::string loadingMaze(const std::string& mazeName) { return "loading maze named " + mazeName; }

std::string settingNow(Said setting, const std::string& valueWords) {
    return std::string(phrase(setting)) + ", now " + valueWords +
           ". Use up and down to list the choices, and right to select";
}

std::string percentWords(int percent) { return std::to_string(percent) + " percent"; }

std::string wordsPerMinute(int rate) { return std::to_string(rate) + " words per minute"; }

std::string mazeSoundsAt(int percent) { return "Maze sounds " + percentWords(percent); }

std::string keysSentence(const char* heading, const std::vector<std::string>& keyWords) {
    std::string text = heading;
    for (size_t i = 0; i < keyWords.size(); ++i) text += (i > 0 ? ", " : "") + keyWords[i];
    return text + ".";
}

std::string keysHelp(bool inMaze, const std::vector<std::string>& keyWords) {
    return keysSentence(inMaze ? "Maze keys: " : "Menu keys: ", keyWords);
}

const char* compassWord(double compassAngle) {
    static const char* const words[] = {"north", "north-east", "east", "south-east",
                                        "south", "south-west", "west", "north-west"};
    const int sector = static_cast<int>(std::lround(compassAngle / (M_PI / 4)));
    return words[(sector % 8 + 8) % 8];
}

std::string openWays(const PlaceFacts& place) {
    static const char* const ways[] = {"north", "east", "south", "west"};
    std::vector<const char*> open;
    for (int way = 0; way < 4; ++way)
        if (place.open[way]) open.push_back(ways[way]);
    std::string text = open.empty() ? "No way open." : "Open to the ";
    for (size_t i = 0; i < open.size(); ++i) {
        if (i > 0) text += i + 1 == open.size() ? " and " : ", ";
        text += open[i];
    }
    if (!open.empty()) text += ".";
    return text;
}

std::string whereYouAre(const PlaceFacts& place, const double* facingAngle) {
    std::string text = openWays(place);
    text += " " + (place.region ? *place.region : std::string(phrase(Said::noRegion)));
    text += ", column " + std::to_string(place.column + 1) + ", row " + std::to_string(place.row + 1);
    if (facingAngle) text += std::string(", facing ") + compassWord(*facingAngle);
    return text + ".";
}

namespace {

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string formatted(const char* format, ...) {
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

}  // namespace

std::string mazeNotLoaded(const MazeLoadResult& result) {
    const char* file = result.file.c_str();
    switch (result.status) {
        case MazeLoadStatus::loaded:
            return "";
        case MazeLoadStatus::fileNotFound:
            return formatted("File: %s not found.  ", file);
        case MazeLoadStatus::fileTooLarge:
            return formatted("Error: %s is %lld bytes, more than any maze can need (%lld); not loaded.", file,
                             result.bytes, maxMazeFileBytes);
        case MazeLoadStatus::wrongVersion:
            return formatted("This is Version %d of Veldo, please ensure that the maze file you are trying to "
                             "load is also version%d.  ",
                             mazeFormatVersion, mazeFormatVersion);
        case MazeLoadStatus::unexpectedNewline:
            return formatted("Found unexpected newline character (you should ensure that lines 2 through %lld "
                             "of file: %shave exactly %d characters.  ",
                             result.height + 1LL, file, result.width);
        case MazeLoadStatus::rowTooLong:
            return formatted("Found unexpected character.  There must be more than %d characters in of the lines "
                             "between 2 and %lld.  ",
                             result.width, result.height + 1LL);
        case MazeLoadStatus::unexpectedCharacter:
            return formatted("Found unexpected character: %c.  ", result.character);
        case MazeLoadStatus::tooLarge:
            return formatted("Error: %s declares a maze of %d by %d cells, more than %lld.", file, result.width,
                             result.height, maxMazeCells);
    }
    return "";
}

std::string lessonsHelp(const std::string* nextLesson) {
    const std::string keys = "Use up and down to list lessons, and right to start one. ";
    return keys + (nextLesson ? "Next: " + *nextLesson + "." : std::string("Every lesson is passed."));
}

std::string lessonTitle(const std::string& lessonName, bool passed) {
    return passed ? lessonName + ", passed" : lessonName;
}

std::string mazeTitle(const std::string& fileName) {
    std::string title = fileName.substr(0, fileName.find('.'));
    for (char& c : title)
        if (c == '_') c = ' ';
    return title;
}

const char* sizeWord(RandomMazeSize size) {
    static const Said words[randomMazeSizeCount] = {Said::small, Said::medium, Said::large, Said::huge};
    return phrase(words[static_cast<int>(size)]);
}

std::string quarterName(Quarter quarter) {
    static const char* const names[] = {"North-west quarter", "North-east quarter", "South-west quarter",
                                        "South-east quarter"};
    return names[static_cast<int>(quarter)];
}

namespace {

std::string inQuarter(Quarter quarter) {
    std::string name = quarterName(quarter);
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return "the " + name;
}

const char* ambienceWord(Ambience kind) {
    static const char* const words[] = {"water", "birds", "wind", "clock", "hum"};
    return words[static_cast<int>(kind)];
}

}  // namespace

std::string randomMazeDescription(const RandomMazeFacts& facts) {
    const std::string side = std::to_string(facts.side);
    std::string text = "Random maze number " + std::to_string(facts.number) + ", " + sizeWord(facts.size) + ", " +
                       side + " by " + side + " cells. You start in " + inQuarter(facts.start) +
                       ". A bell rings at the exit, in " + inQuarter(facts.exit) + ".";
    for (size_t k = 0; k < facts.sounds.size(); ++k) {
        text += k == 0 ? " At dead ends you hear " : (k + 1 == facts.sounds.size() ? " and " : ", ");
        text += std::string("the ") + ambienceWord(facts.sounds[k].kind) + " in " + inQuarter(facts.sounds[k].quarter);
    }
    if (!facts.sounds.empty()) text += ".";
    return text + " Press space to hear where you are.\n";
}

std::string randomMazeName(const std::string& sizeKey, uint64_t number) {
    return "Random " + sizeKey + " maze " + std::to_string(number);
}

std::string typedNumber(const std::string& digits) { return digits.empty() ? phrase(Said::noNumberYet) : digits; }

std::string durationWords(long long milliseconds) {
    if (milliseconds < 60000) {
        const long long tenths = (milliseconds + 50) / 100;
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " seconds";
    }
    const long long seconds = (milliseconds + 500) / 1000;
    const long long minutes = seconds / 60, rest = seconds % 60;
    std::string text = std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    if (rest > 0) text += " " + std::to_string(rest) + (rest == 1 ? " second" : " seconds");
    return text;
}

std::string bumpsWords(int bumps) {
    if (bumps == 0) return "no bumps";
    return std::to_string(bumps) + (bumps == 1 ? " bump" : " bumps");
}

std::string exitFigures(const RunFigures& run) {
    return "Time " + durationWords(run.milliseconds) + ", " + bumpsWords(run.bumps) + ".";
}

std::string recordTitle(const std::string& mazeName, const MazeRecord& record) {
    return mazeName + ": best time " + durationWords(record.best.milliseconds) + ", " + bumpsWords(record.best.bumps) +
           ", " + std::to_string(record.best.steps) + " steps for a shortest way of " + std::to_string(record.shortest);
}

std::string lastRunWords(const MazeRecord& record) {
    return "Last run: " + durationWords(record.last.milliseconds) + ", " + bumpsWords(record.last.bumps) + ", " +
           std::to_string(record.last.steps) + " steps";
}
