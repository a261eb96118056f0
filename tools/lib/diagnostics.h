#pragma once
// What the maze checker reports: problems with a line and a column of the file.
#include <string>
#include <vector>

#include "maze/maze_file_map.h"  // FilePosition, LineIndex

struct Diagnostic {
    FilePosition at;
    bool error;  // false: a warning
    std::string message;
};

class Diagnostics {
public:
    void error(FilePosition at, const std::string& message) { items_.push_back({at, true, message}); }
    void warning(FilePosition at, const std::string& message) { items_.push_back({at, false, message}); }
    void append(const Diagnostics& other);
    // Orders by position; problems at the same place keep the order they were found.
    void sort();
    const std::vector<Diagnostic>& items() const { return items_; }
    int errorCount() const;
    int warningCount() const;
    // "file:line:column: error: message" lines, one per problem.
    std::string format(const std::string& file) const;

private:
    std::vector<Diagnostic> items_;
};
