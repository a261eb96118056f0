#pragma once
// A maze's own words as the player hears them: a shipped maze's title, region names and
// description in the language in use (the "veldo-mazes" catalogs, made from base/mazes
// by veldo-maze-words); a player's own maze as its file has them.
#include <string>

class Maze;

// The title a maze file of the mazes folder is listed by: `listedName` (the file's name
// as the menu shows it), translated when the file is shipped.
std::string mazeTitle(const std::string& fileName, const std::string& listedName);

// Puts the loaded maze's region names and description into the language in use when
// `fileName` is a shipped maze; a player's own maze is left as written.
void sayMazeInLanguage(Maze& maze, const std::string& fileName);
