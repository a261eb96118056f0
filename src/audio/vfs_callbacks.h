#pragma once
// The sound library's file callbacks over the virtual file system: initAudio installs
// them, so every sample name is a virtual file system path. The handle is the
// TVFSStream pointer, owned by the sound library from open to close.

void* vfsOpenCallback(const char* name);           // openFile(name, vfsModeRead); null if none
void vfsCloseCallback(void* handle);               // destroys the stream
int vfsReadCallback(void* buffer, int size, void* handle);  // bytes read
// mode 0 set, 1 current, 2 end: seeks and returns 0 (whatever the seek gave);
// another mode does nothing and returns -1.
int vfsSeekCallback(void* handle, int position, int mode);
// The position; 0 with the stream's "uninitialized object" line for a null handle.
int vfsTellCallback(void* handle);
