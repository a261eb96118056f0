#include "phrases/phrases.h"

#include <cmath>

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
    std::string text = place.region ? *place.region : "No region";
    text += ", column " + std::to_string(place.column + 1) + ", row " + std::to_string(place.row + 1);
    if (facingAngle) text += std::string(", facing ") + compassWord(*facingAngle);
    text += ".";

    static const char* const ways[] = {"north", "east", "south", "west"};
    std::vector<const char*> open;
    for (int way = 0; way < 4; ++way)
        if (place.open[way]) open.push_back(ways[way]);
    if (open.empty()) return text + " No way open.";
    text += " Open to the ";
    for (size_t i = 0; i < open.size(); ++i) {
        if (i > 0) text += i + 1 == open.size() ? " and " : ", ";
        text += open[i];
    }
    return text + ".";
}
