#pragma once
// The names of the player's own maze files, made from the titles the menu shows: the
// menu lists a file NAME.maze as NAME with each '_' read as a space.
#include <cstddef>
#include <string>

// "My first maze" gives "My_first_maze.maze": ASCII letters and digits kept, spaces and
// underscores written as '_', every other character left out, at most
// mazeFileStemLimit characters before ".maze". A title with none of those gives
// "maze.maze". The name never leads out of its folder.
std::string mazeFileNameFor(const std::string& title);
constexpr size_t mazeFileStemLimit = 100;

// The title the menu shows for a listed file name: up to its first '.', each '_' a space.
std::string mazeTitleOf(const std::string& fileName);

// The file beside a maze that marks it as a draft (saved with problems): NAME.draft for
// NAME.maze. The menu lists no such file.
std::string draftMarkerFor(const std::string& fileName);
