#pragma once
// A temporary folder mounted as the only VFS provider while the object lives.
#include "support/paths.h"
#include "vfs/vfs.h"

namespace testsupport {

class MountedFolder {
public:
    MountedFolder() {
        providerList().clear();
        provider_ = new TVFSDirectory(dir_.path().c_str());
        addProvider(provider_);
    }
    ~MountedFolder() {
        providerList().clear();  // frees the nodes only
        delete provider_;
    }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;

    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    TVFSDirectory* provider_ = nullptr;
};

}  // namespace testsupport
