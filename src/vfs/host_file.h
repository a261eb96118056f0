#pragma once
// The host's file functions as the virtual file system needs them. One backend,
// host_file_posix.cpp. Every call is made from the program's one thread.
// Paths are host paths (separators already normalized to hostSeparator).

#include <string>

constexpr char hostSeparator = '/';

// An open host file; invalidHostFile when an open failed.
using HostFile = int;
constexpr HostFile invalidHostFile = -1;

enum class HostAccess { read, write, readWrite, none };

// `share` is the caller's sharing wish (the share table's value); see the backend.
// createAlways creates or empties the file; openExisting requires it to exist.
// Only plain files open (folders, pipes and devices never do), and opening never
// waits. `none` opens the file with no data access: reads,
// writes and seeks on it fail.
HostFile hostOpen(const char* path, HostAccess access, int share, bool createAlways);
// Makes `path` as a new, empty plain file open for writing; fails when anything of
// that name is there already.
HostFile hostCreateNew(const char* path);
// False when the host reports that what was written cannot be kept.
bool hostClose(HostFile file);
// Bytes moved; 0 at end of file or on failure.
int hostRead(HostFile file, void* buffer, int count);
int hostWrite(HostFile file, const void* buffer, int count);
enum class HostOrigin { begin, current, end };
// The new position from the beginning, or -1 on failure (before the start, or a
// position that does not fit 32 bits).
int hostSeek(HostFile file, int offset, HostOrigin origin);
// Cuts or extends the file to end at the current position.
bool hostTruncateHere(HostFile file);
// Returns once what was written to the file is on its disk.
bool hostFlush(HostFile file);
// Renames `from` to `to` in one step, replacing a file at `to`: a reader of `to` finds
// either the old file or the new one.
bool hostRename(const char* from, const char* to);
// Removes the file `path`.
bool hostRemove(const char* path);
// Makes the folder `path` and any folders above it that are missing; true when it
// exists as a folder afterwards.
bool hostMakeFolders(const char* path);

enum class HostEntryKind { missing, plainFile, folder, other };
HostEntryKind hostEntryKind(const char* path);

// Calls `visit` for each entry of `folder` (no "." or ".."), in the order the host
// returns them. False when the folder cannot be read.
using HostEntryVisitor = void (*)(const char* name, HostEntryKind kind, void* context);
bool hostForEachEntry(const char* folder, HostEntryVisitor visit, void* context);
// The same for the entries of a search pattern "folder/names": "*.*" and "*" mean
// every name (with or without a dot, hidden ones included); other name patterns
// are shell wildcards matched ignoring case, as on the host the content comes from.
bool hostFindEntries(const char* pattern, HostEntryVisitor visit, void* context);

// The folder holding the running program's executable (no trailing separator), or an
// empty text when the host cannot tell.
std::string hostExecutableFolder();
// The value of an environment variable of the host, or an empty text when unset.
std::string hostEnvironment(const char* name);
