#include "phrases/phrases.h"

#include <cmath>

#include "common/language.h"
#include "maze/maze_reader.h"

namespace {

struct FixedPhrase {
    Said said;
    const char* text;
};

// In the order of Said.
constexpr FixedPhrase fixedPhrases[] = {
    {Said::mainMenu, N_("Veldo")},
    {Said::mainMenuHelp, N_("Use up and down to list choices, and right to select")},
    {Said::loadMaze, N_("Load Maze")},
    {Said::loadMazeHelp, N_("Use up and down to list mazes, and right to select")},
    {Said::settings, N_("Settings")},
    {Said::settingsHelp, N_("Use up and down to list settings, and right to change one")},
    {Said::quitGame, N_("Quit Korvath")},
    {Said::quitGameHelp, N_("Are you sure you want to quit")},
    {Said::yes, N_("Yes")},
    {Said::no, N_("No")},
    {Said::endOfList, N_("End of List")},
    {Said::speechVolume, N_("Speech volume")},
    {Said::mazeSoundsVolume, N_("Maze sounds volume")},
    {Said::walkerSoundsVolume, N_("Walker sounds volume")},
    {Said::rewardsVolume, N_("Rewards volume")},
    {Said::speechRate, N_("Speech rate")},
    {Said::listener, N_("Listener")},
    {Said::soundPaths, N_("Sound paths")},
    {Said::headphoneSound, N_("Headphone sound (HRTF)")},
    {Said::voice, N_("Voice")},
    {Said::turnsWithWalker, N_("Turns with the walker")},
    {Said::facesNorth, N_("Faces north")},
    {Said::on, N_("On")},
    {Said::off, N_("Off")},
    {Said::espeakVoices, N_("espeak-ng")},
    {Said::speechDispatcher, N_("Speech Dispatcher")},
    {Said::noVoice, N_("No voice")},
    {Said::saved, N_("Saved")},
    {Said::notSaved, N_("Not saved")},
    {Said::foundExit, N_("You found the exit")},
    {Said::backAtStart, N_("Back at the start")},
    {Said::paused, N_("Paused")},
    {Said::playingAgain, N_("Playing again")},
    {Said::noMessagesYet, N_("No messages yet")},
    {Said::oldestMessage, N_("Oldest message")},
    {Said::language, N_("Language")},
    {Said::systemLanguage, N_("The system's language")},
};

constexpr bool inOrder() {
    for (size_t i = 0; i < sizeof fixedPhrases / sizeof fixedPhrases[0]; ++i)
        if (static_cast<size_t>(fixedPhrases[i].said) != i) return false;
    return true;
}
static_assert(inOrder());  // fixedPhrases follows the order of Said

}  // namespace

const char* phrase(Said said) { return tr(fixedPhrases[static_cast<size_t>(said)].text); }

std::string loadingMaze(const std::string& mazeName) { return formatted(tr("loading maze named %s"), mazeName.c_str()); }

std::string settingNow(Said setting, const std::string& valueWords) {
    return formatted(tr("%s, now %s. Use up and down to list the choices, and right to select"), phrase(setting),
                     valueWords.c_str());
}

std::string percentWords(int percent) { return formatted(trn("%d percent", "%d percent", percent), percent); }

std::string wordsPerMinute(int rate) {
    return formatted(trn("%d word per minute", "%d words per minute", rate), rate);
}

std::string mazeSoundsAt(int percent) { return formatted(tr("Maze sounds %s"), percentWords(percent).c_str()); }

namespace {

// "a, b and c", as the language joins a list.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += i + 1 == words.size() ? trc("list", " and ") : trc("list", ", ");
        text += words[i];
    }
    return text;
}

}  // namespace

std::string keysHelp(bool inMaze, const std::vector<std::string>& keyWords) {
    std::string list;
    for (size_t i = 0; i < keyWords.size(); ++i) list += (i > 0 ? trc("list", ", ") : "") + keyWords[i];
    return formatted(inMaze ? tr("Maze keys: %s.") : tr("Menu keys: %s."), list.c_str());
}

const char* compassWord(double compassAngle) {
    static const char* const words[] = {NC_("facing", "north"),      NC_("facing", "north-east"),
                                        NC_("facing", "east"),       NC_("facing", "south-east"),
                                        NC_("facing", "south"),      NC_("facing", "south-west"),
                                        NC_("facing", "west"),       NC_("facing", "north-west")};
    const int sector = static_cast<int>(std::lround(compassAngle / (M_PI / 4)));
    return trc("facing", words[(sector % 8 + 8) % 8]);
}

std::string whereYouAre(const PlaceFacts& place, const double* facingAngle) {
    static const char* const ways[] = {NC_("open to the", "north"), NC_("open to the", "east"),
                                       NC_("open to the", "south"), NC_("open to the", "west")};
    std::vector<std::string> open;
    for (int way = 0; way < 4; ++way)
        if (place.open[way]) open.push_back(trc("open to the", ways[way]));
    std::string text = open.empty() ? tr("No way open.") : formatted(tr("Open to the %s."), joined(open).c_str());

    const std::string region = place.region ? *place.region : tr("No region");
    if (facingAngle)
        return text + " " +
               formatted(tr("%s, column %d, row %d, facing %s."), region.c_str(), place.column + 1, place.row + 1,
                         compassWord(*facingAngle));
    return text + " " + formatted(tr("%s, column %d, row %d."), region.c_str(), place.column + 1, place.row + 1);
}

std::string mazeNotLoaded(const MazeLoadResult& result) {
    const char* file = result.file.c_str();
    switch (result.status) {
        case MazeLoadStatus::loaded:
            return "";
        case MazeLoadStatus::fileNotFound:
            return formatted(tr("File: %s not found.  "), file);
        case MazeLoadStatus::fileTooLarge:
            return formatted(tr("Error: %s is %lld bytes, more than any maze can need (%lld); not loaded."), file,
                             result.bytes, maxMazeFileBytes);
        case MazeLoadStatus::wrongVersion:
            return formatted(tr("This is Version %d of Veldo, please ensure that the maze file you are trying to "
                                "load is also version%d.  "),
                             mazeFormatVersion, mazeFormatVersion);
        case MazeLoadStatus::unexpectedNewline:
            return formatted(tr("Found unexpected newline character (you should ensure that lines 2 through %lld "
                                "of file: %shave exactly %d characters.  "),
                             result.height + 1LL, file, result.width);
        case MazeLoadStatus::rowTooLong:
            return formatted(tr("Found unexpected character.  There must be more than %d characters in of the lines "
                                "between 2 and %lld.  "),
                             result.width, result.height + 1LL);
        case MazeLoadStatus::unexpectedCharacter:
            return formatted(tr("Found unexpected character: %c.  "), result.character);
        case MazeLoadStatus::tooLarge:
            return formatted(tr("Error: %s declares a maze of %d by %d cells, more than %lld."), file, result.width,
                             result.height, maxMazeCells);
    }
    return "";
}
