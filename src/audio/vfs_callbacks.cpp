#include "audio/vfs_callbacks.h"

#include "vfs/vfs.h"

void* vfsOpenCallback(const char* name) {
    return openFile(name, vfsModeRead);
}

void vfsCloseCallback(void* handle) {
    delete static_cast<TVFSStream*>(handle);
}

int vfsReadCallback(void* buffer, int size, void* handle) {
    if (!handle || !buffer || size <= 0) return 0;
    return static_cast<TVFSStream*>(handle)->read(buffer, size);
}

int vfsSeekCallback(void* handle, int position, int mode) {
    if (mode < 0 || mode > 2) return -1;
    if (!handle) return -1;  // nothing to seek; never reached through the sound library
    static_cast<TVFSStream*>(handle)->seek(position, mode);
    return 0;
}

int vfsTellCallback(void* handle) {
    return streamPosition(static_cast<TVFSStream*>(handle));
}
