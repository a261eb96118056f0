#pragma once
// Writes a maze as a maze file, in one canonical form: the magic line; "W H"; the grid
// rows; "1.0"; the region count and one line per region; the region number of every
// cell, a grid row a line, separated by single spaces; the sound count and two lines
// per sound, then (with sounds) the empty line the loader skips; the description as
// the maze holds it. Every line ends in a line feed. The loader reads the text back to
// the same maze, except where the format cannot hold what the maze holds (below).
#include <string>

class Maze;

// The file's text. What the format cannot hold is written so that the file still loads:
// - a line break in a region name or a sound's name or path becomes a space (a text
//   ends at its line's end), and a text is cut to the 999 bytes the loader reads of a
//   line (at a character boundary of UTF-8);
// - a cell byte no grid row can hold (a line feed, or a carriage return at a row's
//   end, which the loader would drop) becomes the character of the kind `other`;
// - a grid that does not fill the width by the height (or is larger than the loader
//   takes) is written as a maze of 0 by 0 cells;
// - a sound's numbers are floats in the file: a number beyond the float range becomes
//   the largest float of its sign, and one that is no number (NaN) 0;
// - a sound's flag is 0 or 1.
std::string writeMaze(const Maze& maze);

// The shortest text the loader reads back as the float nearest `value`: "7.5", "0.25",
// "220", "1e-05" is "1e-5".
std::string shortestReal(double value);

// Saves `text` as the host file `hostPath` ('\\' separates names too): written to a new
// file beside it, flushed to the disk, then renamed over it, so the path holds either
// the old file whole or the new one whole. False, with one console line, when it
// cannot; the old file is then untouched and nothing is left beside it.
bool saveMazeText(const std::string& text, const char* hostPath);
