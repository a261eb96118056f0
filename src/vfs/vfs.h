#pragma once
// The virtual file system: mount points searched in the order they were added.
// Paths are relative to a mount point; '\\', '/' and '|' all separate names.
#include <memory>
#include <string>

#include "vfs/host_file.h"
#include "vfs/name_list.h"

// Open modes: 0xFFFF creates (or empties) a file for reading and writing; any other
// value: bits 0-1 access (0 read, 1 write, 2 both, 3 none), bits 4-6 share, file must exist.
constexpr int vfsModeCreate = 0xFFFF;
constexpr int vfsModeRead = 64;  // read access, others may read and write

// Host paths are built in a buffer of this size; a longer path is not found.
constexpr int vfsPathBufferSize = 2048;
constexpr int vfsPathLimit = vfsPathBufferSize - 1;
constexpr int vfsListPathLimit = vfsPathLimit - 3;  // room for the "*.*" pattern

class TVFSStream {
public:
    virtual ~TVFSStream() = default;
    virtual int read(void* buffer, int count) = 0;         // bytes read; 0 at end or failure
    virtual int write(const void* buffer, int count) = 0;  // bytes written; 0 on failure
    // origin 1 current, 2 end, anything else beginning; returns the new position or -1
    virtual int seek(int offset, int origin) = 0;
    virtual bool setSize(int size) = 0;
    int getPosition();  // seek(0, 1); uninitialized: prints an error line, answers 0
    int getSize();      // size in bytes, position unchanged; uninitialized: 0

    bool initialized = false;
};

// Null-safe forms for callers that may hold a null stream. A null or uninitialized
// stream answers 0; streamPosition then also prints the "uninitialized object" line.
int streamPosition(TVFSStream* stream);
int streamSize(TVFSStream* stream);

// A host file. Owns its handle; `initialized` is true exactly when the open succeeded.
class TVFSFileStream : public TVFSStream {
public:
    TVFSFileStream(const char* hostPath, int mode);
    ~TVFSFileStream() override;
    TVFSFileStream(const TVFSFileStream&) = delete;
    TVFSFileStream& operator=(const TVFSFileStream&) = delete;
    int read(void* buffer, int count) override;
    int write(const void* buffer, int count) override;
    int seek(int offset, int origin) override;
    bool setSize(int size) override;  // position is left at size

private:
    HostFile handle_ = invalidHostFile;
};

class TVFSProvider {
public:
    virtual ~TVFSProvider() = default;
    virtual TVFSStream* open(const char* path, int mode) = 0;  // never null; check initialized
    // Adds the plain files of `folder` whose names `names` lacks (ignoring ASCII case).
    virtual void list(const char* folder, NameList& names) = 0;
    virtual bool exists(const char* path) = 0;  // a file or a folder
    // The host path of the existing file or folder at `path`, or an empty text (also
    // from providers with no host files behind them).
    virtual std::string hostPathOf(const char*) { return std::string(); }

    bool initialized = false;
};

// A host folder. Paths never resolve outside it: a relative path with a ".."
// component is not found. Links inside the folder are followed wherever they lead:
// whoever can place a link there can place any file, and players link in content
// kept elsewhere. When the exact host path does not exist, each name is
// matched ignoring ASCII letter case (content is often written on Windows).
class TVFSDirectory : public TVFSProvider {
public:
    explicit TVFSDirectory(const char* folder);  // root = folder + one separator
    ~TVFSDirectory() override;
    TVFSDirectory(const TVFSDirectory&) = delete;
    TVFSDirectory& operator=(const TVFSDirectory&) = delete;
    TVFSStream* open(const char* path, int mode) override;
    void list(const char* folder, NameList& names) override;
    bool exists(const char* path) override;
    std::string hostPathOf(const char* path) override;
    const char* root() const { return root_; }

private:
    // Writes the host path of `relative` into `buffer` (vfsPathBufferSize bytes).
    // False when it would be longer than `limit` or leaves the root.
    bool hostPath(const char* relative, int limit, char* buffer) const;

    char* root_ = nullptr;
};

// A host folder seen as one folder of the mount tree: with the mount point "mazes",
// "mazes\\a.maze" is the host file folder/a.maze and "\\mazes\\" lists the folder.
// Paths outside the mount point are not found; below it the rules of TVFSDirectory hold.
class TVFSMountedFolder : public TVFSProvider {
public:
    TVFSMountedFolder(const char* mountPoint, const char* folder);
    TVFSStream* open(const char* path, int mode) override;
    void list(const char* folder, NameList& names) override;
    bool exists(const char* path) override;
    std::string hostPathOf(const char* path) override;

private:
    // The part of `path` below the mount point, or null when it lies elsewhere.
    const char* below(const char* path) const;

    std::string mountPoint_;
    TVFSDirectory folder_;
};

void mountFolder(const char* folder);
void mountFolderAt(const char* mountPoint, const char* folder);
void addProvider(TVFSProvider* provider);
TVFSStream* openFile(const char* path, int mode);  // null when no provider opens it
bool fileExists(const char* path);
// The host path of the file the first provider that has `path` holds, or an empty text:
// for readers that need a host file name.
std::string hostPathOf(const char* path);
// Union of every provider's listing, first spelling winning, in name order ignoring
// ASCII case; `folder` ends with a separator. Never null.
std::unique_ptr<NameList> listFolder(const char* folder);

// The process-wide mount list (tests may clear it between cases).
ProviderList& providerList();
