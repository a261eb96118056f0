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

std::string keysHelp(bool inMaze, const std::vector<std::string>& keyWords) {
    std::string text = inMaze ? "Maze keys: " : "Menu keys: ";
    for (size_t i = 0; i < keyWords.size(); ++i) text += (i > 0 ? ", " : "") + keyWords[i];
    return text + ".";
}

const char* compassWord(double compassAngle) {
    static const char* const words[] = {"north", "north-east", "east", "south-east",
                                        "south", "south-west", "west", "north-west"};
    const int sector = static_cast<int>(std::lround(compassAngle / (M_PI / 4)));
    return words[(sector % 8 + 8) % 8];
}

std::string whereYouAre(const PlaceFacts& place, const double* facingAngle) {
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

    text += " " + (place.region ? *place.region : std::string("No region"));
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
