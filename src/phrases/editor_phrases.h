#pragma once
// The words of making a maze: the "Make a Maze" menu, the editor's answers to its keys,
// the text entry, the history, the test walk and saving. Columns and rows are said
// counted from 1 at the north-west corner.
#include <string>
#include <vector>

#include "maze/cell_kind.h"
#include "maze/maze_checks.h"
#include "maze/maze_edit.h"
#include "maze/place_description.h"
#include "phrases/phrases.h"

// "7 by 7".
std::string mazeSizeWords(int width, int height);
// A maze of the list saved with problems: "My first maze, draft".
std::string draftTitle(const std::string& title);

// On entering the editor: "Editing My first maze, 7 by 7." or, for a maze without a
// title yet, "New maze, 7 by 7."
std::string editingMaze(const std::string& title, int width, int height);
// "column 3, row 4".
std::string columnAndRow(GridCell cell);
// What a cell is: "open floor", "wall", "start", "exit", "blocked".
const char* cellWords(CellKind kind);
// W in the editor: "Column 3, row 4, open floor, Hall. Sounds: Exit bell. Open to the
// north and east." (no sounds: that sentence left out).
std::string editorPlace(const PlaceFacts& place, CellKind kind, const std::vector<std::string>& sounds);

// N: "Joined Hall", "Named Hall", "New region Hall", "Already in Hall".
std::string regionNamed(RegionNaming how, const std::string& name);
// O, Page Up and Page Down, Delete.
std::string soundPlaced(const std::string& name);
std::string soundVolume(const std::string& name, double volume);  // "Bell, volume 155"
std::string soundAtLimit(const std::string& name, bool loudest);   // "Bell is as loud as it goes"
std::string soundRemoved(const std::string& name);

// A step of the history: "wall at column 3, row 4"; "Undone: ...", "Redone: ...".
std::string editStepWords(const EditStep& step);
std::string undoneStep(const EditStep& step);
std::string redoneStep(const EditStep& step);

// T and the way back.
std::string testWalkFrom(GridCell cell);
std::string backToEditing(GridCell cell, CellKind kind);

// One problem of a maze, with its column and row where it has a cell: "No exit.",
// "Another start at column 2, row 5."
std::string problemWords(const MazeProblem& problem);
// After a save: "Saved My first maze." or "Saved My first maze as a draft, 2 problems."
// followed by each problem.
std::string mazeSaved(const std::string& title, const std::vector<MazeProblem>& problems);
// A save that could not be written.
std::string mazeNotSaved(const std::string& title);

// The text entry: a character as it is heard ("space" for a space), a prompt with the
// text it offers ("Sound name: bell"), an empty text or the end of one ("Blank").
std::string characterWords(const std::string& character);
std::string promptWithText(Said prompt, const std::string& text);
std::string textWords(const std::string& text);

// F1 in the editor, in one of its lists or in the text entry: "Editor keys: ...",
// "List keys: ...", "Text keys: ...".
enum class EditorKeys { editor, list, text };
std::string editorKeysHelp(EditorKeys which, const std::vector<std::string>& keyWords);
