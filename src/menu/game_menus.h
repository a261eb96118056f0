#pragma once
// The menus of the game around the mazes: "Learn to Play" (the lessons, the next one
// named), "Random Maze" (a new maze of a size, or one by its number) and "Records"
// (the mazes played, each with its best run). The lessons and the records change while
// the program runs: their menus are made anew each time they are entered.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "maze/maze_records.h"
#include "menu/menu_item.h"

class MenuSystem;

struct LessonListing {
    std::string fileName;  // the lesson's maze file
    bool passed = false;
};

// Where those menus come from, in the program around them. A null command or source
// leaves its menu without entries.
struct GameMenuSources {
    // The lessons in order; a lesson entry's argument is its place in this list.
    std::function<std::vector<LessonListing>()> lessons;
    jMenuCallback* chooseLesson = nullptr;
    // A new maze of a size; the argument is the size (RandomMazeSize).
    jMenuCallback* chooseRandomMaze = nullptr;
    // The entry that holds a typed number (its title: the digits, or "No number yet"):
    // plays the maze of that number; the argument is the size.
    jMenuCallback* chooseNumberedMaze = nullptr;
    // The records, most recently played first.
    std::function<std::vector<MazeRecord>()> records;
};

std::unique_ptr<jMenuItem> buildLearnToPlayMenu(const GameMenuSources& sources);
std::unique_ptr<jMenuItem> buildRandomMazeMenu(const GameMenuSources& sources);
std::unique_ptr<jMenuItem> buildRecordsMenu(const GameMenuSources& sources);

// The digits an entry holding a typed number holds ("" for none).
std::string typedDigits(const jMenuItem& entry);
// Most digits a maze's number is typed with.
constexpr int typedDigitsMax = 9;
