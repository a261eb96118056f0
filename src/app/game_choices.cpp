#include "app/game_choices.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "app/game.h"
#include "app/game_run.h"
#include "app/game_state.h"
#include "common/console.h"
#include "common/tuning.h"
#include "maze/lesson_script.h"
#include "maze/maze.h"
#include "maze/maze_records.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "phrases/maze_words.h"
#include "phrases/phrases.h"
#include "speech/speech_queue.h"
#include "vfs/file_text.h"
#include "vfs/name_list.h"
#include "vfs/vfs.h"

namespace {

// The lessons: the maze files of the content's lessons folder, in name order.
const NameList& lessonList() {
    GameState& state = gameState();
    if (!state.lessonList) {
        std::unique_ptr<NameList> listed = listFolder("\\lessons\\");
        state.lessonList = std::make_unique<NameList>();
        for (int i = 0; i < listed->count(); ++i) {
            const std::string name = listed->itemAt(i);
            const size_t dot = name.find('.');
            if (dot != std::string::npos && name.substr(dot) == ".maze") state.lessonList->add(name.c_str());
        }
    }
    return *state.lessonList;
}

std::vector<LessonListing> listedLessons() {
    std::vector<LessonListing> lessons;
    const NameList& list = lessonList();
    const RecordBook* book = gameState().records.get();
    for (int i = 0; i < list.count(); ++i)
        lessons.push_back({list.itemAt(i), book != nullptr && book->lessonPassed(list.itemAt(i))});
    return lessons;
}

std::vector<MazeRecord> listedRecords() {
    const RecordBook* book = gameState().records.get();
    return book ? book->records() : std::vector<MazeRecord>();
}

// The lesson's script, or a console line naming its first error and null.
std::unique_ptr<LessonScript> lessonScript(const std::string& lessonFile) {
    const std::string path = "lessons\\" + lessonFile.substr(0, lessonFile.find('.')) + ".steps";
    std::string text;
    if (!readContentText(path, text)) {
        consolePrint("Error: the lesson %s has no steps file %s.\n", lessonFile.c_str(), path.c_str());
        return nullptr;
    }
    auto script = std::make_unique<LessonScript>(readLessonScript(text));
    if (script->usable()) {
        sayLessonInLanguage(*script);
        return script;
    }
    for (const LessonProblem& problem : script->problems) {
        if (!problem.error) continue;
        consolePrint("Error: %s:%d:%d: %s; the lesson cannot be played.\n", path.c_str(), problem.line, problem.column,
                     problem.message.c_str());
        break;
    }
    if (script->steps.empty()) consolePrint("Error: %s has no steps; the lesson cannot be played.\n", path.c_str());
    return nullptr;
}

// The highlighted entry, when it holds a typed number.
jMenuItem* numberEntry(GameState& state) {
    jMenuItem* entry = state.menuSystem ? state.menuSystem->selectedItem : nullptr;
    return entry != nullptr && entry->callback == chooseNumberedMaze ? entry : nullptr;
}

void showTyped(GameState& state, jMenuItem& entry, const std::string& digits, const std::string& said) {
    entry.title = typedNumber(digits);
    state.menuSystem->idleTimer = menuIdleAdvance;  // typing is using the menu
    clearSpeechQueue();
    speak(said.c_str());
}

}  // namespace

GameMenuSources gameMenuSources() {
    GameMenuSources sources;
    sources.lessons = listedLessons;
    sources.chooseLesson = chooseLesson;
    sources.chooseRandomMaze = chooseRandomMaze;
    sources.chooseNumberedMaze = chooseNumberedMaze;
    sources.records = listedRecords;
    return sources;
}

void openRecords() {
    GameState& state = gameState();
    state.records = std::make_unique<RecordBook>(recordsFilePath());
    state.records->load();
}

void chooseLesson(jMenuItem*, MenuSystem*, int argument) {
    const char* file = lessonList().itemAt(argument);
    if (file == nullptr) return;
    std::unique_ptr<LessonScript> script = lessonScript(file);
    if (!script) {
        speak(phrase(Said::lessonNotPlayable));
        return;
    }
    MazeLoadResult failure;
    if (!startMazeFile("lessons", file, std::make_unique<GameRun>(file, *script), &failure)) {
        speak(mazeNotLoaded(failure).c_str());
        return;
    }
    GameState& state = gameState();
    state.enterMode(gmPlaying);
    speak(state.gameMaze->description.c_str());
    state.run->begin();
}

std::string randomMazeHash(RandomMazeSize size, uint64_t number) {
    const RandomMazeWords numbersOnly{[](Quarter quarter) { return std::to_string(static_cast<int>(quarter) + 1); },
                                      [](const RandomMazeFacts&) { return std::string("-"); }};
    return contentHash(generateRandomMaze(size, number, numbersOnly).text);
}

bool playRandomMaze(RandomMazeSize size, uint64_t number) {
    const RandomMaze made = generateRandomMaze(size, number, RandomMazeWords{quarterName, randomMazeDescription});
    RecordedMaze recorded;
    recorded.kind = RecordedMaze::random;
    recorded.name = randomSizeKey(size);
    recorded.number = number;
    recorded.hash = randomMazeHash(size, number);
    if (!startMazeText(made.text, randomMazeName(recorded.name, number), std::make_unique<GameRun>(recorded)))
        return false;
    GameState& state = gameState();
    state.enterMode(gmPlaying);
    speak(state.gameMaze->description.c_str());
    return true;
}

void chooseRandomMaze(jMenuItem*, MenuSystem*, int argument) {
    if (argument < 0 || argument >= randomMazeSizeCount) return;
    const uint64_t number = 1 + static_cast<uint64_t>(std::rand()) % randomMazeNumbers;
    playRandomMaze(static_cast<RandomMazeSize>(argument), number);
}

void chooseNumberedMaze(jMenuItem* item, MenuSystem*, int argument) {
    if (item == nullptr || argument < 0 || argument >= randomMazeSizeCount) return;
    const std::string digits = typedDigits(*item);
    if (digits.empty()) {
        speak(phrase(Said::typeNumberFirst));
        return;
    }
    playRandomMaze(static_cast<RandomMazeSize>(argument), std::strtoull(digits.c_str(), nullptr, 10));
}

void typeMazeDigit(GameState& state, char digit) {
    jMenuItem* entry = numberEntry(state);
    if (entry == nullptr) return;
    std::string digits = typedDigits(*entry);
    if (static_cast<int>(digits.size()) >= typedDigitsMax) {
        showTyped(state, *entry, digits, digits);
        return;
    }
    digits += digit;
    showTyped(state, *entry, digits, std::string(1, digit));
}

void deleteMazeDigit(GameState& state) {
    jMenuItem* entry = numberEntry(state);
    if (entry == nullptr) return;
    std::string digits = typedDigits(*entry);
    if (!digits.empty()) digits.pop_back();
    showTyped(state, *entry, digits, typedNumber(digits));
}
