#include "vfs/host_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openFlags(HostAccess access) {
    switch (access) {
    case HostAccess::read: return O_RDONLY;
    case HostAccess::write: return O_WRONLY;
    case HostAccess::readWrite: return O_RDWR;
    case HostAccess::none: return O_PATH;  // names the file without data access
    }
    return O_RDONLY;
}

HostEntryKind kindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return HostEntryKind::plainFile;
    if (S_ISDIR(info.st_mode)) return HostEntryKind::folder;
    return HostEntryKind::other;
}

// Repeats `move(done, remaining)` until `count` bytes moved, end of file or failure.
template <typename Move>
int moveAll(int count, Move move) {
    int done = 0;
    while (done < count) {
        ssize_t n = move(done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

}  // namespace

HostFile hostOpen(const char* path, HostAccess access, int /*share*/, bool createAlways) {
    // The share value has no POSIX meaning: POSIX has no mandatory sharing locks,
    // so every share value opens alike and other openers are never refused.
    int flags = createAlways ? (O_RDWR | O_CREAT | O_TRUNC) : openFlags(access);
    // Non-blocking only for the open itself: a pipe would otherwise wait for a writer.
    const bool nonBlocking = createAlways || access != HostAccess::none;
    flags |= O_CLOEXEC | (nonBlocking ? O_NONBLOCK : 0);
    int fd;
    do {
        fd = ::open(path, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return invalidHostFile;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return invalidHostFile;
    }
    if (nonBlocking) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

HostFile hostCreateNew(const char* path) {
    int fd;
    do {
        fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? invalidHostFile : fd;
}

bool hostClose(HostFile file) {
    // Not repeated on EINTR: the descriptor is released whatever close answers.
    return file != invalidHostFile && ::close(file) == 0;
}

int hostRead(HostFile file, void* buffer, int count) {
    char* bytes = static_cast<char*>(buffer);
    return moveAll(count, [&](int done, size_t n) { return ::read(file, bytes + done, n); });
}

int hostWrite(HostFile file, const void* buffer, int count) {
    const char* bytes = static_cast<const char*>(buffer);
    return moveAll(count, [&](int done, size_t n) { return ::write(file, bytes + done, n); });
}

int hostSeek(HostFile file, int offset, HostOrigin origin) {
    const int whence = origin == HostOrigin::current ? SEEK_CUR
                       : origin == HostOrigin::end   ? SEEK_END
                                                     : SEEK_SET;
    const off_t before = ::lseek(file, 0, SEEK_CUR);
    if (before < 0) return -1;
    const off_t position = ::lseek(file, static_cast<off_t>(offset), whence);
    if (position < 0) return -1;
    if (position > INT_MAX) {  // outside the 32-bit interface: stay where we were
        ::lseek(file, before, SEEK_SET);
        return -1;
    }
    return static_cast<int>(position);
}

bool hostTruncateHere(HostFile file) {
    const off_t position = ::lseek(file, 0, SEEK_CUR);
    if (position < 0) return false;
    int result;
    do {
        result = ::ftruncate(file, position);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool hostFlush(HostFile file) {
    int result;
    do {
        result = ::fsync(file);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool hostRename(const char* from, const char* to) { return ::rename(from, to) == 0; }

bool hostRemove(const char* path) { return ::unlink(path) == 0; }

bool hostMakeFolders(const char* path) {
    const std::string full = path;
    for (size_t at = full.find('/', 1); ; at = full.find('/', at + 1)) {
        const std::string part = full.substr(0, at);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) break;
        if (at == std::string::npos) break;
    }
    return hostEntryKind(path) == HostEntryKind::folder;
}

HostEntryKind hostEntryKind(const char* path) {
    struct stat info;
    if (::stat(path, &info) != 0) return HostEntryKind::missing;
    return kindOf(info);
}

bool hostForEachEntry(const char* folder, HostEntryVisitor visit, void* context) {
    DIR* dir = ::opendir(folder[0] ? folder : ".");
    if (!dir) return false;
    std::string path;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        HostEntryKind kind = entry->d_type == DT_REG ? HostEntryKind::plainFile
                             : entry->d_type == DT_DIR ? HostEntryKind::folder
                                                       : HostEntryKind::other;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // Links are followed, as the host's own lookups follow them.
            path.assign(folder);
            if (!path.empty() && path.back() != '/') path += '/';
            path += name;
            kind = hostEntryKind(path.c_str());
        }
        visit(name, kind, context);
    }
    ::closedir(dir);
    return true;
}

namespace {

struct PatternFilter {
    const char* names;
    HostEntryVisitor visit;
    void* context;
};

void visitMatching(const char* name, HostEntryKind kind, void* context) {
    const PatternFilter* filter = static_cast<const PatternFilter*>(context);
    if (::fnmatch(filter->names, name, FNM_CASEFOLD) == 0) filter->visit(name, kind, filter->context);
}

}  // namespace

bool hostFindEntries(const char* pattern, HostEntryVisitor visit, void* context) {
    const std::string full = pattern;
    const size_t cut = full.rfind('/');
    const std::string folder = cut == std::string::npos ? std::string(".") : full.substr(0, cut + 1);
    const std::string names = cut == std::string::npos ? full : full.substr(cut + 1);
    if (names == "*.*" || names == "*") return hostForEachEntry(folder.c_str(), visit, context);
    PatternFilter filter{names.c_str(), visit, context};
    return hostForEachEntry(folder.c_str(), visitMatching, &filter);
}

std::string hostExecutableFolder() {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return std::string();
    const std::string program(path, static_cast<size_t>(length));
    const size_t cut = program.rfind('/');
    return cut == std::string::npos ? std::string() : program.substr(0, cut == 0 ? 1 : cut);
}

std::string hostEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
