#include "vfs/content_folders.h"

#include "vfs/host_file.h"
#include "vfs/vfs.h"

namespace {

bool isFolder(const std::string& path) { return hostEntryKind(path.c_str()) == HostEntryKind::folder; }

}  // namespace

std::string baseFolder() {
    // A location, not a setting: it says where the game is, not how it plays.
    const std::string chosen = hostEnvironment("VELDO_BASE");
    if (!chosen.empty()) return chosen;
    if (isFolder("./base")) return "./base";
    const std::string programFolder = hostExecutableFolder();
    if (!programFolder.empty()) {
        const std::string installed = programFolder + "/../share/veldo/base";
        if (isFolder(installed)) return installed;
    }
    return "./base";
}

std::string userDataFolder() {
    const std::string data = hostEnvironment("XDG_DATA_HOME");
    if (!data.empty() && data[0] == '/') return data + "/veldo";
    const std::string home = hostEnvironment("HOME");
    if (home.empty()) return std::string();
    return home + "/.local/share/veldo";
}

std::string userMazesFolder() {
    const std::string data = userDataFolder();
    return data.empty() ? data : data + "/mazes";
}

std::string localeFolder() {
    const std::string programFolder = hostExecutableFolder();
    if (programFolder.empty()) return std::string();
    for (const char* below : {"/locale", "/../share/locale"})
        if (isFolder(programFolder + below)) return programFolder + below;
    return std::string();
}

bool isShippedMaze(const std::string& fileName, const std::string& folder) {
    const std::string host = hostPathOf((folder + "\\" + fileName).c_str());
    if (host.empty()) return false;
    const std::string own = userMazesFolder();
    const bool inOwn = !own.empty() && host.compare(0, own.size(), own) == 0 &&
                       (host.size() == own.size() || host[own.size()] == '/');
    return !inOwn;
}

void mountContent() {
    const std::string mazes = userMazesFolder();
    if (!mazes.empty()) mountFolderAt("mazes", mazes.c_str());
    mountFolder(baseFolder().c_str());
}
