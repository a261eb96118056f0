#include "menu/make_maze_menu.h"

#include <iterator>
#include <string>

#include "menu/main_menu.h"
#include "phrases/editor_phrases.h"
#include "phrases/phrases.h"
#include "vfs/name_list.h"

namespace {

// The editor speaks what it opens; the entry itself says nothing first.
std::string nothingToSay(const std::string&) { return std::string(); }

}  // namespace

int newMazeArgument(int size, bool solid) { return 2 * size + (solid ? 1 : 0); }

bool readNewMazeArgument(int argument, int& size, bool& solid) {
    for (int offered : newMazeSizes) {
        for (bool fill : {false, true}) {
            if (newMazeArgument(offered, fill) != argument) continue;
            size = offered;
            solid = fill;
            return true;
        }
    }
    return false;
}

std::unique_ptr<jMenuItem> buildMakeMazeMenu(std::unique_ptr<NameList>& mazeList, jMenuCallback* newMaze,
                                             jMenuCallback* editMaze) {
    auto menu = std::make_unique<jMenuItem>(phrase(Said::makeMaze), phrase(Said::makeMazeHelp));
    jMenuItem* fresh = menu->appendChild(std::make_unique<jMenuItem>(phrase(Said::newMaze), phrase(Said::newMazeHelp)));
    for (int size : newMazeSizes) {
        jMenuItem* sized = fresh->appendChild(
            std::make_unique<jMenuItem>(mazeSizeWords(size, size).c_str(), phrase(Said::mazeSizeHelp)));
        sized->addChild(phrase(Said::openFloor), newMaze, newMazeArgument(size, false), "");
        sized->addChild(phrase(Said::solidRock), newMaze, newMazeArgument(size, true), "");
    }
    fillMazeList(menu.get(), mazeList, editMaze, nothingToSay);
    return menu;
}
