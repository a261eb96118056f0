#pragma once
// The maze checker: every problem of a maze file, each with its line and column.
// Errors make a maze unplayable or lose part of it; warnings point at things a
// player would miss (a silent sound, an unnamed floor, a squeeze).
#include <string>

#include "diagnostics.h"

// The base folder the game would read the maze's sounds from: the folder above a
// "mazes" or "lessons" folder holding the file, otherwise "base".
std::string baseFolderFor(const std::string& mazePath);

// Loads the file with the game's own loader (its console lines are taken in, not
// shown), which also says where each part of the file stands, and checks it. Where
// the loader would stop, the checker mends the grid and loads the mended copy, so the
// rest is checked too. Sound paths are resolved below `baseFolder` through the
// game's virtual file system, which this call mounts in place of any other.
Diagnostics checkMaze(const std::string& path, const std::string& baseFolder);

// A lesson's script of steps (lesson_script.h): every problem of its text, and what it
// asks that its maze, the file of the same name ending in ".maze" beside it, cannot
// give (a missing or unloadable maze is an error).
Diagnostics checkLessonSteps(const std::string& stepsPath);
// The script beside a maze file (its name with ".steps" for ".maze"), or "" for none.
std::string lessonStepsBeside(const std::string& mazePath);
