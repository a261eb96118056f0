#pragma once
// The virtual file system: mount points searched in the order they were added.
// Paths are relative to a mount point; '\\', '/' and '|' all separate names.
#include "vfs/name_list.h"

// Open modes: 0xFFFF creates (or empties) a file for reading and writing; any other
// value: bits 0-1 access (0 read, 1 write, 2 both, 3 none), bits 4-6 share, file must exist.
constexpr int vfsModeCreate = 0xFFFF;
constexpr int vfsModeRead = 64;  // read access, others may read and write

class TVFSStream {
public:
    virtual ~TVFSStream() = default;
    virtual int read(void* buffer, int count) = 0;         // bytes read; 0 at end or failure
    virtual int write(const void* buffer, int count) = 0;  // bytes written
    // origin 1 current, 2 end, anything else beginning; returns the new position or -1
    virtual int seek(int offset, int origin) = 0;
    virtual bool setSize(int size) = 0;
    int getPosition();  // seek(0, 1)
    int getSize();      // size in bytes, position unchanged

    bool initialized = false;
};

// Null-safe forms for callers that may hold a null stream: print the Part's
// "uninitialized object" line (getPosition) and answer 0.
int streamPosition(TVFSStream* stream);
int streamSize(TVFSStream* stream);

class TVFSProvider {
public:
    virtual ~TVFSProvider() = default;
    virtual TVFSStream* open(const char* path, int mode) = 0;  // never null; check initialized
    virtual void list(const char* folder, NameList& names) = 0;
    virtual bool exists(const char* path) = 0;

    bool initialized = false;
};

// A host folder.
class TVFSDirectory : public TVFSProvider {
public:
    explicit TVFSDirectory(const char* folder);
    ~TVFSDirectory() override;
    TVFSStream* open(const char* path, int mode) override;
    void list(const char* folder, NameList& names) override;
    bool exists(const char* path) override;
    const char* root() const { return root_; }

private:
    char* root_ = nullptr;
};

void mountFolder(const char* folder);
void addProvider(TVFSProvider* provider);
TVFSStream* openFile(const char* path, int mode);  // null when no provider opens it
bool fileExists(const char* path);
NameList* listFolder(const char* folder);  // caller clears and deletes; never null

// The process-wide mount list (tests may clear it between cases).
ProviderList& providerList();
