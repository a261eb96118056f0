#pragma once
// The game around the mazes, as the menu starts it: the lessons, the random mazes (a
// new one of a size, or one by the number typed with the digit keys) and the records.
#include <cstdint>
#include <string>

#include "maze/maze_generate.h"
#include "menu/game_menus.h"

struct GameState;
class MenuSystem;
class jMenuItem;

// The sources and commands of the "Learn to Play", "Random Maze" and "Records" menus.
GameMenuSources gameMenuSources();

// Opens the player's records file (recordsFilePath) as the game's record book.
void openRecords();

// Menu commands. A lesson entry: argument, the lesson's index in the lessons listing.
void chooseLesson(jMenuItem* item, MenuSystem* menuSystem, int argument);
// A size's entry: a new maze of that size (argument: RandomMazeSize), its number drawn
// at random.
void chooseRandomMaze(jMenuItem* item, MenuSystem* menuSystem, int argument);
// The entry holding a typed number: the maze of that number and of the size `argument`.
void chooseNumberedMaze(jMenuItem* item, MenuSystem* menuSystem, int argument);

// Generates the random maze of that size and number and starts it: the mode becomes
// playing and its description, its number first, is spoken.
bool playRandomMaze(RandomMazeSize size, uint64_t number);
// The content hash a random maze's record keeps: of its file made without words (the
// regions' names and the description are the language's), so that a record holds
// whatever language the maze was played in.
std::string randomMazeHash(RandomMazeSize size, uint64_t number);

// The digit keys and Backspace, when the highlighted menu entry holds a typed number:
// a digit is added (up to typedDigitsMax) and said, or the last one taken away and the
// number left said. Elsewhere they do nothing.
void typeMazeDigit(GameState& state, char digit);
void deleteMazeDigit(GameState& state);

// Random mazes are drawn with numbers from 1 to this.
constexpr uint64_t randomMazeNumbers = 99999;
