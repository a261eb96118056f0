#pragma once
// What the fuzz harnesses share: a private folder mounted as the virtual file
// system's only provider, files written into it for each input, a quiet console,
// and a check that stops the run with a message when an invariant breaks.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// Created on first use, mounted as the only provider and removed at process exit.
// Layout: <root>/base is the mounted folder; <root> itself is outside the mount.
class Workspace {
public:
    static Workspace& instance();
    const std::string& root() const { return root_; }
    const std::string& base() const { return base_; }
    // Writes `bytes` to base/<relative> (folders made as needed); returns the host path.
    std::string write(const std::string& relative, const uint8_t* bytes, size_t size) const;

private:
    Workspace();
    std::string root_;
    std::string base_;
};

// Standard output goes to /dev/null from now on: the game's loaders report on the
// console, and a fuzzer printing at every input runs many times slower.
void silenceConsole();

// True in the replay runner, which runs stored inputs (seeds and fixed findings)
// whole; a harness may skip costly inputs only while fuzzing.
bool replayingStoredInputs();
void setReplayingStoredInputs();

// Stops the run (abort, so both libFuzzer and the replay runner report it).
[[noreturn]] void fail(const char* what);

}  // namespace fuzzsupport

#define FUZZ_CHECK(condition)                                          \
    do {                                                               \
        if (!(condition)) fuzzsupport::fail("check failed: " #condition); \
    } while (0)
