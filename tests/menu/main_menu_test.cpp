// The main menu tree and the maze list built from real folders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/tuning.h"
#include "menu/main_menu.h"
#include "menu/make_maze_menu.h"
#include "phrases/editor_phrases.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "menu/menu_test_support.h"
#include "support/mounted_folder.h"
#include "vfs/name_list.h"

using namespace testsupport;

namespace {

using Texts = std::vector<std::string>;

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override { dropMazeList(); }
    void TearDown() override { dropMazeList(); }

    MenuState state_;
    MountedFolder base_;
};

struct Entry {
    std::string title;
    int argument;
    std::string fileName;  // the listed name the argument leads to
};

struct FolderCase {
    const char* name;
    std::vector<std::string> files;
    std::vector<Entry> entries;
};

const FolderCase folderCases[] = {
    {"names_and_extensions",
     {"Big_Cave.MAZE", "cave.maze.bak", "old.cave.maze", "cave", "x.Maze", "under_score_.maze"},
     {{"Big Cave", 0, "Big_Cave.MAZE"},
      {"cave", 1, "cave"},
      {"under score ", 4, "under_score_.maze"},
      {"x", 5, "x.Maze"}}},
    {"skipped_file_before_a_maze", {"0readme.txt", "a.maze"}, {{"a", 1, "a.maze"}}},
    {"nothing_but_skipped_files", {"notes.txt", "b.maze.old"}, {}},
};

TEST_F(MainMenuTest, MazeEntriesFromARealFolder) {
    for (const FolderCase& c : folderCases) {
        SCOPED_TRACE(c.name);
        MountedFolder base;
        for (const std::string& file : c.files) base.dir().write("mazes/" + file, "VELDOV.2\n");
        dropMazeList();
        jMenuItem menu("Load Maze", "");
        fillMazeList(&menu, mazeList(), chooseNothing);
        ASSERT_NE(mazeList(), nullptr);
        EXPECT_EQ(mazeList()->count(), static_cast<int>(c.files.size()));
        ASSERT_EQ(menu.childCount(), static_cast<int>(c.entries.size()));
        for (int i = 0; i < menu.childCount(); ++i) {
            const jMenuItem* item = menu.childAt(i);
            const Entry& want = c.entries[i];
            EXPECT_EQ(item->title, want.title);
            EXPECT_EQ(item->helpText, "loading maze named " + want.title);
            EXPECT_EQ(item->argument, want.argument);
            EXPECT_EQ(item->callback, chooseNothing);
            EXPECT_EQ(item->childCount(), 0);
            ASSERT_NE(mazeList()->itemAt(item->argument), nullptr);
            EXPECT_EQ(std::string(mazeList()->itemAt(item->argument)), want.fileName);
        }
    }
}

TEST_F(MainMenuTest, AnExistingListIsUsedAsItIs) {
    mazeList() = std::make_unique<NameList>();
    mazeList()->add("one.maze");
    mazeList()->add("two.txt");
    mazeList()->add("three_x.MAZE");
    base_.dir().write("mazes/other.maze", "");
    jMenuItem menu("Load Maze", "");
    fillMazeList(&menu, mazeList(), chooseNothing);
    EXPECT_EQ(mazeList()->count(), 3);
    ASSERT_EQ(menu.childCount(), 2);
    EXPECT_EQ(menu.childAt(0)->title, "one");
    EXPECT_EQ(menu.childAt(0)->argument, 0);
    EXPECT_EQ(menu.childAt(1)->title, "three x");
    EXPECT_EQ(menu.childAt(1)->argument, 2);
}

TEST_F(MainMenuTest, OverlongNamesAreCutToTheScratchArea) {
    mazeList() = std::make_unique<NameList>();
    const std::string longName = std::string(3000, 'n') + ".maze";
    mazeList()->add(longName.c_str());
    jMenuItem menu("Load Maze", "");
    fillMazeList(&menu, mazeList(), chooseNothing);
    ASSERT_EQ(menu.childCount(), 1);
    EXPECT_EQ(menu.childAt(0)->title, std::string(2047, 'n'));
    EXPECT_EQ(menu.childAt(0)->helpText.size(), 2047u);
    EXPECT_EQ(menu.childAt(0)->helpText.rfind("loading maze named nnn", 0), 0u);
}

TEST_F(MainMenuTest, TreeHasTheTitlesHelpTextsAndCommands) {
    base_.dir().write("mazes/First_Steps.maze", "VELDOV.2\n");
    MenuSystem menu(nullptr, menuArrows());
    buildTestMainMenu(menu);
    EXPECT_EQ(queuedSpeech(),
              (Texts{"Use up and down to list choices, and right to select", "Load Maze"}));

    jMenuItem* root = menu.rootMenu.get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->title, "Veldo");
    const Texts titles = {"Load Maze", "Learn to Play", "Random Maze", "Make a Maze", "Records", "Settings", "Quit Korvath"};
    ASSERT_EQ(root->childCount(), static_cast<int>(titles.size()));
    for (int k = 0; k < root->childCount(); ++k) EXPECT_EQ(root->childAt(k)->title, titles[k]);
    jMenuItem* load = root->childAt(0);
    jMenuItem* quit = root->lastChild();
    EXPECT_EQ(load->title, "Load Maze");
    EXPECT_EQ(load->helpText, "Use up and down to list mazes, and right to select");
    EXPECT_EQ(load->callback, nullptr);
    ASSERT_EQ(load->childCount(), 1);
    EXPECT_EQ(load->firstChild()->title, "First Steps");
    EXPECT_EQ(quit->title, "Quit Korvath");
    EXPECT_EQ(quit->helpText, "Are you sure you want to quit");
    EXPECT_EQ(quit->callback, nullptr);
    ASSERT_EQ(quit->childCount(), 2);
    EXPECT_EQ(quit->childAt(0)->title, "Yes");
    EXPECT_EQ(quit->childAt(0)->helpText, "");
    EXPECT_EQ(quit->childAt(0)->callback, quitByEscape);
    EXPECT_EQ(quit->childAt(0)->argument, 0);
    EXPECT_EQ(quit->childAt(1)->title, "No");
    EXPECT_EQ(quit->childAt(1)->helpText, "");
    EXPECT_EQ(quit->childAt(1)->callback, &MenuSystem::goBack);
    EXPECT_EQ(quit->childAt(1)->argument, 0);
}

TEST_F(MainMenuTest, ChoosingNoReturnsToTheRoot) {
    MenuSystem menu(nullptr, menuArrows());
    buildTestMainMenu(menu);
    pressKey(menu, keyUp);
    pressKey(menu, keyRight);
    EXPECT_EQ(queuedSpeech(), (Texts{"Are you sure you want to quit", "Yes"}));
    pressKey(menu, keyDown);
    EXPECT_EQ(queuedSpeech(), (Texts{"No"}));
    pressKey(menu, keyRight);
    EXPECT_EQ(queuedSpeech(),
              (Texts{"", "Use up and down to list choices, and right to select", "Load Maze"}));
    EXPECT_EQ(menu.currentMenu, menu.rootMenu.get());
    EXPECT_TRUE(menu.menuPath.empty());
    EXPECT_EQ(menu.selectedItem->title, "Load Maze");
    EXPECT_FALSE(isKeyDown(keyEscape));
}

TEST_F(MainMenuTest, ChoosingYesPressesEscape) {
    MenuSystem menu(nullptr, menuArrows());
    buildTestMainMenu(menu);
    pressKey(menu, keyUp);
    pressKey(menu, keyRight);
    ASSERT_EQ(menu.selectedItem->title, "Yes");
    EXPECT_FALSE(isKeyDown(keyEscape));
    frameWithKeys(menu, {keyRight});
    EXPECT_TRUE(takeKey(keyEscape));
    EXPECT_EQ(queuedSpeech(), Texts{""});
}

TEST_F(MainMenuTest, LoadMazeWithoutMazesSaysNothingAndStays) {
    MenuSystem menu(nullptr, menuArrows());
    buildTestMainMenu(menu);
    frameWithKeys(menu, {keyRight});
    EXPECT_TRUE(queuedSpeech().empty());
    EXPECT_EQ(menu.currentMenu, menu.rootMenu.get());
    EXPECT_TRUE(menu.menuPath.empty());
}

// The root's entry of that title; null when there is none.
const jMenuItem* rootEntry(const MenuSystem& menu, const std::string& title) {
    for (const auto& entry : menu.rootMenu->children)
        if (entry->title == title) return entry.get();
    return nullptr;
}

}  // namespace

// "Make a Maze": "New maze" with each size offering open floor and solid rock, then
// every maze of the list to edit, each entry's argument saying what it opens.
TEST_F(MainMenuTest, MakeAMazeListsTheSizesAndTheMazes) {
    base_.dir().write("mazes/First_Steps.maze", "VELDOV.2\n");
    base_.dir().write("mazes/Cave.maze", "VELDOV.2\n");
    MenuSystem menu(nullptr, menuArrows());
    MainMenuCommands commands = testMenuCommands();
    commands.newMaze = chooseNothing;
    commands.editMaze = quitByEscape;  // a command of its own, to tell the two apart
    buildMainMenu(&menu, mazeList(), commands);
    const jMenuItem* make = rootEntry(menu, "Make a Maze");
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->helpText, "Use up and down to list a new maze and the mazes to edit, and right to select");
    ASSERT_EQ(make->childCount(), 3);
    const jMenuItem* fresh = make->childAt(0);
    EXPECT_EQ(fresh->title, "New maze");
    Texts sizes;
    for (const auto& size : fresh->children) {
        sizes.push_back(size->title);
        ASSERT_EQ(size->childCount(), 2);
        EXPECT_EQ(size->childAt(0)->title, "Open floor");
        EXPECT_EQ(size->childAt(1)->title, "Solid rock");
        for (int fill = 0; fill < 2; ++fill) {
            const jMenuItem* entry = size->childAt(fill);
            EXPECT_EQ(entry->callback, chooseNothing);
            int side = 0;
            bool solid = false;
            ASSERT_TRUE(readNewMazeArgument(entry->argument, side, solid));
            EXPECT_EQ(mazeSizeWords(side, side), size->title);
            EXPECT_EQ(solid, fill == 1);
        }
    }
    EXPECT_EQ(sizes, (Texts{"7 by 7", "11 by 11", "15 by 15", "25 by 25", "41 by 41"}));
    EXPECT_EQ(make->childAt(1)->title, "Cave");
    EXPECT_EQ(make->childAt(2)->title, "First Steps");
    EXPECT_EQ(make->childAt(2)->callback, quitByEscape);
    EXPECT_EQ(std::string(mazeList()->itemAt(make->childAt(2)->argument)), "First_Steps.maze");
    int size = 0;
    bool solid = false;
    EXPECT_FALSE(readNewMazeArgument(newMazeArgument(8, false), size, solid)) << "a size no entry offers";
}

// A maze saved with problems carries a draft marker beside it: both lists say "draft"
// after its title; the marker itself is no maze.
TEST_F(MainMenuTest, DraftsAreSaidAsDrafts) {
    base_.dir().write("mazes/Hall.maze", "VELDOV.2\n");
    base_.dir().write("mazes/Hall.draft", "No exit.\n");
    base_.dir().write("mazes/Yard.maze", "VELDOV.2\n");
    MenuSystem menu(nullptr, menuArrows());
    buildTestMainMenu(menu);
    const jMenuItem* load = menu.rootMenu->childAt(0);
    ASSERT_EQ(load->childCount(), 2);
    EXPECT_EQ(load->childAt(0)->title, "Hall, draft");
    EXPECT_EQ(load->childAt(0)->helpText, "loading maze named Hall");
    EXPECT_EQ(load->childAt(1)->title, "Yard");
    const jMenuItem* make = rootEntry(menu, "Make a Maze");
    ASSERT_EQ(make->childCount(), 3);
    EXPECT_EQ(make->childAt(1)->title, "Hall, draft");
    EXPECT_EQ(make->childAt(1)->helpText, "");
}
