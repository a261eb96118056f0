#pragma once
// A maze's own words as the player hears them: a shipped maze's or lesson's title, region
// names and description, and a lesson's steps, in the language in use (the "veldo-mazes"
// catalogs, made from base/mazes and base/lessons by veldo-maze-words); a player's own
// maze as its file has them.
#include <string>

class Maze;
struct LessonScript;

// The title a maze file of the content folder `folder` ("mazes", "lessons") is listed
// by: `listedName` (the file's name as the menu shows it), translated when the file is
// shipped.
std::string mazeTitle(const std::string& fileName, const std::string& listedName,
                      const std::string& folder = "mazes");

// Puts the loaded maze's region names and description into the language in use when
// `fileName` of `folder` is a shipped maze; a player's own maze is left as written.
void sayMazeInLanguage(Maze& maze, const std::string& fileName, const std::string& folder = "mazes");

// Puts a shipped lesson's steps (what each says) into the language in use.
void sayLessonInLanguage(LessonScript& script);
