#pragma once
// The catalog template of the shipped mazes' words (gettext domain "veldo-mazes"): each
// maze file's title as the menu lists it, its region names and its description, in
// file order, each text once with every file it comes from.
#include <string>
#include <vector>

// The template of the mazes of `folder` (every *.maze file in it, by name), or the
// files named in `files`; the references name each file as `folder`/name. Empty, with
// `error` set, when the folder cannot be listed or a file is not a maze.
std::string mazeWordsTemplate(const std::string& folder, std::string& error);

// A text as a PO file writes it after "msgid ": quoted, escaped, split after each
// line end.
std::string poQuoted(const std::string& text);
