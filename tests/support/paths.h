#pragma once
// Helpers shared by the tests: temporary folders, file writing, console capture.
#include <string>

namespace testsupport {

// Root of the source tree and of the build tree.
std::string sourceDir();
std::string buildDir();

// A fresh temporary folder, removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes a file below the folder (creating the folders between), returns its full path.
    std::string write(const std::string& relative, const std::string& content) const;
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }
private:
    std::string path_;
};

std::string readFile(const std::string& path);

// Runs a shell command and returns what it printed on its standard output.
std::string commandOutput(const std::string& command);

// Changes the working folder while alive.
class ScopedChdir {
public:
    explicit ScopedChdir(const std::string& path);
    ~ScopedChdir();
private:
    std::string old_;
};

}  // namespace testsupport
