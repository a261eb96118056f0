#include "menu/game_menus.h"

#include <algorithm>

#include "menu/menu_item.h"
#include "phrases/maze_words.h"
#include "phrases/phrases.h"

namespace {

// Choosing a record says its help text (the last run) and nothing more.
void sayOnly(jMenuItem*, MenuSystem*, int) {}

void clearEntries(jMenuItem& menu) {
    while (!menu.children.empty()) menu.children.pop_back();
}

void fillLessons(jMenuItem& menu, const GameMenuSources& sources) {
    clearEntries(menu);
    const std::vector<LessonListing> lessons = sources.lessons ? sources.lessons() : std::vector<LessonListing>();
    const std::string* next = nullptr;
    std::string nextTitle;
    for (int k = 0; k < static_cast<int>(lessons.size()); ++k) {
        const std::string& file = lessons[k].fileName;
        const std::string title = mazeTitle(file, mazeTitle(file), "lessons");
        if (!lessons[k].passed && next == nullptr) {
            nextTitle = title;
            next = &nextTitle;
        }
        menu.addChild(lessonTitle(title, lessons[k].passed).c_str(), sources.chooseLesson, k, "");
    }
    menu.helpText = lessonsHelp(next);
}

void fillRecords(jMenuItem& menu, const GameMenuSources& sources) {
    clearEntries(menu);
    const std::vector<MazeRecord> records = sources.records ? sources.records() : std::vector<MazeRecord>();
    for (const MazeRecord& record : records) {
        const std::string name = record.maze.kind == RecordedMaze::random
                                     ? randomMazeName(record.maze.name, record.maze.number)
                                     : mazeTitle(record.maze.name, mazeTitle(record.maze.name));
        menu.addChild(recordTitle(name, record).c_str(), sayOnly, 0, lastRunWords(record).c_str());
    }
    if (records.empty()) menu.addChild(phrase(Said::noRecordsYet), nullptr, 0, "");
}

}  // namespace

std::unique_ptr<jMenuItem> buildLearnToPlayMenu(const GameMenuSources& sources) {
    auto menu = std::make_unique<jMenuItem>(phrase(Said::learnToPlay), "");
    menu->refresh = [sources](jMenuItem& item) { fillLessons(item, sources); };
    fillLessons(*menu, sources);
    return menu;
}

std::unique_ptr<jMenuItem> buildRandomMazeMenu(const GameMenuSources& sources) {
    auto menu = std::make_unique<jMenuItem>(phrase(Said::randomMaze), phrase(Said::randomMazeHelp));
    for (int size = 0; size < randomMazeSizeCount; ++size)
        menu->addChild(sizeWord(static_cast<RandomMazeSize>(size)), sources.chooseRandomMaze, size, "");
    jMenuItem* byNumber =
        menu->appendChild(std::make_unique<jMenuItem>(phrase(Said::byNumber), phrase(Said::byNumberHelp)));
    for (int size = 0; size < randomMazeSizeCount; ++size) {
        jMenuItem* entry = byNumber->appendChild(
            std::make_unique<jMenuItem>(sizeWord(static_cast<RandomMazeSize>(size)), phrase(Said::numberEntryHelp)));
        entry->addChild(phrase(Said::noNumberYet), sources.chooseNumberedMaze, size, "");
    }
    return menu;
}

std::unique_ptr<jMenuItem> buildRecordsMenu(const GameMenuSources& sources) {
    auto menu = std::make_unique<jMenuItem>(phrase(Said::records), phrase(Said::recordsHelp));
    menu->refresh = [sources](jMenuItem& item) { fillRecords(item, sources); };
    fillRecords(*menu, sources);
    return menu;
}

std::string typedDigits(const jMenuItem& entry) {
    const std::string& title = entry.title;
    const bool digits = !title.empty() && std::all_of(title.begin(), title.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? title : std::string();
}
