#include "menu/main_menu.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "common/console.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "menu/settings_menu.h"
#include "vfs/text.h"
#include "vfs/vfs.h"

namespace {

// Each half of the scratch area holds one text of at most this many characters.
constexpr int scratchHalf = 2048;
constexpr int scratchTextLimit = scratchHalf - 1;

}  // namespace

void buildMainMenu(MenuSystem* menuSystem, std::unique_ptr<NameList>& mazeList,
                   const MainMenuCommands& commands) {
    auto root = std::make_unique<jMenuItem>(
        "Veldo", "Use up and down to list choices, and right to select");

    jMenuItem* loadMaze = root->appendChild(std::make_unique<jMenuItem>(
        "Load Maze", "Use up and down to list mazes, and right to select"));
    fillMazeList(loadMaze, mazeList, commands.chooseMaze);

    root->appendChild(buildSettingsMenu());

    jMenuItem* quit = root->appendChild(
        std::make_unique<jMenuItem>("Quit Korvath", "Are you sure you want to quit"));
    quit->addChild("Yes", commands.quit, 0, "");
    quit->addChild("No", &MenuSystem::goBack, 0, "");

    menuSystem->setRoot(std::move(root));
}

void fillMazeList(jMenuItem* menu, std::unique_ptr<NameList>& mazeList, jMenuCallback* chooseMaze) {
    if (!mazeList) mazeList = listFolder("\\mazes\\");
    char scratch[2 * scratchHalf];
    char* name = scratch;
    char* help = scratch + scratchHalf;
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

        joinText("loading maze named ", name, help, scratchTextLimit);
        help[scratchTextLimit] = '\0';
        menu->addChild(name, chooseMaze, i, help);
    }
    if (menu->childCount() == 0) consolePrint("No maze files found in the mazes folder.\n");
}
