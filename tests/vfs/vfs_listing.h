#pragma once
// Reading the mount tree the way the game does, for the file system's tests.
#include <memory>
#include <string>
#include <vector>

#include "vfs/vfs.h"

namespace vfstest {

// The names listFolder gives, in its order.
inline std::vector<std::string> listing(const char* folder) {
    const std::unique_ptr<NameList> names = listFolder(folder);
    std::vector<std::string> result;
    if (!names) return result;
    for (int i = 0; i < names->count(); ++i) result.push_back(names->itemAt(i));
    return result;
}

// Contents of the first file openFile finds, or "<none>".
inline std::string contentsOf(const char* path) {
    TVFSStream* stream = openFile(path, vfsModeRead);
    if (!stream) return "<none>";
    std::string text;
    char chunk[64];
    while (int n = stream->read(chunk, sizeof chunk)) text.append(chunk, n);
    delete stream;
    return text;
}

}  // namespace vfstest
