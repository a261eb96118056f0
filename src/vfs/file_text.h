#pragma once
// Whole files as texts: read at once, and host files replaced in one step so that a
// reader (or a crash) finds either the old file whole or the new one whole. Host paths
// as the host writes them.
#include <string>

// The host file's bytes; false (text emptied) when it cannot be opened.
bool readHostText(const std::string& hostPath, std::string& text);
// The bytes of the file at `path` of the virtual file system (every mounted folder);
// false (text emptied) when no folder has it.
bool readContentText(const std::string& path, std::string& text);

// Writes `text` to a new file beside `hostPath`, flushes it to the disk and renames it
// over `hostPath`. False when it cannot, with the reason in `why`; the old file is then
// untouched and nothing is left beside it. A file beside it left by an earlier save
// that broke off is neither reused nor removed.
bool replaceHostText(const std::string& text, const std::string& hostPath, std::string* why);

// Makes the folder `hostPath` and every missing folder above it; true when it is a
// folder afterwards.
bool makeHostFolders(const std::string& hostPath);
