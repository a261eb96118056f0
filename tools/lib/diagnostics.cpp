#include "diagnostics.h"

#include <algorithm>

void Diagnostics::append(const Diagnostics& other) {
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

void Diagnostics::sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const Diagnostic& a, const Diagnostic& b) {
        if (a.at.line != b.at.line) return a.at.line < b.at.line;
        return a.at.column < b.at.column;
    });
}

int Diagnostics::errorCount() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Diagnostic& d) { return d.error; }));
}

int Diagnostics::warningCount() const { return static_cast<int>(items_.size()) - errorCount(); }

std::string Diagnostics::format(const std::string& file) const {
    std::string out;
    for (const Diagnostic& d : items_) {
        out += file + ":" + std::to_string(d.at.line) + ":" + std::to_string(d.at.column) + ": " +
               (d.error ? "error: " : "warning: ") + d.message + "\n";
    }
    return out;
}
