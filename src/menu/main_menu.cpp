#include "menu/main_menu.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "common/console.h"
#include "maze/maze_file_name.h"
#include "menu/make_maze_menu.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "menu/settings_menu.h"
#include "phrases/editor_phrases.h"
#include "phrases/maze_words.h"
#include "phrases/phrases.h"
#include "vfs/text.h"
#include "vfs/vfs.h"

namespace {

// A listed name, and the help text made from it, hold at most this many characters.
constexpr int scratchTextLimit = 2047;

}  // namespace

std::unique_ptr<jMenuItem> mainMenuTree(std::unique_ptr<NameList>& mazeList, const MainMenuCommands& commands) {
    auto root = std::make_unique<jMenuItem>(phrase(Said::mainMenu), phrase(Said::mainMenuHelp));

    jMenuItem* loadMaze =
        root->appendChild(std::make_unique<jMenuItem>(phrase(Said::loadMaze), phrase(Said::loadMazeHelp)));
    fillMazeList(loadMaze, mazeList, commands.chooseMaze);

    root->appendChild(buildLearnToPlayMenu(commands.game));
    root->appendChild(buildRandomMazeMenu(commands.game));
    root->appendChild(buildMakeMazeMenu(mazeList, commands.newMaze, commands.editMaze));
    root->appendChild(buildRecordsMenu(commands.game));
    root->appendChild(buildSettingsMenu());

    jMenuItem* quit =
        root->appendChild(std::make_unique<jMenuItem>(phrase(Said::quitGame), phrase(Said::quitGameHelp)));
    quit->addChild(phrase(Said::yes), commands.quit, 0, "");
    quit->addChild(phrase(Said::no), &MenuSystem::goBack, 0, "");

    return root;
}

void buildMainMenu(MenuSystem* menuSystem, std::unique_ptr<NameList>& mazeList,
                   const MainMenuCommands& commands) {
    menuSystem->setRoot(mainMenuTree(mazeList, commands));
}

void remakeMainMenu(MenuSystem* menuSystem, std::unique_ptr<NameList>& mazeList, const MainMenuCommands& commands) {
    menuSystem->replaceRoot(mainMenuTree(mazeList, commands));
}

void fillMazeList(jMenuItem* menu, std::unique_ptr<NameList>& mazeList, jMenuCallback* chooseMaze,
                  std::string (*entryHelp)(const std::string& mazeName)) {
    if (!mazeList) mazeList = listFolder("\\mazes\\");
    char name[scratchTextLimit + 1];
    for (int i = 0; i < mazeList->count(); ++i) {
        copyText(mazeList->itemAt(i), name, scratchTextLimit);
        name[scratchTextLimit] = '\0';
        for (char* c = name; *c; ++c)
            if (*c == '_') *c = ' ';

        char* dot = name;
        while (*dot && *dot != '.') ++dot;
        if (*dot) {
            if (compareText(dot, ".maze", false, 0) != 0) continue;
            *dot = '\0';
        }

        const std::string listed = mazeTitle(mazeList->itemAt(i), name);
        const std::string help = entryHelp(listed).substr(0, scratchTextLimit);
        const std::string draft = "mazes\\" + draftMarkerFor(mazeList->itemAt(i));
        const std::string title = fileExists(draft.c_str()) ? draftTitle(listed) : listed;
        menu->addChild(title.c_str(), chooseMaze, i, help.c_str());
    }
    if (menu->childCount() == 0) consolePrint("No maze files found in the mazes folder.\n");
}
