#pragma once
// The catalog template of the shipped mazes' words (gettext domain "veldo-mazes"): each
// maze file's title as the menu lists it, its region names and its description, and
// what each step of a lesson's script (NAME.steps beside NAME.maze) says, in file
// order, each text once with every file it comes from.
#include <string>
#include <vector>

// The template of the mazes of `folders` (every *.maze file in each, by name, and the
// scripts beside them), folder after folder; the references name each file as
// folder/name. Empty, with `error` set, when a folder cannot be listed, a file is not a
// maze or a script has an error.
std::string mazeWordsTemplate(const std::vector<std::string>& folders, std::string& error);

// A text as a PO file writes it after "msgid ": quoted, escaped, split after each
// line end.
std::string poQuoted(const std::string& text);
