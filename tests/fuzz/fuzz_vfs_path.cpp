// Paths as content names them (sound paths in maze files, message names) resolved
// against the mounted base folder. Beside that folder lie canary files that no path
// may reach: any open, listing or existence answer that reveals one fails the run.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "vfs/vfs.h"

namespace {

const char canaryText[] = "veldo canary: this file lies outside the mounted folder";


void writeText(const std::string& relative, const std::string& text) {
    fuzzsupport::Workspace::instance().write(relative, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceConsole();
    const fuzzsupport::Workspace& workspace = fuzzsupport::Workspace::instance();
    // Inside: files a path may reach, in mixed letter case and nested folders.
    writeText("mazes/One.maze", "inside one");
    writeText("Sounds/Bell.WAV", "inside bell");
    writeText("speech/hello.wav", "inside hello");
    writeText("a/b/c/deep.txt", "inside deep");
    // Outside: beside the mounted folder, and in a folder whose name begins with its
    // name (a root compared as a plain prefix would let it in).
    const uint8_t* canary = reinterpret_cast<const uint8_t*>(canaryText);
    workspace.write("../veldo-canary", canary, sizeof canaryText - 1);
    workspace.write("../base-canary/veldo-canary", canary, sizeof canaryText - 1);
    workspace.write("../base-canary/mazes/One.maze", canary, sizeof canaryText - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the open mode; the rest, up to a NUL, is the path.
    const int mode = (data[0] & 1) ? vfsModeRead : 0;
    const std::string path(reinterpret_cast<const char*>(data + 1), strnlen(reinterpret_cast<const char*>(data + 1), size - 1));

    std::unique_ptr<TVFSStream> stream(openFile(path.c_str(), mode));
    if (stream) {
        char head[sizeof canaryText] = {};
        const int got = stream->read(head, sizeof head - 1);
        if (got == static_cast<int>(sizeof canaryText - 1) && std::memcmp(head, canaryText, got) == 0)
            fuzzsupport::fail("a path opened the canary outside the mounted folder");
    }
    // No listing reaches the folders that hold the canaries.
    std::unique_ptr<NameList> names(listFolder(path.c_str()));
    for (int i = 0; i < names->count(); ++i)
        if (std::strcmp(names->itemAt(i), "veldo-canary") == 0)
            fuzzsupport::fail("a listing showed the canary outside the mounted folder");
    names->clear();
    // No name inside the mounted folder contains "canary".
    if (path.find("canary") != std::string::npos && fileExists(path.c_str()))
        fuzzsupport::fail("a path reached a canary outside the mounted folder");
    return 0;
}
