#include "vfs/vfs.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/console.h"
#include "vfs/text.h"

namespace {

// Share field values (bits 4-6 of an open mode) as the host's sharing wish:
// 1 others may read, 2 others may write, 3 both.
constexpr int shareTable[8] = {0, 0, 1, 2, 3, 0, 0, 0};
constexpr HostAccess accessTable[4] = {HostAccess::read, HostAccess::write, HostAccess::readWrite,
                                       HostAccess::none};

int reportUninitializedPosition() {
    consolePrint("ERROR: TVFSStream::getPosition called on an uninitialized object!\n");
    return 0;
}

bool isSeparator(char c) { return c == '/' || c == '\\' || c == '|'; }

// True when some name of `path` (split at any separator) is "..".
bool climbsOut(const char* path) {
    int nameLength = 0;
    bool onlyDots = true;
    for (const char* p = path;; ++p) {
        if (*p == '\0' || isSeparator(*p)) {
            if (nameLength == 2 && onlyDots) return true;
            if (*p == '\0') return false;
            nameLength = 0;
            onlyDots = true;
        } else {
            ++nameLength;
            onlyDots = onlyDots && *p == '.';
        }
    }
}

// Order of names ignoring ASCII case; names equal that way fall back to byte order.
bool foldedLess(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(foldCase(a[i]));
        const unsigned char cb = static_cast<unsigned char>(foldCase(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

struct CaseMatch {
    const std::string* wanted;
    std::string best;  // the first match in byte order
    bool found = false;
};

void collectCaseMatch(const char* name, HostEntryKind, void* context) {
    CaseMatch* match = static_cast<CaseMatch*>(context);
    if (compareText(name, match->wanted->c_str(), false, 0) != 0) return;
    if (!match->found || std::string(name) < match->best) {
        match->best = name;
        match->found = true;
    }
}

// Rewrites, in place, each name of `path` behind `start` that does not exist as
// written into the existing entry that matches it ignoring ASCII case (an exact
// name wins). Names differing only in ASCII case have the same length. Empty names
// from doubled separators are skipped; resolution stops at the first name not found.
void resolveLetterCase(char* path, int start) {
    if (hostEntryKind(path) != HostEntryKind::missing) return;
    const int length = textLength(path);
    int pos = start;
    while (pos < length) {
        if (path[pos] == hostSeparator) {
            ++pos;
            continue;
        }
        int end = pos;
        while (end < length && path[end] != hostSeparator) ++end;
        const std::string name(path + pos, path + end);
        const char saved = path[end];
        path[end] = '\0';
        const bool exact = hostEntryKind(path) != HostEntryKind::missing;
        path[end] = saved;
        if (!exact) {
            CaseMatch match;
            match.wanted = &name;
            path[pos] = '\0';  // the folder holding this name
            hostForEachEntry(path, collectCaseMatch, &match);
            path[pos] = name[0];
            if (!match.found) return;
            for (int i = 0; i < end - pos; ++i) path[pos + i] = match.best[i];
        }
        pos = end;
    }
}

void collectPlainFile(const char* name, HostEntryKind kind, void* context) {
    if (kind == HostEntryKind::plainFile) static_cast<std::vector<std::string>*>(context)->push_back(name);
}

}  // namespace

// --- Streams ---

int TVFSStream::getPosition() {
    if (!initialized) return reportUninitializedPosition();
    return seek(0, 1);
}

int TVFSStream::getSize() {
    if (!initialized) return 0;
    const int position = seek(0, 1);
    const int size = seek(0, 2);
    seek(position, 0);
    return size;
}

int streamPosition(TVFSStream* stream) {
    if (!stream) return reportUninitializedPosition();
    return stream->getPosition();
}

int streamSize(TVFSStream* stream) { return stream ? stream->getSize() : 0; }

TVFSFileStream::TVFSFileStream(const char* hostPath, int mode) {
    if (mode == vfsModeCreate) {
        handle_ = hostOpen(hostPath, HostAccess::readWrite, 0, true);
    } else {
        handle_ = hostOpen(hostPath, accessTable[mode & 3], shareTable[(mode >> 4) & 7], false);
    }
    initialized = handle_ != invalidHostFile;
}

TVFSFileStream::~TVFSFileStream() { hostClose(handle_); }

int TVFSFileStream::read(void* buffer, int count) {
    if (!initialized || count <= 0) return 0;
    return hostRead(handle_, buffer, count);
}

int TVFSFileStream::write(const void* buffer, int count) {
    if (!initialized || count <= 0) return 0;
    return hostWrite(handle_, buffer, count);
}

int TVFSFileStream::seek(int offset, int origin) {
    if (!initialized) return -1;
    const HostOrigin from = origin == 1 ? HostOrigin::current : origin == 2 ? HostOrigin::end : HostOrigin::begin;
    return hostSeek(handle_, offset, from);
}

bool TVFSFileStream::setSize(int size) {
    if (seek(size, 0) < 0) return false;
    return hostTruncateHere(handle_);
}

// --- Folder provider ---

TVFSDirectory::TVFSDirectory(const char* folder) {
    const char* given = folder ? folder : "";
    const int length = textLength(given);
    root_ = new char[length + 2];
    copyText(given, root_, length);
    root_[length] = '\\';
    root_[length + 1] = '\0';
    initialized = true;
}

TVFSDirectory::~TVFSDirectory() { delete[] root_; }

bool TVFSDirectory::hostPath(const char* relative, int limit, char* buffer) const {
    if (!relative || climbsOut(relative)) return false;
    const int rootLength = textLength(root_);
    // A path cut to fit could name a different file: one that does not fit is not found.
    if (rootLength + textLength(relative) > limit) return false;
    fillBytes(buffer, 0, vfsPathBufferSize);
    joinText(root_, relative, buffer, limit);
    normalizeSeparators(buffer, hostSeparator);
    resolveLetterCase(buffer, rootLength);
    return true;
}

TVFSStream* TVFSDirectory::open(const char* path, int mode) {
    char buffer[vfsPathBufferSize];
    // A path that cannot be built opens nothing: an empty host path never opens.
    if (!hostPath(path, vfsPathLimit, buffer)) buffer[0] = '\0';
    return new TVFSFileStream(buffer, mode);
}

void TVFSDirectory::list(const char* folder, NameList& names) {
    char buffer[vfsPathBufferSize];
    if (!hostPath(folder, vfsListPathLimit, buffer)) return;
    copyText("*.*", buffer + textLength(buffer), 3);
    std::vector<std::string> found;
    if (!hostFindEntries(buffer, collectPlainFile, &found)) return;
    // The host enumerates in no useful order; listings are read out to the player.
    std::sort(found.begin(), found.end(), foldedLess);
    for (const std::string& name : found) {
        if (names.indexOf(name.c_str()) < 0) names.add(name.c_str());
    }
}

bool TVFSDirectory::exists(const char* path) {
    char buffer[vfsPathBufferSize];
    if (!hostPath(path, vfsPathLimit, buffer)) return false;
    return hostEntryKind(buffer) != HostEntryKind::missing;
}

std::string TVFSDirectory::hostPathOf(const char* path) {
    char buffer[vfsPathBufferSize];
    if (!hostPath(path, vfsPathLimit, buffer)) return std::string();
    if (hostEntryKind(buffer) == HostEntryKind::missing) return std::string();
    return buffer;
}

// --- A folder at a mount point ---

TVFSMountedFolder::TVFSMountedFolder(const char* mountPoint, const char* folder)
    : mountPoint_(mountPoint ? mountPoint : ""), folder_(folder) {
    initialized = !mountPoint_.empty();
}

const char* TVFSMountedFolder::below(const char* path) const {
    if (!path) return nullptr;
    while (isSeparator(*path)) ++path;
    const int length = static_cast<int>(mountPoint_.size());
    if (compareText(path, mountPoint_.c_str(), false, length) != 0) return nullptr;
    path += length;
    if (*path != '\0' && !isSeparator(*path)) return nullptr;  // "mazes2" is not "mazes"
    while (isSeparator(*path)) ++path;
    return path;
}

TVFSStream* TVFSMountedFolder::open(const char* path, int mode) {
    const char* inside = below(path);
    // A path elsewhere opens nothing: an empty host path never opens.
    return inside ? folder_.open(inside, mode) : new TVFSFileStream("", mode);
}

void TVFSMountedFolder::list(const char* folder, NameList& names) {
    if (const char* inside = below(folder)) folder_.list(inside, names);
}

bool TVFSMountedFolder::exists(const char* path) {
    const char* inside = below(path);
    return inside && folder_.exists(inside);
}

std::string TVFSMountedFolder::hostPathOf(const char* path) {
    const char* inside = below(path);
    return inside ? folder_.hostPathOf(inside) : std::string();
}

// --- The mount list ---

ProviderList& providerList() {
    static ProviderList providers;
    return providers;
}

void mountFolder(const char* folder) { addProvider(new TVFSDirectory(folder)); }

void mountFolderAt(const char* mountPoint, const char* folder) {
    addProvider(new TVFSMountedFolder(mountPoint, folder));
}

void addProvider(TVFSProvider* provider) {
    if (!provider) return;
    if (!provider->initialized) {
        delete provider;
        return;
    }
    providerList().add(provider);
}

TVFSStream* openFile(const char* path, int mode) {
    ProviderList& providers = providerList();
    const int count = providers.count();
    for (int i = 0; i < count; ++i) {
        TVFSStream* stream = providers.itemAt(i)->open(path, mode);
        if (stream && stream->initialized) return stream;
        delete stream;
    }
    return nullptr;
}

bool fileExists(const char* path) {
    ProviderList& providers = providerList();
    const int count = providers.count();
    for (int i = 0; i < count; ++i) {
        if (providers.itemAt(i)->exists(path)) return true;
    }
    return false;
}

std::string hostPathOf(const char* path) {
    ProviderList& providers = providerList();
    const int count = providers.count();
    for (int i = 0; i < count; ++i) {
        std::string host = providers.itemAt(i)->hostPathOf(path);
        if (!host.empty()) return host;
    }
    return std::string();
}

std::unique_ptr<NameList> listFolder(const char* folder) {
    auto names = std::make_unique<NameList>();
    ProviderList& providers = providerList();
    const int count = providers.count();
    for (int i = 0; i < count; ++i) providers.itemAt(i)->list(folder, *names);
    if (count < 2) return names;  // one provider lists in name order already
    std::vector<std::string> merged;
    for (int i = 0; i < names->count(); ++i) merged.push_back(names->itemAt(i));
    std::sort(merged.begin(), merged.end(), foldedLess);
    names->clear();
    for (const std::string& name : merged) names->add(name.c_str());
    return names;
}
