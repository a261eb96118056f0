#pragma once
// A temporary folder mounted as the only VFS provider while the object lives.
#include "support/paths.h"
#include "vfs/vfs.h"

namespace testsupport {

class MountedFolder {
public:
    MountedFolder() {
        providerList().clear();
        mountFolder(dir_.path().c_str());
    }
    ~MountedFolder() { providerList().clear(); }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;

    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

}  // namespace testsupport
