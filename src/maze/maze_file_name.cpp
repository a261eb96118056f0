#include "maze/maze_file_name.h"

#include <algorithm>

namespace {

bool asciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string stemOf(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

}  // namespace

std::string mazeFileNameFor(const std::string& title) {
    const size_t first = title.find_first_not_of(' ');
    const size_t last = title.find_last_not_of(' ');
    std::string stem;
    if (first != std::string::npos) {
        for (size_t i = first; i <= last && stem.size() < mazeFileStemLimit; ++i) {
            const char c = title[i];
            if (asciiLetterOrDigit(c)) stem += c;
            else if (c == ' ' || c == '_') stem += '_';
        }
    }
    if (std::none_of(stem.begin(), stem.end(), asciiLetterOrDigit)) stem = "maze";
    return stem + ".maze";
}

std::string mazeTitleOf(const std::string& fileName) {
    std::string title = stemOf(fileName);
    std::replace(title.begin(), title.end(), '_', ' ');
    return title;
}

std::string draftMarkerFor(const std::string& fileName) { return stemOf(fileName) + ".draft"; }
