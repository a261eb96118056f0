#include "vfs/file_text.h"

#include <algorithm>

#include "vfs/host_file.h"
#include "vfs/vfs.h"

bool readHostText(const std::string& hostPath, std::string& text) {
    text.clear();
    const HostFile file = hostOpen(hostPath.c_str(), HostAccess::read, 0, false);
    if (file == invalidHostFile) return false;
    char buffer[1 << 16];
    for (int got; (got = hostRead(file, buffer, static_cast<int>(sizeof buffer))) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    hostClose(file);
    return true;
}

bool readContentText(const std::string& path, std::string& text) {
    text.clear();
    TVFSStream* stream = openFile(path.c_str(), vfsModeRead);
    if (stream == nullptr) return false;
    const bool opened = stream->initialized;
    char buffer[1 << 16];
    for (int got; opened && (got = stream->read(buffer, static_cast<int>(sizeof buffer))) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    delete stream;
    return opened;
}

bool replaceHostText(const std::string& text, const std::string& hostPath, std::string* why) {
    const char* failure = nullptr;
    std::string temporary;
    HostFile file = invalidHostFile;
    for (int attempt = 0; attempt < 100 && file == invalidHostFile; ++attempt) {
        temporary = hostPath + ".saving" + (attempt > 0 ? std::to_string(attempt) : std::string());
        file = hostCreateNew(temporary.c_str());
        if (file == invalidHostFile && hostEntryKind(temporary.c_str()) == HostEntryKind::missing) break;
    }
    if (file == invalidHostFile) {
        failure = "no file can be made beside it";
    } else {
        bool written = true;
        for (size_t done = 0; written && done < text.size();) {
            const int chunk = static_cast<int>(std::min<size_t>(text.size() - done, 1 << 20));
            written = hostWrite(file, text.data() + done, chunk) == chunk;
            done += static_cast<size_t>(chunk);
        }
        // The bytes reach the disk before the rename makes them the file.
        written = hostFlush(file) && written;
        written = hostClose(file) && written;
        if (!written) failure = "the new text could not be written";
        else if (!hostRename(temporary.c_str(), hostPath.c_str())) failure = "it could not be replaced";
        if (failure) hostRemove(temporary.c_str());
    }
    if (failure && why) *why = failure;
    return failure == nullptr;
}

bool makeHostFolders(const std::string& hostPath) {
    for (size_t cut = hostPath.find(hostSeparator, 1); cut != std::string::npos;
         cut = hostPath.find(hostSeparator, cut + 1))
        hostMakeFolder(hostPath.substr(0, cut).c_str());
    hostMakeFolder(hostPath.c_str());
    return hostEntryKind(hostPath.c_str()) == HostEntryKind::folder;
}
