#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "vfs/vfs.h"

namespace fs = std::filesystem;

namespace fuzzsupport {

namespace {

std::string workspaceRoot;
bool replaying = false;

void removeWorkspace() {
    std::error_code ignored;
    if (!workspaceRoot.empty()) fs::remove_all(workspaceRoot, ignored);
}

// A folder in memory when the machine has one: every input rewrites a file, and on a
// disk file system truncating it waits on the disk (freed blocks are discarded) and
// closing it starts its write-back, which held the fuzzers to a few hundred inputs a
// second. The files are still opened through the same calls as on any folder.
// VELDO_FUZZ_WORKSPACE names the parent instead: scripts/fuzz.sh gives each run one and
// removes it afterwards, since a fuzzer that stops on a finding exits without cleaning up.
fs::path workspaceParent() {
    if (const char* given = std::getenv("VELDO_FUZZ_WORKSPACE"); given && *given) return given;
    std::error_code error;
    const fs::path memory = "/dev/shm";
    if (fs::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0) return memory;
    return fs::temp_directory_path();
}

}  // namespace

Workspace& Workspace::instance() {
    static Workspace workspace;
    return workspace;
}

Workspace::Workspace() {
    std::string pattern = (workspaceParent() / "veldo-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fail("cannot make the fuzz workspace");
    root_ = pattern;
    base_ = root_ + "/base";
    fs::create_directories(base_);
    workspaceRoot = root_;
    std::atexit(removeWorkspace);
    providerList().clear();
    mountFolder(base_.c_str());
}

std::string Workspace::write(const std::string& relative, const uint8_t* bytes, size_t size) const {
    const fs::path path = fs::path(base_) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!out) fail("cannot write a fuzz input file");
    return path.string();
}

void silenceConsole() {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0) return;
    dup2(null, STDOUT_FILENO);
    close(null);
}

bool replayingStoredInputs() {
    return replaying;
}

void setReplayingStoredInputs() {
    replaying = true;
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz harness: %s\n", what);
    std::abort();
}

}  // namespace fuzzsupport
