#pragma once
// Counting whole lines of captured console text.
#include <string>

namespace testsupport {

// Lines of `text` that are exactly `line` (which ends with its line end): a line that
// quotes it after other words (a spoken message echoed after "speech event: ") is not
// counted.
inline size_t countOf(const std::string& text, const std::string& line) {
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        if (at == 0 || text[at - 1] == '\n') ++count;
    return count;
}

}  // namespace testsupport
