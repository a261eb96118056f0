#pragma once
// Random mazes in the game's file format. A seed carves the grid (one way between any
// two cells of the odd lattice, then a few extra doorways); the start, the exit at the
// far end of the longest way from it, named coloured regions, a bell at the exit, other
// sounds and a description dress it. Two dressings:
// - generateMaze, the authoring tool's (veldo-generate; the shipped mazes 5 and 6):
//   any width and height, regions in compass bands, sounds along the way to the exit;
// - generateRandomMaze, the game's: square mazes of four sizes known by a number,
//   regions by quarter, two to six sounds on dead ends, words given by the game.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int generatedMinSide = 5;
// Large enough for the view's frame-rate benchmark; the loader reads a region row's
// numbers whatever the row's length.
constexpr int generatedMaxSide = 1001;

// The maze file's text, or "" when a side is outside generatedMinSide..generatedMaxSide.
// The same width, height and seed always give the same text.
std::string generateMaze(int width, int height, uint64_t seed);

enum class RandomMazeSize { small, medium, large, huge };
constexpr int randomMazeSizeCount = 4;
// Cells a side: 11, 21, 41, 101.
int randomMazeSide(RandomMazeSize size);

// The quarters of a maze, its regions 1 to 4 in this order. A cell on a middle line
// belongs to the quarter east or south of it.
enum class Quarter { northWest, northEast, southWest, southEast };
// The loops placed besides the bell.
enum class Ambience { water, birds, wind, clock, hum };

// What a random maze is, for the words said of it.
struct RandomMazeFacts {
    RandomMazeSize size = RandomMazeSize::small;
    uint64_t number = 0;
    int side = 0;
    Quarter start = Quarter::northWest;
    Quarter exit = Quarter::northWest;
    struct Sound {
        Ambience kind;
        Quarter quarter;
    };
    std::vector<Sound> sounds;  // on dead ends, in the file's order (after the bell)
};

// The words a random maze's file holds, made by the game: the regions' names and the
// description, which the game speaks at the start.
struct RandomMazeWords {
    std::function<std::string(Quarter)> quarterName;
    std::function<std::string(const RandomMazeFacts&)> description;
};

struct RandomMaze {
    std::string text;  // the maze file
    RandomMazeFacts facts;
};

// One start, one exit, the bell at the exit and, by size, 2, 3, 4 or 6 other sounds on
// dead ends, spread apart. The same size and number always give the same maze.
RandomMaze generateRandomMaze(RandomMazeSize size, uint64_t number, const RandomMazeWords& words);
