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
    {Said::makeMaze, N_("Make a Maze")},
    {Said::makeMazeHelp, N_("Use up and down to list a new maze and the mazes to edit, and right to select")},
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
    {Said::learnToPlay, N_("Learn to Play")},
    {Said::randomMaze, N_("Random Maze")},
    {Said::randomMazeHelp, N_("Use up and down to choose a size, and right to make a new maze")},
    {Said::small, N_("small")},
    {Said::medium, N_("medium")},
    {Said::large, N_("large")},
    {Said::huge, N_("huge")},
    {Said::byNumber, N_("By number")},
    {Said::byNumberHelp, N_("Use up and down to choose the size of the maze, and right to type its number")},
    {Said::numberEntryHelp,
     N_("Type the maze's number with the digit keys, Backspace deletes a digit, then right plays it")},
    {Said::noNumberYet, N_("No number yet")},
    {Said::typeNumberFirst, N_("Type the maze's number first")},
    {Said::records, N_("Records")},
    {Said::recordsHelp, N_("Use up and down to list the mazes you have played, and right to hear the last run")},
    {Said::noRecordsYet, N_("No mazes played to the exit yet")},
    {Said::newBestTime, N_("A new best time")},
    {Said::lessonStepDone, N_("Well done.")},
    {Said::lessonPassed, N_("Lesson passed.")},
    {Said::lessonTryAgain, N_("That was the wall. Step back, and try again.")},
    {Said::lessonNotPlayable, N_("This lesson cannot be played: its steps are missing or broken")},
    {Said::newMaze, N_("New maze")},
    {Said::newMazeHelp, N_("Use up and down to list the sizes, and right to select")},
    {Said::mazeSizeHelp, N_("Use up and down to choose open floor or solid rock, and right to select")},
    {Said::openFloor, N_("Open floor")},
    {Said::solidRock, N_("Solid rock")},
    {Said::wall, N_("Wall")},
    {Said::open, N_("Open")},
    {Said::start, N_("Start")},
    {Said::exit, N_("Exit")},
    {Said::exitRemoved, N_("Exit removed")},
    {Said::edge, N_("Edge")},
    {Said::noRegion, N_("No region")},
    {Said::regionNamePrompt, N_("Region name")},
    {Said::soundFiles, N_("Sound files")},
    {Said::noSoundFiles, N_("No sound files found")},
    {Said::soundNamePrompt, N_("Sound name")},
    {Said::noSoundHere, N_("No sound here")},
    {Said::descriptionPrompt, N_("Description")},
    {Said::descriptionSet, N_("Description set")},
    {Said::nothingToUndo, N_("Nothing to undo")},
    {Said::nothingToRedo, N_("Nothing to redo")},
    {Said::testWalkNeedsFloor, N_("A test walk starts on open floor")},
    {Said::titlePrompt, N_("Maze title")},
    {Said::titleNeeded, N_("A maze needs a title")},
    {Said::noProblems, N_("No problems")},
    {Said::saveChanges, N_("Save changes?")},
    {Said::save, N_("Save")},
    {Said::discard, N_("Discard")},
    {Said::keepEditing, N_("Keep editing")},
    {Said::cancelled, N_("Cancelled")},
    {Said::blank, N_("Blank")},
    {Said::space, N_("space")},
    {Said::noCellsToEdit, N_("This maze has no cells to edit")},
    {Said::output, N_("Output")},
    {Said::headphones, N_("Headphones")},
    {Said::headphonesExplained, N_("Binaural sound for headphones: every sound around you, ahead, behind and to either side")},
    {Said::speakers, N_("Speakers")},
    {Said::speakersExplained,
     N_("Plain stereo for two speakers: left and right by the speakers, ahead and behind by the front focus")},
    {Said::mono, N_("Mono")},
    {Said::monoExplained,
     N_("One signal, the same in both ears, for one ear or one speaker: turn toward a sound to hear it louder "
     "and brighter. The cane's left probe sounds a fifth lower than its right")},
    {Said::frontFocus, N_("Front focus")},
    {Said::focusAuto, N_("Automatic")},
    {Said::focusAutoExplained,
     N_("On with speakers and mono; off with headphones, whose binaural sound tells ahead from behind")},
    {Said::focusOnExplained,
     N_("A sound ahead of you is louder and brighter than one to your side, and one behind you quieter and "
     "duller: turn toward a sound to hear it best")},
    {Said::focusOffExplained, N_("A sound is as loud behind you as ahead")},
    {Said::footsteps, N_("Footsteps")},
    {Said::footstepsExplained, N_("Your footsteps are heard while you walk")},
    {Said::caneSweep, N_("Cane sweep")},
    {Said::caneSweepExplained, N_("The cane taps the floor and smacks the walls ahead to your right and left")},
    {Said::wallAheadCue, N_("Wall-ahead cue")},
    {Said::wallAheadCueExplained, N_("The cane smacks a wall straight ahead before you reach it")},
    {Said::mazeSounds, N_("Maze sounds")},
    {Said::mazeSoundsExplained, N_("The maze's own sounds play, such as the exit's bell")},
    {Said::rewards, N_("Rewards")},
    {Said::rewardsExplained, N_("A sound plays when you find the exit")},
    {Said::cueOffExplained, N_("Silent; every other sound plays on")},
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

std::string keysSentence(const char* sentence, const std::vector<std::string>& keyWords) {
    std::string list;
    for (size_t i = 0; i < keyWords.size(); ++i) list += (i > 0 ? trc("list", ", ") : "") + keyWords[i];
    return formatted(sentence, list.c_str());
}

std::string keysHelp(bool inMaze, const std::vector<std::string>& keyWords) {
    return keysSentence(inMaze ? tr("Maze keys: %s.") : tr("Menu keys: %s."), keyWords);
}

const char* compassWord(double compassAngle) {
    static const char* const words[] = {NC_("facing", "north"),      NC_("facing", "north-east"),
                                        NC_("facing", "east"),       NC_("facing", "south-east"),
                                        NC_("facing", "south"),      NC_("facing", "south-west"),
                                        NC_("facing", "west"),       NC_("facing", "north-west")};
    const int sector = static_cast<int>(std::lround(compassAngle / (M_PI / 4)));
    return trc("facing", words[(sector % 8 + 8) % 8]);
}

std::string openWays(const PlaceFacts& place) {
    static const char* const ways[] = {NC_("open to the", "north"), NC_("open to the", "east"),
                                       NC_("open to the", "south"), NC_("open to the", "west")};
    std::vector<std::string> open;
    for (int way = 0; way < 4; ++way)
        if (place.open[way]) open.push_back(trc("open to the", ways[way]));
    return open.empty() ? tr("No way open.") : formatted(tr("Open to the %s."), joined(open).c_str());
}

std::string whereYouAre(const PlaceFacts& place, const double* facingAngle) {
    const std::string text = openWays(place);
    const std::string region = place.region ? *place.region : phrase(Said::noRegion);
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

std::string lessonsHelp(const std::string* nextLesson) {
    if (nextLesson)
        return formatted(tr("Use up and down to list lessons, and right to start one. Next: %s."),
                         nextLesson->c_str());
    return tr("Use up and down to list lessons, and right to start one. Every lesson is passed.");
}

std::string lessonTitle(const std::string& lessonName, bool passed) {
    return passed ? formatted(tr("%s, passed"), lessonName.c_str()) : lessonName;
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
    static const char* const names[] = {N_("North-west quarter"), N_("North-east quarter"), N_("South-west quarter"),
                                        N_("South-east quarter")};
    return tr(names[static_cast<int>(quarter)]);
}

namespace {

// A quarter as the sentences of a random maze's description name it, after "in".
const char* inQuarter(Quarter quarter) {
    static const char* const names[] = {NC_("in the quarter", "the north-west quarter"),
                                        NC_("in the quarter", "the north-east quarter"),
                                        NC_("in the quarter", "the south-west quarter"),
                                        NC_("in the quarter", "the south-east quarter")};
    return trc("in the quarter", names[static_cast<int>(quarter)]);
}

const char* ambienceWord(Ambience kind) {
    static const char* const words[] = {N_("the water"), N_("the birds"), N_("the wind"), N_("the clock"),
                                        N_("the hum")};
    return tr(words[static_cast<int>(kind)]);
}

}  // namespace

std::string randomMazeDescription(const RandomMazeFacts& facts) {
    std::string text = formatted(tr("Random maze number %llu, %s, %d by %d cells."),
                                 static_cast<unsigned long long>(facts.number), sizeWord(facts.size), facts.side,
                                 facts.side);
    text += " " + formatted(tr("You start in %s."), inQuarter(facts.start));
    text += " " + formatted(tr("A bell rings at the exit, in %s."), inQuarter(facts.exit));
    std::vector<std::string> sounds;
    for (const RandomMazeFacts::Sound& sound : facts.sounds)
        sounds.push_back(formatted(tr("%s in %s"), ambienceWord(sound.kind), inQuarter(sound.quarter)));
    if (!sounds.empty()) text += " " + formatted(tr("At dead ends you hear %s."), joined(sounds).c_str());
    return text + " " + tr("Press space to hear where you are.") + "\n";
}

std::string randomMazeName(const std::string& sizeKey, uint64_t number) {
    for (int size = 0; size < randomMazeSizeCount; ++size)
        if (sizeKey == randomSizeKey(static_cast<RandomMazeSize>(size)))
            return formatted(tr("Random %s maze %llu"), sizeWord(static_cast<RandomMazeSize>(size)),
                             static_cast<unsigned long long>(number));
    return formatted(tr("Random %s maze %llu"), sizeKey.c_str(), static_cast<unsigned long long>(number));
}

std::string typedNumber(const std::string& digits) { return digits.empty() ? phrase(Said::noNumberYet) : digits; }

std::string durationWords(long long milliseconds) {
    if (milliseconds < 60000) {
        const long long tenths = (milliseconds + 50) / 100;
        // TRANSLATORS: a time under a minute, in seconds and tenths: "12.3 seconds".
        return formatted(tr("%lld.%lld seconds"), tenths / 10, tenths % 10);
    }
    const long long seconds = (milliseconds + 500) / 1000;
    const long long minutes = seconds / 60, rest = seconds % 60;
    const std::string text = formatted(trn("%lld minute", "%lld minutes", minutes), minutes);
    if (rest == 0) return text;
    // TRANSLATORS: minutes, then seconds: "2 minutes 5 seconds".
    return formatted(trc("duration", "%s %s"), text.c_str(),
                     formatted(trn("%lld second", "%lld seconds", rest), rest).c_str());
}

std::string bumpsWords(int bumps) {
    if (bumps == 0) return tr("no bumps");
    return formatted(trn("%d bump", "%d bumps", bumps), bumps);
}

std::string exitFigures(const RunFigures& run) {
    return formatted(tr("Time %s, %s."), durationWords(run.milliseconds).c_str(), bumpsWords(run.bumps).c_str());
}

std::string recordTitle(const std::string& mazeName, const MazeRecord& record) {
    return formatted(tr("%s: best time %s, %s, %d steps for a shortest way of %d"), mazeName.c_str(),
                     durationWords(record.best.milliseconds).c_str(), bumpsWords(record.best.bumps).c_str(),
                     record.best.steps, record.shortest);
}

std::string lastRunWords(const MazeRecord& record) {
    return formatted(tr("Last run: %s, %s, %d steps"), durationWords(record.last.milliseconds).c_str(),
                     bumpsWords(record.last.bumps).c_str(), record.last.steps);
}
