#pragma once
// What the maze checker reports: problems with a line and a column of the file.
#include <string>
#include <vector>

struct FilePosition {
    int line = 1;    // from 1
    int column = 1;  // from 1, in bytes
};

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

// Maps byte offsets of a text to lines and columns.
class LineIndex {
public:
    explicit LineIndex(const std::string& text);
    FilePosition at(size_t offset) const;
    int lineCount() const { return static_cast<int>(starts_.size()); }
    size_t lineStart(int line) const { return starts_[static_cast<size_t>(line - 1)]; }

private:
    std::vector<size_t> starts_;
};
