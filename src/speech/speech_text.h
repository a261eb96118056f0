#pragma once
// Turning message bytes into the UTF-8 text handed to the voice.
#include <string>

// Valid UTF-8 sequences are kept; every other byte is read as Windows-1252 (maze
// files are often written on Windows). A leading UTF-8 byte-order mark is dropped; a
// UTF-16 one (either order) makes the rest UTF-16. NUL characters are dropped: the
// voice would end the text at the first.
std::string toUtf8(const std::string& bytes);

// The whole file at `path` through the virtual file system; false when it cannot be
// opened.
bool readVfsFile(const char* path, std::string& contents);

// The UTF-8 text a speak call asks for: `text` itself, or with SPF_IS_FILENAME the
// contents of that file read through the virtual file system (empty, with one console
// line, when it cannot be read).
std::string textToSpeak(const char* text, int flags);

